#include "runtime/units.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <algorithm>
#include <array>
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
  // An output written into a new file of its directory, which takes the
  // output's name only when it is closed whole (commit_output).
  bool pending = false;
  bool fresh = false;  // a new file that open_new_file made under its name
  std::string work_name;  // that new file's own name, when it has one
  std::string beside;  // a scratch file's directory, when it was made there
  std::unique_ptr<char[]> buffer;
};

std::map<int, OpenFile>& table() {
  static std::map<int, OpenFile> t;
  return t;
}

std::FILE* standard_input = nullptr;

// The file this run opened last for reading under each name, as opened
// (not as the name names it now): one entry a name, however often it is
// opened.
struct FileId {
  dev_t device = 0;
  ino_t inode = 0;
};

std::map<std::string, FileId>& files_read() {
  static std::map<std::string, FileId> read;
  return read;
}

void note_file_read(std::FILE* fp, const std::string& path) {
  struct stat st {};
  if (fp == nullptr || path.empty() || fstat(fileno(fp), &st) != 0) return;
  files_read()[path] = {st.st_dev, st.st_ino};
}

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
  if (!writable) note_file_read(fp, path);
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

std::FILE* open_regular_file(const std::string& path) {
  std::FILE* fp = open_input(path, false);
  note_file_read(fp, path);
  return fp;
}

std::string_view refusal_reason(int error) {
  switch (error) {
    case ESPIPE: return "a FIFO or a pipe, which cannot be read twice";
    case ENODEV: return "a device, not a regular file";
    case ENXIO: return "a socket, not a regular file";
    case EINVAL: return "not a regular file";
    default: return {};
  }
}

namespace {

constexpr std::array<int, 3> interrupting_signals = {SIGINT, SIGTERM, SIGHUP};

// Names of files of this run that must not outlive it when a signal ends it:
// outputs' work files that have a name and the temporary files a program
// makes under names of its own. Changed only while those signals are held
// back, so that the handler always finds the list whole.
std::vector<std::string>& interrupt_names() {
  static std::vector<std::string> names;
  return names;
}

class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : interrupting_signals) sigaddset(&set, sig);
    pthread_sigmask(SIG_BLOCK, &set, &saved_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t saved_{};
};

void forget_interrupt_name(const std::string& name) {
  if (name.empty()) return;
  SignalsHeld held;
  auto& names = interrupt_names();
  auto it = std::find(names.begin(), names.end(), name);
  if (it != names.end()) names.erase(it);
}

// Removes a file of this run that has a name, and the note of it.
void remove_noted(const std::string& name) {
  if (name.empty()) return;
  ::unlink(name.c_str());
  forget_interrupt_name(name);
}

// Removes the names, then lets the signal end the process as it would have.
extern "C" void remove_names_and_end(int sig) {
  for (const std::string& name : interrupt_names()) ::unlink(name.c_str());
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(sig, &plain, nullptr);
  raise(sig);
}

bool unnamed_work_files = true;

std::string directory_of(const std::string& path) {
  std::string dir = std::filesystem::path(path).parent_path().string();
  return dir.empty() ? "." : dir;
}

// Makes a file under `name` through `make` (false, with errno, when it
// cannot), with the handled signals held so that the name is noted for
// removal the moment it exists.
template <class Make>
bool make_noted(const std::string& name, Make make) {
  SignalsHeld held;
  if (!make(name)) return false;
  interrupt_names().push_back(name);
  return true;
}

