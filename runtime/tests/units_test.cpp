#include "runtime/units.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/testing/program_run.hpp"

namespace fs = std::filesystem;

namespace {

fs::path temp_file(const std::string& name) { return fs::temp_directory_path() / ("rt_units_" + name); }

TEST(Units, MissingFileIsNotCreatedByReading) {
  auto p = temp_file("missing.txt");
  fs::remove(p);
  EXPECT_FALSE(rt::units::open_read(1, p.string()));
  EXPECT_FALSE(fs::exists(p));
  EXPECT_FALSE(rt::units::is_open(1));
}

TEST(Units, WriteReadBackspaceRewind) {
  auto p = temp_file("lines.txt");
  ASSERT_TRUE(rt::units::open_write(3, p.string()));
  rt::units::write_line(3, "first");
  rt::units::write_line(3, "second line");
  rt::units::write_line(3, "");
  EXPECT_FALSE(rt::units::write_failed(3));
  rt::units::close(3);

  ASSERT_TRUE(rt::units::open_read(3, p.string()));
  std::string line;
  ASSERT_TRUE(rt::units::read_line(3, line, 8));
  EXPECT_EQ(line, "first   ");
  ASSERT_TRUE(rt::units::read_line(3, line, 6));
  EXPECT_EQ(line, "second");
  rt::units::backspace(3);
  ASSERT_TRUE(rt::units::read_raw_line(3, line));
  EXPECT_EQ(line, "second line");
  ASSERT_TRUE(rt::units::read_raw_line(3, line));
  EXPECT_EQ(line, "");
  EXPECT_FALSE(rt::units::read_raw_line(3, line));
  rt::units::rewind(3);
  ASSERT_TRUE(rt::units::read_raw_line(3, line));
  EXPECT_EQ(line, "first");
  rt::units::backspace(3);
  rt::units::backspace(3);  // at the start: stays there
  ASSERT_TRUE(rt::units::read_raw_line(3, line));
  EXPECT_EQ(line, "first");
  rt::units::close(3);
  rt::units::close(3);  // closing a closed unit is no error
  fs::remove(p);
}

TEST(Units, LinesKeepEveryByteAndEndOnlyAtANewline) {
  auto p = temp_file("bytes.txt");
  {
    std::ofstream out(p, std::ios::binary);
    out << std::string("ab\0cd\xe9", 6) << "\n" << std::string(5000, 'x') << "\r\nlast";
  }
  ASSERT_TRUE(rt::units::open_read(3, p.string()));
  std::string line;
  ASSERT_TRUE(rt::units::read_raw_line(3, line));
  EXPECT_EQ(line, std::string("ab\0cd\xe9", 6));
  ASSERT_TRUE(rt::units::read_raw_line(3, line));
  EXPECT_EQ(line, std::string(5000, 'x'));
  ASSERT_TRUE(rt::units::read_raw_line(3, line));
  EXPECT_EQ(line, "last");
  EXPECT_FALSE(rt::units::read_raw_line(3, line));
  rt::units::close(3);
  fs::remove(p);
}

// Lines of every length, some far longer than the stream's buffer, some
// ending in CR LF, read across many refills of that buffer: each line as it
// stands, and the unit just past its newline after each one, whatever read
// comes next.
TEST(Units, LineViewsAcrossTheStreamBuffer) {
  auto p = temp_file("views.txt");
  std::vector<std::string> lines;
  std::string text;
  for (int k = 0; k < 3000; ++k) {
    std::string line(static_cast<std::size_t>((k * 37) % 301), static_cast<char>('a' + k % 26));
    if (k % 500 == 7) line = std::string(70000, 'L');
    if (k % 11 == 3) line += '\r';
    lines.push_back(line);
    text += line + "\n";
  }
  text += "no newline at the end\r";
  std::ofstream(p, std::ios::binary) << text;

  ASSERT_TRUE(rt::units::open_read(3, p.string()));
  long offset = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    std::string_view view;
    ASSERT_TRUE(rt::units::read_line_view(3, view)) << k;
    std::string expected = lines[k];
    if (!expected.empty() && expected.back() == '\r') expected.pop_back();
    ASSERT_EQ(view, expected) << k;
    offset += static_cast<long>(lines[k].size() + 1);
    ASSERT_EQ(std::ftell(rt::units::stream_of(3)), offset) << k;
    if (k % 97 == 5 && k + 1 < lines.size()) {
      // A byte read, then the line read again from its start.
      const int first = rt::units::read_byte(3);
      EXPECT_EQ(first, lines[k + 1].empty() ? '\n' : static_cast<unsigned char>(lines[k + 1][0]));
      ASSERT_EQ(std::fseek(rt::units::stream_of(3), offset, SEEK_SET), 0);
    }
  }
  std::string_view last;
  ASSERT_TRUE(rt::units::read_line_view(3, last));
  EXPECT_EQ(last, "no newline at the end");
  EXPECT_FALSE(rt::units::read_line_view(3, last));
  rt::units::close(3);
  fs::remove(p);
}

