// The data lines of a window reader's input read on a second thread, a few
// thousand lines ahead of the reader, their plain values and index times
// already read there.
// The lines come back in order and exactly as the unit gives them; a line
// whose values are not plain numbers is read by the reader itself, which
// then gives the status and the messages. While a read-ahead exists nothing
// else reads its unit; lines read ahead and not taken are gone when it ends,
// which is always before the unit is closed.
#pragma once
#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace sig {

// What the reading thread made of one line.
struct ReadAheadLine {
  std::size_t offset = 0;  // the line in its batch's text
  std::size_t length = 0;
  bool plain = false;      // the values were read, into `values`
  std::size_t count = 0;   // how many values were asked
  std::array<float, 5> values{};
  bool time_plain = false;  // the index text was decoded, into `time`
  std::array<std::int32_t, 8> time{};  // year .. microsecond
};

class LineReadAhead {
 public:
  // Reads the lines of `unit` from its current position on; `ext_length` is
  // the input's index extension length, `n_values` the values of a line.
  LineReadAhead(int unit, std::int32_t ext_length, std::size_t n_values);
  ~LineReadAhead();
  LineReadAhead(const LineReadAhead&) = delete;
  LineReadAhead& operator=(const LineReadAhead&) = delete;

  // The next line and what was made of it; false at the end of the file.
  // Both stay valid until the next call.
  bool next(std::string_view& line, const ReadAheadLine*& info);

 private:
  struct Batch {
    std::string text;
    std::vector<ReadAheadLine> lines;
    bool last = false;  // the file ends after these lines
  };

  void read_batches();
  void fill(Batch& batch, char*& buffer, std::size_t& capacity);
  void prepare(std::string_view line, ReadAheadLine& info);

  std::FILE* stream_;
  std::int32_t ext_length_;
  std::size_t n_values_;
  std::string index_;  // the index text of the line being prepared

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Batch> ready_;   // read, not yet taken
  std::vector<Batch> spare_;  // taken, to be filled again
  bool stop_ = false;

  Batch current_;             // the batch being taken (reader's thread only)
  std::size_t taken_ = 0;
  bool ended_ = false;
  std::thread worker_;
};

}  // namespace sig