// The same under a work name of its own in `dir` (set in `name`).
template <class Make>
bool make_in(const std::string& dir, std::string& name, Make make) {
  static unsigned serial = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = dir + "/.output_" + std::to_string(getpid()) + "_" + std::to_string(serial++);
    if (make_noted(candidate, make)) {
      name = candidate;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  errno = EEXIST;
  return false;
}

// A new file (never through a link, never over another file), open for
// reading and writing.
auto create_file(int& fd) {
  return [&fd](const std::string& name) {
    fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    return fd >= 0;
  };
}

// A file without a name in `dir`, open for reading and writing; -1 (errno
// EOPNOTSUPP where the system has no such files) on failure.
int open_unnamed(const std::string& dir) {
#if defined(O_TMPFILE)
  return ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
#else
  (void)dir;
  errno = EOPNOTSUPP;
  return -1;
#endif
}

// The new file that an output is written into, in the output's directory:
// without a name where the file system allows it, else under a name of its
// own (`work_name`).
int new_work_file(const std::string& dir, std::string& work_name) {
  if (unnamed_work_files) {
    const int fd = open_unnamed(dir);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  }
  int fd = -1;
  make_in(dir, work_name, create_file(fd));
  return fd;
}

std::FILE* stream_on(int fd, const std::string& work_name) {
  std::FILE* fp = fd < 0 ? nullptr : fdopen(fd, "w+b");
  if (fp == nullptr && fd >= 0) {
    const int error = errno;
    ::close(fd);
    remove_noted(work_name);
    errno = error;
  }
  return fp;
}

bool attach_pending(int unit, int fd, const std::string& work_name, const std::string& path) {
  if (!attach(unit, stream_on(fd, work_name), path, true, false)) return false;
  OpenFile& f = table()[unit];
  f.pending = true;
  f.work_name = work_name;
  return true;
}

// Gives an unnamed file a work name in `dir`.
bool name_unnamed(int fd, const std::string& dir, std::string& name) {
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  return make_in(dir, name, [&proc](const std::string& candidate) {
    return linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0;
  });
}

void drop_work_file(OpenFile& f) {
  if (f.fp != nullptr) std::fclose(f.fp);
  f.fp = nullptr;
  remove_noted(f.work_name);
}

// Puts a pending output, written whole, under its name: the new file takes
// the permission bits of the file it replaces, is closed, and is renamed to
// the output's path, which replaces whatever stood there (a link included,
// never followed). False when a step fails: the new file is then gone and
// the name stands as it stood.
bool commit_output(OpenFile& f) {
  const int fd = fileno(f.fp);
  struct stat replaced {};
  if (::stat(f.path.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode) &&
      fchmod(fd, replaced.st_mode & 07777) != 0) {
    drop_work_file(f);
    return false;
  }
  if (f.work_name.empty() && !name_unnamed(fd, directory_of(f.path), f.work_name)) {
    drop_work_file(f);
    return false;
  }
  const bool closed = std::fclose(f.fp) == 0;
  f.fp = nullptr;
  if (!closed || std::rename(f.work_name.c_str(), f.path.c_str()) != 0) {
    drop_work_file(f);
    return false;
  }
  forget_interrupt_name(f.work_name);
  return true;
}

// An output written in place, as the name's file stands.
bool write_in_place(int unit, const std::string& path) {
  return attach(unit, std::fopen(path.c_str(), "w+b"), path, true, false);
}

enum class NameHold { replaceable, kept_file, kept_other };

// Whether this user may replace what stands at the name: not another user's
// name in another user's sticky directory (such as /tmp), unless root.
NameHold hold_on(const std::string& path) {
  struct stat name {}, dir {};
  if (lstat(path.c_str(), &name) != 0 || stat(directory_of(path).c_str(), &dir) != 0) return NameHold::replaceable;
  const uid_t me = geteuid();
  if ((dir.st_mode & S_ISVTX) == 0 || me == 0 || name.st_uid == me || dir.st_uid == me) return NameHold::replaceable;
  return S_ISREG(name.st_mode) ? NameHold::kept_file : NameHold::kept_other;
}

}  // namespace

bool open_write(int unit, const std::string& path) {
  if (unit == stdin_unit || unit == stdout_unit) return false;
  if (OpenFile* f = find(unit); f != nullptr && f->fresh && f->path == path) {
    // The new file that open_new_file made for this name: written from its start.
    std::rewind(f->fp);
    return ftruncate(fileno(f->fp), 0) == 0;
  }
  if (is_open_path(path) && path_of(unit) != path) return false;
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  // A device or a FIFO is written as it is, never replaced.
  if (exists && !S_ISREG(st.st_mode)) return write_in_place(unit, path);
  // A name that this user may not replace: a file there that may be written
  // is written in place; a link there is never followed.
  switch (hold_on(path)) {
    case NameHold::kept_file: return write_in_place(unit, path);
    case NameHold::kept_other: errno = EPERM; return false;
    case NameHold::replaceable: break;
  }
  std::string work_name;
  const int fd = new_work_file(directory_of(path), work_name);
  if (fd >= 0) return attach_pending(unit, fd, work_name, path);
  // A directory that takes no new file: a file there that may be written is
  // written in place.
  if (exists && (errno == EACCES || errno == EPERM || errno == EROFS))
    return write_in_place(unit, path);
  return false;
}