TEST(Units, BytesReadOneByOneUpToTheEnd) {
  auto p = temp_file("raw.bin");
  const std::string bytes("\x00\n\r\xff A", 6);
  {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
  }
  ASSERT_TRUE(rt::units::open_read(3, p.string()));
  for (char expected : bytes) EXPECT_EQ(rt::units::read_byte(3), static_cast<unsigned char>(expected));
  EXPECT_EQ(rt::units::read_byte(3), -1);
  EXPECT_EQ(rt::units::read_byte(3), -1);  // stays at the end
  rt::units::close(3);
  fs::remove(p);
}

TEST(Units, BytesReadInPiecesAsTheyStand) {
  const auto p = temp_file("pieces.txt");
  std::ofstream(p, std::ios::binary) << std::string("ab\r\n\0cd", 7);
  ASSERT_TRUE(rt::units::open_read(12, p.string()));
  std::string piece(5, ' ');
  EXPECT_EQ(rt::units::read_bytes(12, piece.data(), piece.size()), 5u);
  EXPECT_EQ(piece, std::string("ab\r\n\0", 5));
  EXPECT_EQ(rt::units::read_bytes(12, piece.data(), piece.size()), 2u);
  EXPECT_EQ(piece.substr(0, 2), "cd");
  EXPECT_EQ(rt::units::read_bytes(12, piece.data(), piece.size()), 0u);
  EXPECT_NE(rt::units::stream_of(12), nullptr);
  rt::units::close(12);
  fs::remove(p);
}

TEST(Units, OneFileOnOneUnitAtATime) {
  auto p = temp_file("once.txt");
  ASSERT_TRUE(rt::units::open_write(1, p.string()));
  EXPECT_FALSE(rt::units::open_read(2, p.string()));
  rt::units::close_delete(1);
  EXPECT_FALSE(fs::exists(p));
}

TEST(Units, ScratchFileReadsBackAfterRewind) {
  ASSERT_TRUE(rt::units::open_scratch(3));
  rt::units::write_line(3, "a");
  rt::units::write_line(3, "b");
  rt::units::rewind(3);
  std::string line;
  ASSERT_TRUE(rt::units::read_raw_line(3, line));
  EXPECT_EQ(line, "a");
  rt::units::close(3);
}

TEST(Units, DiscardRemovesOpenOutputsOnly) {
  auto done = temp_file("done.txt");
  auto partial = temp_file("partial.txt");
  ASSERT_TRUE(rt::units::open_write(1, done.string()));
  rt::units::close(1);
  ASSERT_TRUE(rt::units::open_write(2, partial.string()));
  rt::units::write_line(2, "half");
  rt::units::discard_open_outputs();
  EXPECT_TRUE(fs::exists(done));
  EXPECT_FALSE(fs::exists(partial));
  fs::remove(done);
}

}  // namespace

