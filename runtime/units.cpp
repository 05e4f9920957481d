#include "runtime/units.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/stop.hpp"

namespace rt::units {
namespace {

struct OpenFile {
  std::FILE* fp = nullptr;
  std::string path;
  bool writable = false;
  bool scratch = false;
  bool standard = false;
  bool failed = false;
  std::string beside;  // a scratch file's directory, when it was made there
  std::unique_ptr<char[]> buffer;
};

std::map<int, OpenFile>& table() {
  static std::map<int, OpenFile> t;
  return t;
}

std::FILE* standard_input = nullptr;

constexpr std::size_t io_buffer_size = 1 << 16;
// Scratch files take bulk writes: in pieces of this size the system spends
// far less per page than in 64 KiB ones, above all where the writes do not
// start on a page.
constexpr std::size_t scratch_buffer_size = 1 << 20;

// The unit found last: line-by-line reading looks the same unit up for every
// line. Forgotten whenever an entry leaves the table.
struct LastFound {
  int unit = 0;
  OpenFile* file = nullptr;
};
LastFound last_found;

void forget_last_found() { last_found = LastFound{}; }

OpenFile* find(int unit) {
  if (last_found.file && last_found.unit == unit) return last_found.file;
  auto& t = table();
  auto it = t.find(unit);
  if (it != t.end()) {
    last_found = {unit, &it->second};
    return &it->second;
  }
  if (unit == stdin_unit) {
    OpenFile f;
    f.fp = standard_input ? standard_input : stdin;
    f.standard = true;
    return &t.emplace(unit, std::move(f)).first->second;
  }
  if (unit == stdout_unit) {
    OpenFile f;
    f.fp = stdout;
    f.standard = true;
    f.writable = true;
    return &t.emplace(unit, std::move(f)).first->second;
  }
  return nullptr;
}

OpenFile& require(int unit) {
  OpenFile* f = find(unit);
  if (!f) io_failure("I/O failure: unit " + std::to_string(unit) + " is not connected to a file");
  return *f;
}

bool attach(int unit, std::FILE* fp, const std::string& path, bool writable, bool scratch) {
  if (!fp) return false;
  close(unit);
  OpenFile f;
  f.fp = fp;
  f.path = path;
  f.writable = writable;
  f.scratch = scratch;
  const std::size_t size = scratch ? scratch_buffer_size : io_buffer_size;
  f.buffer = std::make_unique_for_overwrite<char[]>(size);
  std::setvbuf(fp, f.buffer.get(), _IOFBF, size);
  table()[unit] = std::move(f);
  return true;
}

// Removes a failed output only when it is a regular file: a device, a FIFO
// or a directory named as output stays. True when a file was removed.
bool remove_partial_output(const std::string& path) {
  struct stat st {};
  if (path.empty() || lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return std::remove(path.c_str()) == 0;
}

}  // namespace

namespace {

// The errno of the opens for a path of this type that they do not take.
int refused_type_error(mode_t mode) {
  if (S_ISDIR(mode)) return EISDIR;
  if (S_ISFIFO(mode)) return ESPIPE;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return ENODEV;
  if (S_ISSOCK(mode)) return ENXIO;
  return EINVAL;
}

bool taken(mode_t mode, bool fifo_too) { return S_ISREG(mode) || (fifo_too && S_ISFIFO(mode)); }

// Opens `path` for reading when it is a regular file, or a FIFO or a pipe
// with `fifo_too`. The open never waits: a FIFO without a writer is opened
// at once, and a path that became something else since the check is
// refused by what was opened.
std::FILE* open_input(const std::string& path, bool fifo_too) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return nullptr;
  if (!taken(st.st_mode, fifo_too)) {
    errno = refused_type_error(st.st_mode);
    return nullptr;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat opened {};
  int error = 0;
  if (fstat(fd, &opened) != 0) error = errno;
  else if (!taken(opened.st_mode, fifo_too)) error = refused_type_error(opened.st_mode);
  // Reads wait again for the bytes to come; once no writer is left (or
  // none ever came) a read gives the end of the file.
  const int flags = error == 0 ? fcntl(fd, F_GETFL) : -1;
  if (error == 0 && (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)) error = errno;
  std::FILE* fp = error == 0 ? fdopen(fd, "rb") : nullptr;
  if (fp == nullptr) {
    if (error == 0) error = errno;
    ::close(fd);
    errno = error;
  }
  return fp;
}

bool open_input_unit(int unit, const std::string& path, bool fifo_too) {
  if (unit == stdin_unit || unit == stdout_unit) return false;
  if (is_open_path(path) && path_of(unit) != path) {
    errno = EBUSY;
    return false;
  }
  return attach(unit, open_input(path, fifo_too), path, false, false);
}

}  // namespace

bool open_read(int unit, const std::string& path) { return open_input_unit(unit, path, false); }

bool open_read_once(int unit, const std::string& path) { return open_input_unit(unit, path, true); }

std::FILE* open_regular_file(const std::string& path) { return open_input(path, false); }

std::string_view refusal_reason(int error) {
  switch (error) {
    case ESPIPE: return "a FIFO or a pipe, which cannot be read twice";
    case ENODEV: return "a device, not a regular file";
    case ENXIO: return "a socket, not a regular file";
    case EINVAL: return "not a regular file";
    default: return {};
  }
}

bool open_write(int unit, const std::string& path) {
  if (unit == stdin_unit || unit == stdout_unit) return false;
  if (is_open_path(path) && path_of(unit) != path) return false;
  return attach(unit, std::fopen(path.c_str(), "w+b"), path, true, false);
}


bool open_scratch(int unit) {
  if (unit == stdin_unit || unit == stdout_unit) return false;
  return attach(unit, std::tmpfile(), "", true, true);
}

bool open_scratch_beside(int unit, const std::string& path) {
  if (unit == stdin_unit || unit == stdout_unit) return false;
#if defined(O_TMPFILE)
  std::string dir = std::filesystem::path(path).parent_path().string();
  if (dir.empty()) dir = ".";
  const int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  std::FILE* fp = fdopen(fd, "w+b");
  if (fp == nullptr) {
    ::close(fd);
    return false;
  }
  if (!attach(unit, fp, "", true, true)) return false;
  table()[unit].beside = dir;
  return true;
#else
  (void)path;
  return false;
#endif
}

namespace {

// The output's bytes, all it holds, over the first bytes of the scratch file.
bool copy_head(int from_fd, int to_fd, off_t size) {
  std::vector<char> buffer(static_cast<std::size_t>(std::min<off_t>(size, off_t{1} << 20)));
  for (off_t at = 0; at < size;) {
    const std::size_t want = std::min<std::size_t>(buffer.size(), static_cast<std::size_t>(size - at));
    const ssize_t n = pread(from_fd, buffer.data(), want, at);
    if (n <= 0) return false;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = pwrite(to_fd, buffer.data() + done, static_cast<std::size_t>(n - done), at + done);
      if (w <= 0) return false;
      done += w;
    }
    at += n;
  }
  return true;
}

enum class Relink { done, refused, broken };

// Gives the scratch file a name beside `path`, then that name becomes
// `path`: refused while nothing has changed, broken when `path` lost its old
// file and could not take the new one (neither name is left then).
Relink link_over(int fd, const std::string& dir, const std::string& path) {
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  std::string name;
  for (int attempt = 0; name.empty(); ++attempt) {
    if (attempt == 100) return Relink::refused;
    const std::string candidate = dir + "/.scratch_" + std::to_string(getpid()) + "_" + std::to_string(attempt);
    if (linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) name = candidate;
    else if (errno != EEXIST) return Relink::refused;
  }
  // The old file loses its name first, so that the rename replaces nothing:
  // a rename over a file makes some file systems write the renamed file's
  // data out at once.
  if (::unlink(path.c_str()) != 0) {
    ::unlink(name.c_str());
    return Relink::refused;
  }
  if (std::rename(name.c_str(), path.c_str()) == 0) return Relink::done;
  ::unlink(name.c_str());
  return Relink::broken;
}

}  // namespace

bool replace_by_scratch(int output, int scratch) {
  OpenFile* out = find(output);
  OpenFile* s = find(scratch);
  if (out == nullptr || s == nullptr || out == s || out->standard || !out->writable || out->scratch || !s->scratch ||
      s->beside.empty() || out->failed || s->failed)
    return false;
  if (std::fflush(out->fp) != 0 || std::fflush(s->fp) != 0) return false;
  const int out_fd = fileno(out->fp);
  const int s_fd = fileno(s->fp);
  // The path must still name the output, a plain file of this user with no
  // other name, and the scratch file must lie on its file system.
  struct stat by_path {}, opened {}, scratch_file {};
  if (lstat(out->path.c_str(), &by_path) != 0 || fstat(out_fd, &opened) != 0 || fstat(s_fd, &scratch_file) != 0)
    return false;
  if (!S_ISREG(by_path.st_mode) || by_path.st_dev != opened.st_dev || by_path.st_ino != opened.st_ino ||
      by_path.st_nlink != 1 || by_path.st_uid != geteuid() || scratch_file.st_dev != by_path.st_dev)
    return false;
  if (!copy_head(out_fd, s_fd, opened.st_size)) return false;
  if (fchmod(s_fd, by_path.st_mode & 07777) != 0) return false;
  const Relink relink = link_over(s_fd, s->beside, out->path);
  if (relink == Relink::refused) return false;
  // The output unit goes on at the end of the file now under its path (or,
  // when the path was lost, fails).
  std::fclose(out->fp);
  out->fp = s->fp;
  out->buffer = std::move(s->buffer);
  table().erase(scratch);
  forget_last_found();
  if (relink == Relink::broken || std::fseek(out->fp, 0, SEEK_END) != 0) out->failed = true;
  return true;
}

bool is_open_path(const std::string& path) {
  if (path.empty()) return false;
  for (auto& [u, f] : table())
    if (!f.standard && !f.path.empty() && (f.path == path || same_file(f.path, path))) return true;
  return false;
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool is_open(int unit) { return find(unit) != nullptr; }

std::string path_of(int unit) {
  OpenFile* f = find(unit);
  return f ? f->path : std::string();
}

namespace {

std::vector<std::string>& failed_output_paths() {
  static std::vector<std::string> paths;
  return paths;
}

// Closes the unit's file and forgets the unit. An output that did not reach
// its file whole (a write, the last flush or the close failed) is removed
// and noted when `check` is set.
void release(std::map<int, OpenFile>::iterator it, bool check) {
  OpenFile& f = it->second;
  if (f.standard) {
    std::fflush(f.fp);
  } else if (check && f.writable && !f.scratch) {
    const bool failed = std::fflush(f.fp) != 0 || std::ferror(f.fp) != 0 || f.failed;
    const bool close_failed = std::fclose(f.fp) != 0;
    if (failed || close_failed) {
      remove_partial_output(f.path);
      failed_output_paths().push_back(f.path);
    }
  } else {
    std::fclose(f.fp);
  }
  forget_last_found();
  table().erase(it);
}

}  // namespace

void close(int unit) {
  auto& t = table();
  auto it = t.find(unit);
  if (it != t.end()) release(it, true);
}

std::vector<std::string> failed_outputs() { return std::exchange(failed_output_paths(), {}); }

bool close_delete(int unit) {
  auto& t = table();
  auto it = t.find(unit);
  if (it == t.end() || it->second.standard) return false;
  const std::string path = it->second.path;
  const bool scratch = it->second.scratch;
  release(it, false);
  return !scratch && remove_partial_output(path);
}

void close_all() {
  auto& t = table();
  while (!t.empty()) close(t.begin()->first);
}

void discard_open_outputs() {
  auto& t = table();
  for (auto it = t.begin(); it != t.end();) {
    OpenFile& f = it->second;
    if (!f.standard && f.writable && !f.scratch) {
      std::fclose(f.fp);
      remove_partial_output(f.path);
      forget_last_found();
      it = t.erase(it);
    } else {
      ++it;
    }
  }
}

void rewind(int unit) {
  OpenFile& f = require(unit);
  // rewind clears the stream's error flag: note a failed write before it does.
  if (std::fflush(f.fp) != 0 || std::ferror(f.fp)) f.failed = true;
  std::rewind(f.fp);
}

void backspace(int unit) {
  OpenFile& f = require(unit);
  if (f.standard) return;
  long pos = std::ftell(f.fp);
  if (pos <= 0) return;
  // The current position is the start of the next line: the line last read
  // starts just after the newline that precedes its own newline.
  long p = pos - 1;  // on the newline that ended the last line (or its last byte)
  constexpr long chunk = 4096;
  std::string buf;
  long start = 0;
  bool found = false;
  while (p > 0 && !found) {
    long from = p - chunk > 0 ? p - chunk : 0;
    buf.resize(static_cast<std::size_t>(p - from));
    std::fseek(f.fp, from, SEEK_SET);
    std::size_t got = std::fread(buf.data(), 1, buf.size(), f.fp);
    for (long i = static_cast<long>(got) - 1; i >= 0; --i) {
      if (buf[static_cast<std::size_t>(i)] == '\n') {
        start = from + i + 1;
        found = true;
        break;
      }
    }
    p = from;
  }
  std::fseek(f.fp, found ? start : 0, SEEK_SET);
}

namespace {

// The next line when it lies whole in the stream's buffer: seen where it
// stands, the stream moved past its newline, as reading it byte by byte
// with getc_unlocked would. False (nothing read) otherwise.
bool line_in_stream_buffer(std::FILE* fp, std::string_view& line) {
#if defined(__GLIBC__)
  if (fp->_IO_write_ptr > fp->_IO_write_base) return false;  // the stream is writing
  char* const from = fp->_IO_read_ptr;
  char* const end = fp->_IO_read_end;
  if (from == nullptr || from >= end) return false;
  const void* const newline = std::memchr(from, '\n', static_cast<std::size_t>(end - from));
  if (newline == nullptr) return false;
  std::size_t n = static_cast<std::size_t>(static_cast<const char*>(newline) - from);
  fp->_IO_read_ptr = from + n + 1;
  if (n > 0 && from[n - 1] == '\r') --n;
  line = std::string_view(from, n);
  return true;
#else
  (void)fp;
  (void)line;
  return false;
#endif
}

}  // namespace

bool read_line_view(int unit, std::string_view& line) {
  OpenFile& f = require(unit);
  if (line_in_stream_buffer(f.fp, line)) return true;
  // getline counts the bytes it read, so a NUL inside a line stays in it and
  // only a newline ends the line. Its buffer is kept for the next call.
  static char* buffer = nullptr;
  static std::size_t capacity = 0;
  const ssize_t got = getline(&buffer, &capacity, f.fp);
  if (got < 0) {
    line = {};
    return false;
  }
  std::size_t n = static_cast<std::size_t>(got);
  if (n > 0 && buffer[n - 1] == '\n') --n;
  if (n > 0 && buffer[n - 1] == '\r') --n;
  line = std::string_view(buffer, n);
  return true;
}

bool read_raw_line(int unit, std::string& line) {
  std::string_view view;
  const bool got = read_line_view(unit, view);
  line.assign(view);
  return got;
}

int read_byte(int unit) {
  OpenFile& f = require(unit);
  const int c = std::fgetc(f.fp);
  if (c != EOF) return c;
  return std::ferror(f.fp) ? -2 : -1;
}

std::size_t read_bytes(int unit, char* buffer, std::size_t size) {
  OpenFile& f = require(unit);
  return std::fread(buffer, 1, size, f.fp);
}

std::FILE* stream_of(int unit) { return require(unit).fp; }

bool read_line(int unit, std::string& line, std::size_t len) {
  if (!read_raw_line(unit, line)) return false;
  if (line.size() > len) line.resize(len);
  else line.append(len - line.size(), ' ');
  return true;
}

void write_text(int unit, std::string_view text) {
  OpenFile& f = require(unit);
  if (!f.writable) {
    f.failed = true;
    return;
  }
  if (std::fwrite(text.data(), 1, text.size(), f.fp) != text.size()) f.failed = true;
}

void write_line(int unit, std::string_view text) {
  write_text(unit, text);
  OpenFile& f = require(unit);
  if (f.writable && std::fputc('\n', f.fp) == EOF) f.failed = true;
}

bool write_failed(int unit) {
  OpenFile* f = find(unit);
  if (!f) return true;
  if (std::ferror(f->fp)) f->failed = true;
  return f->failed;
}

void flush(int unit) {
  OpenFile* f = find(unit);
  if (f && std::fflush(f->fp) != 0) f->failed = true;
}

bool append_rest(int from, int to) {
  OpenFile& in = require(from);
  OpenFile& out = require(to);
  if (!out.writable) return false;
  const long start = std::ftell(in.fp);
  if (start < 0 || std::fflush(out.fp) != 0) return false;
  const int fd_in = fileno(in.fp);
  const int fd_out = fileno(out.fp);
  off_t at = start;
  // The kernel copies between the files; where it cannot (other file
  // systems, pipes), the bytes go through a buffer.
  bool kernel_copy = true;
  std::vector<char> buffer;
  for (;;) {
    ssize_t n = -1;
    if (kernel_copy) {
      n = copy_file_range(fd_in, &at, fd_out, nullptr, std::size_t{1} << 30, 0);
      if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
        kernel_copy = false;
        continue;
      }
    } else {
      buffer.resize(io_buffer_size * 16);
      n = pread(fd_in, buffer.data(), buffer.size(), at);
      if (n > 0) {
        for (ssize_t done = 0; done < n;) {
          const ssize_t w = ::write(fd_out, buffer.data() + done, static_cast<std::size_t>(n - done));
          if (w <= 0) {
            out.failed = true;
            return false;
          }
          done += w;
        }
        at += n;
      }
    }
    if (n == 0) break;
    if (n < 0) {
      out.failed = true;
      return false;
    }
  }
  // Both streams are set again where their descriptors now stand.
  return std::fseek(in.fp, 0, SEEK_END) == 0 && std::fseek(out.fp, 0, SEEK_END) == 0;
}

void set_standard_input(std::FILE* fp) {
  standard_input = fp;
  forget_last_found();
  table().erase(stdin_unit);
}

}  // namespace rt::units