bool open_new_file(int unit, const std::string& path) {
  if (unit == stdin_unit || unit == stdout_unit) return false;
  if (is_open_path(path) && path_of(unit) != path) return false;
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return false;
  int fd = -1;
  if (!make_noted(path, create_file(fd))) return false;
  if (!attach(unit, stream_on(fd, path), path, true, false)) return false;
  table()[unit].fresh = true;
  return true;
}

void remove_new_file(const std::string& path) { remove_noted(path); }

void remove_work_files_on_signals() {
  interrupt_names();  // made before any handler may read it
  for (int sig : interrupting_signals) {
    struct sigaction current {};
    if (sigaction(sig, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;  // nohup, say
    struct sigaction cleanup {};
    cleanup.sa_handler = remove_names_and_end;
    sigemptyset(&cleanup.sa_mask);
    for (int other : interrupting_signals) sigaddset(&cleanup.sa_mask, other);
    sigaction(sig, &cleanup, nullptr);
  }
}

void use_unnamed_work_files(bool allowed) { unnamed_work_files = allowed; }

bool open_scratch(int unit) {
  if (unit == stdin_unit || unit == stdout_unit) return false;
  return attach(unit, std::tmpfile(), "", true, true);
}

bool open_scratch_beside(int unit, const std::string& path) {
  if (unit == stdin_unit || unit == stdout_unit) return false;
  const std::string dir = directory_of(path);
  if (!attach(unit, stream_on(open_unnamed(dir), ""), "", true, true)) return false;
  table()[unit].beside = dir;
  return true;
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

}  // namespace

bool replace_by_scratch(int output, int scratch) {
  OpenFile* out = find(output);
  OpenFile* s = find(scratch);
  if (out == nullptr || s == nullptr || out == s || !out->pending || !s->scratch || s->beside.empty() ||
      s->beside != directory_of(out->path) || out->failed || s->failed)
    return false;
  if (std::fflush(out->fp) != 0 || std::fflush(s->fp) != 0) return false;
  struct stat opened {};
  if (fstat(fileno(out->fp), &opened) != 0 || !copy_head(fileno(out->fp), fileno(s->fp), opened.st_size))
    return false;
  // The scratch file is now the output's new file, put under its name when
  // the output unit closes.
  drop_work_file(*out);
  out->work_name.clear();
  out->fp = s->fp;
  out->buffer = std::move(s->buffer);
  table().erase(scratch);
  forget_last_found();
  if (std::fseek(out->fp, 0, SEEK_END) != 0) out->failed = true;
  return true;
}

std::filesystem::path resolved_path(std::string_view path) {
  std::error_code ec;
  const std::filesystem::path p =
      std::filesystem::weakly_canonical(std::filesystem::absolute(std::filesystem::path(path), ec), ec);
  return ec ? std::filesystem::path(path).lexically_normal() : p;
}

bool is_open_path(const std::string& path) {
  if (path.empty()) return false;
  for (auto& [u, f] : table()) {
    if (f.standard || f.path.empty()) continue;
    const bool pending_name = f.pending && resolved_path(f.path) == resolved_path(path);
    if (f.path == path || same_file(f.path, path) || pending_name) return true;
  }
  return false;
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool is_file_read(const std::string& input, const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return false;
  const auto it = files_read().find(input);
  return it != files_read().end() && it->second.device == st.st_dev && it->second.inode == st.st_ino;
}

void forget_files_read() { files_read().clear(); }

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
// its file whole (a write, the last flush or the close failed) is dropped,
// or removed when it was written in place, and noted when `check` is set;
// a pending output written whole takes its name.
void release(std::map<int, OpenFile>::iterator it, bool check) {
  OpenFile& f = it->second;
  if (f.standard) {
    std::fflush(f.fp);
  } else if (check && f.writable && !f.scratch) {
    bool failed = std::fflush(f.fp) != 0 || std::ferror(f.fp) != 0 || f.failed;
    if (f.pending) {
      if (failed) drop_work_file(f);
      else failed = !commit_output(f);
    } else {
      failed = std::fclose(f.fp) != 0 || failed;
      if (failed) remove_partial_output(f.path);
    }
    if (failed) failed_output_paths().push_back(f.path);
  } else if (f.pending) {
    drop_work_file(f);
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
  const bool in_place = !it->second.scratch && !it->second.pending;
  const bool fresh = it->second.fresh;
  release(it, false);
  if (fresh) forget_interrupt_name(path);
  return in_place && remove_partial_output(path);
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
      const std::string path = f.path;
      const bool pending = f.pending;
      release(it++, false);
      if (!pending) remove_partial_output(path);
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