TEST(Units, SameFileSeesThroughDifferentSpellings) {
  auto p = temp_file("same.txt");
  ASSERT_TRUE(rt::units::open_write(1, p.string()));
  rt::units::close(1);
  std::string other = (p.parent_path() / "." / p.filename()).string();
  EXPECT_TRUE(rt::units::same_file(p.string(), other));
  EXPECT_FALSE(rt::units::same_file(p.string(), temp_file("absent.txt").string()));
  fs::remove(p);
}

TEST(Units, SameFileUnderAnotherSpellingIsAlreadyOpen) {
  auto p = temp_file("spelling.txt");
  ASSERT_TRUE(rt::units::open_write(1, p.string()));
  std::string other = (p.parent_path() / "." / p.filename()).string();
  EXPECT_TRUE(rt::units::is_open_path(other));
  EXPECT_FALSE(rt::units::open_write(2, other));
  rt::units::close_delete(1);
}

// Failed outputs named as devices or FIFOs, in a private directory (never the
// machine's own /dev nodes).
class SpecialOutputs : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "rt_units_special_XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  // A character device that refuses every write as full (major 1, minor 7);
  // empty when this process may not make device nodes.
  std::string full_device() const {
    const std::string p = path("full");
    return mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0 ? p : std::string();
  }
  fs::path dir_;
};

TEST_F(SpecialOutputs, CloseDeleteRemovesRegularFilesOnly) {
  const std::string fifo = path("fifo");
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  ASSERT_TRUE(rt::units::open_write(1, fifo));
  rt::units::write_line(1, "half");
  EXPECT_FALSE(rt::units::close_delete(1));
  EXPECT_TRUE(fs::is_fifo(fifo));

  // A regular output never reached its name: nothing to remove, nothing left.
  const std::string regular = path("partial.txt");
  ASSERT_TRUE(rt::units::open_write(2, regular));
  rt::units::write_line(2, "half");
  EXPECT_FALSE(rt::units::close_delete(2));
  EXPECT_FALSE(fs::exists(regular));

  const std::string device = full_device();
  if (device.empty()) GTEST_SKIP() << "no permission to make a device node";
  ASSERT_TRUE(rt::units::open_write(3, device));
  rt::units::write_line(3, "lost");
  rt::units::flush(3);
  EXPECT_TRUE(rt::units::write_failed(3));
  EXPECT_FALSE(rt::units::close_delete(3));
  EXPECT_TRUE(fs::is_character_file(device));
}

TEST_F(SpecialOutputs, AFailedWriteIsStillSeenAfterRewind) {
  const std::string device = full_device();
  if (device.empty()) GTEST_SKIP() << "no permission to make a device node";
  ASSERT_TRUE(rt::units::open_write(4, device));
  rt::units::write_line(4, "lost");
  rt::units::rewind(4);
  EXPECT_TRUE(rt::units::write_failed(4));
  rt::units::discard_open_outputs();  // a device is not a partial output: it stays
  EXPECT_TRUE(fs::is_character_file(device));
  EXPECT_FALSE(rt::units::is_open(4));
}

