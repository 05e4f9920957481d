// The lines of a block made and written to the scratch file on other
// threads, so that the next window is read and transformed in the meantime.
// Each thread makes the lines of one part of the bins; the parts are written
// in order, the block's tag line first. One block is in progress at a time.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dynspec {

class BlockFormatter {
 public:
  // Writes to `out`, the scratch file's stream, which nothing else writes
  // while blocks are in progress.
  explicit BlockFormatter(std::FILE* out);
  ~BlockFormatter();
  BlockFormatter(const BlockFormatter&) = delete;
  BlockFormatter& operator=(const BlockFormatter&) = delete;

  // Hands over a block: its tag line and its spectra (proc_vec, n_kern
  // columns). Waits first until the block before is written.
  void start(const std::string& tag_line, const std::vector<float>& proc, std::int32_t n_kern);
  // Waits until the last block is written; false when a write failed.
  bool finish();

 private:
  void work(std::size_t part);
  void make_part(std::size_t part);
  void write_part(std::size_t part);

  static constexpr std::size_t parts = 2;
  std::FILE* out_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::uint64_t block_ = 0;     // number of the block handed over last
  std::size_t unfinished_ = 0;  // parts of that block not yet written
  std::size_t turn_ = 0;        // the part whose text goes out next
  bool stop_ = false;
  bool failed_ = false;
  std::string tag_line_;
  std::vector<float> proc_;
  std::int32_t n_kern_ = 0;
  std::vector<std::string> text_ = std::vector<std::string>(parts);
  std::vector<std::thread> workers_;
};

}  // namespace dynspec
