// The spectral lines of a block written as text on a second thread, so that
// the next window is read and transformed in the meantime. One block is in
// progress at a time; the text comes back in the order the blocks went in.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dynspec {

class BlockFormatter {
 public:
  BlockFormatter();
  ~BlockFormatter();
  BlockFormatter(const BlockFormatter&) = delete;
  BlockFormatter& operator=(const BlockFormatter&) = delete;

  // Hands over the spectra of a block (proc_vec, n_kern columns); the block
  // before must have been taken with take_text.
  void start(const std::vector<float>& proc, std::int32_t n_kern);
  // True while a block handed over has not been taken back.
  bool busy() const { return pending_; }
  // Waits for the block in progress and gives its lines, each ended by a
  // newline. The text stays valid until the next start.
  const std::string& take_text();

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  bool job_ = false;    // a block waits for the worker or is being formatted
  bool stop_ = false;
  bool pending_ = false;  // handed over and not yet taken (main thread only)
  std::vector<float> proc_;
  std::int32_t n_kern_ = 0;
  std::string text_;
  std::thread worker_;
};

}  // namespace dynspec