// The rest of a file appended to an output: after what the output holds,
// byte for byte, from where the input stands; a full device reports the
// failure.
TEST_F(SpecialOutputs, AppendRestCopiesWhatFollowsAsItStands) {
  std::string rest;
  for (int k = 0; k < 50000; ++k) rest += "line " + std::to_string(k) + (k % 7 ? "\n" : "\r\n");
  rest += std::string("\0tail without newline", 21);
  {
    std::ofstream(path("in.txt"), std::ios::binary) << "skipped line\n" << rest;
  }
  ASSERT_TRUE(rt::units::open_read(15, path("in.txt")));
  std::string first;
  ASSERT_TRUE(rt::units::read_raw_line(15, first));
  ASSERT_TRUE(rt::units::open_write(16, path("out.txt")));
  rt::units::write_line(16, "head");
  ASSERT_TRUE(rt::units::append_rest(15, 16));
  rt::units::write_line(16, "after");
  rt::units::close(16);
  std::string line;
  EXPECT_FALSE(rt::units::read_raw_line(15, line));  // the input stands at its end
  rt::units::close(15);
  EXPECT_EQ(rt::testing::read_file(path("out.txt")), "head\n" + rest + "after\n");

  const std::string device = full_device();
  if (device.empty()) GTEST_SKIP() << "no permission to make a device node";
  ASSERT_TRUE(rt::units::open_read(15, path("in.txt")));
  ASSERT_TRUE(rt::units::open_write(17, device));
  EXPECT_FALSE(rt::units::append_rest(15, 17));
  EXPECT_TRUE(rt::units::write_failed(17));
  rt::units::close(17);
  rt::units::close(15);
}

TEST_F(SpecialOutputs, DiscardKeepsAFifo) {
  const std::string fifo = path("fifo");
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  ASSERT_TRUE(rt::units::open_write(4, fifo));
  rt::units::discard_open_outputs();
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(SpecialOutputs, ADirectoryIsNotReadAndSaysSo) {
  errno = 0;
  EXPECT_FALSE(rt::units::open_read(1, dir_.string()));
  EXPECT_EQ(EISDIR, errno);
  EXPECT_FALSE(rt::units::is_open(1));
}

// Inputs that are not regular files are refused before anything waits or
// reads: a device that never ends, a FIFO with or without a writer, a socket.
// Each open runs in a child process under a watchdog, so that an open that
// blocks fails the test instead of hanging it.
TEST_F(SpecialOutputs, InputsThatAreNotRegularFilesAreRefused) {
  const std::string lonely_fifo = path("lonely_fifo");
  const std::string fed_fifo = path("fed_fifo");
  ASSERT_EQ(0, mkfifo(lonely_fifo.c_str(), 0600));
  ASSERT_EQ(0, mkfifo(fed_fifo.c_str(), 0600));
  const int writer = ::open(fed_fifo.c_str(), O_RDWR | O_CLOEXEC);  // a writer that never closes
  ASSERT_LE(0, writer);
  const std::string socket_path = path("socket");
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_LE(0, sock);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socket_path.size(), sizeof(address.sun_path));
  socket_path.copy(address.sun_path, socket_path.size());
  ASSERT_EQ(0, bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof(address)));

  std::vector<std::string> inputs = {lonely_fifo, fed_fifo, socket_path};
  const std::string zero = path("zero");  // a device that never ends; making it needs root
  if (mknod(zero.c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0) inputs.push_back(zero);
  rt::testing::RunLimits limits;
  limits.watchdog_seconds = 10;
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input);
    const rt::testing::RunResult unit_open = rt::testing::run_in_child(
        [&] {
          errno = 0;
          if (rt::units::open_read(1, input)) return 1;
          return !rt::units::refusal_reason(errno).empty() && !rt::units::is_open(1) ? 0 : 2;
        },
        limits);
    EXPECT_FALSE(unit_open.timed_out);
    EXPECT_EQ(0, unit_open.status);
    const rt::testing::RunResult stream_open = rt::testing::run_in_child(
        [&] {
          errno = 0;
          if (std::FILE* f = rt::units::open_regular_file(input)) {
            std::fclose(f);
            return 1;
          }
          return !rt::units::refusal_reason(errno).empty() ? 0 : 2;
        },
        limits);
    EXPECT_FALSE(stream_open.timed_out);
    EXPECT_EQ(0, stream_open.status);
  }
  ::close(writer);
  ::close(sock);

  const std::string regular = path("regular.txt");
  rt::testing::write_file(regular, "one line\n");
  std::FILE* f = rt::units::open_regular_file(regular);
  ASSERT_NE(nullptr, f);
  EXPECT_EQ('o', std::fgetc(f));
  std::fclose(f);
}

// An output whose writes failed is removed when its unit closes, and its
// path is handed to the run once; a device stays, a good output is kept.
TEST_F(SpecialOutputs, AnOutputThatFailedIsRemovedAtClose) {
  const std::string cut = path("cut.txt");
  const std::string good = path("good.txt");
  rt::testing::RunLimits limits;
  limits.file_bytes = 4096;
  const rt::testing::RunResult r = rt::testing::run_in_child(
      [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        rt::units::failed_outputs();  // what earlier tests left
        if (!rt::units::open_write(1, cut) || !rt::units::open_write(2, good)) return 10;
        rt::units::write_text(1, std::string(3 * 4096, 'x'));
        rt::units::write_line(2, "small");
        rt::units::close(2);
        rt::units::close(1);
        if (fs::exists(cut)) return 11;
        if (rt::units::failed_outputs() != std::vector<std::string>{cut}) return 12;
        if (!rt::units::failed_outputs().empty()) return 13;
        return 0;
      },
      limits);
  EXPECT_EQ(0, r.status);
  EXPECT_FALSE(fs::exists(cut));
  EXPECT_EQ("small\n", rt::testing::read_file(good));

  const std::string device = full_device();
  if (device.empty()) GTEST_SKIP() << "no permission to make a device node";
  rt::units::failed_outputs();
  ASSERT_TRUE(rt::units::open_write(3, device));
  rt::units::write_line(3, "lost");
  rt::units::close(3);
  EXPECT_TRUE(fs::is_character_file(device));
  EXPECT_EQ(std::vector<std::string>{device}, rt::units::failed_outputs());
}

namespace {

// An output "HEAD\n" and a scratch file beside it with room for those five
// bytes before "rest\n".
void write_head_and_rest(const std::string& out) {
  ASSERT_TRUE(rt::units::open_write(20, out));
  rt::units::write_line(20, "HEAD");
  ASSERT_TRUE(rt::units::open_scratch_beside(21, out));
  ASSERT_EQ(std::fseek(rt::units::stream_of(21), 5, SEEK_SET), 0);
  rt::units::write_line(21, "rest");
}

}  // namespace

// The scratch file takes the output's bytes, path and mode, and the output
// unit goes on at its end; no other file is left in the directory.
TEST_F(SpecialOutputs, ScratchFileTakesTheOutputsPlace) {
  const std::string out = path("out.txt");
  rt::testing::write_file(out, "old\n");
  fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  write_head_and_rest(out);
  ASSERT_TRUE(rt::units::replace_by_scratch(20, 21));
  EXPECT_FALSE(rt::units::is_open(21));
  rt::units::write_line(20, "tail");
  rt::units::close(20);
  EXPECT_EQ(rt::testing::read_file(out), "HEAD\nrest\ntail\n");
  EXPECT_EQ(fs::status(out).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// An output reached through a link, or with a second name: the scratch file
// takes the name, the link's target or the other name keeps the old bytes.
TEST_F(SpecialOutputs, ScratchFileReplacesALinkNeverItsTarget) {
  for (const bool symbolic : {true, false}) {
    const std::string target = path("target.txt");
    const std::string out = path("out.txt");
    rt::testing::write_file(target, "old\n");
    if (symbolic) {
      fs::create_symlink(target, out);
    } else {
      fs::create_hard_link(target, out);
    }
    write_head_and_rest(out);
    EXPECT_TRUE(rt::units::replace_by_scratch(20, 21)) << symbolic;
    rt::units::close(20);
    EXPECT_EQ(rt::testing::read_file(target), "old\n") << symbolic;
    EXPECT_EQ(rt::testing::read_file(out), "HEAD\nrest\n") << symbolic;
    EXPECT_FALSE(fs::is_symlink(out));
    fs::remove(out);
    fs::remove(target);
  }
  EXPECT_TRUE(fs::is_empty(dir_));
}
