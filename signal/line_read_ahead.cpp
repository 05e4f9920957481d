/*
 * A worker thread fills batches of lines and parses their values and times, while next() hands the
 * lines out one by one on the caller's thread. A batch moves from spare_ through fill() to ready_,
 * then to current_, and back to spare_ once its lines are taken. The mutex guards ready_, spare_
 * and stop_, and one condition variable signals changes in both directions.
 */
#include "signal/line_read_ahead.hpp"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "runtime/fixed_text.hpp"
#include "runtime/plain_values.hpp"
#include "runtime/units.hpp"
#include "signal/data_windows.hpp"
#include "time/timelib.hpp"

namespace sig {
namespace {

constexpr std::size_t lines_per_batch = 2048;
// Bounds ready_, so a slow reader holds the worker back instead of letting memory grow.
constexpr std::size_t batches_ahead = 3;

}  // namespace

// n_values is capped at the five slots of ReadAheadLine. worker_ is the last member declared, so
// its thread starts once the others are built.
LineReadAhead::LineReadAhead(int unit, std::int32_t ext_length, std::size_t n_values)
    : stream_(rt::units::stream_of(unit)),
      ext_length_(ext_length),
      n_values_(std::min<std::size_t>(n_values, ReadAheadLine{}.values.size())),
      worker_([this] { read_batches(); }) {}

LineReadAhead::~LineReadAhead() {
  {
    // Setting stop_ under the lock keeps the worker from missing it between testing its condition
    // and sleeping.
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

// One batch of lines with their values; the batch is the last one when the
// file ends (or cannot be read further).
void LineReadAhead::fill(Batch& batch, char*& buffer, std::size_t& capacity) {
  batch.text.clear();
  batch.lines.clear();
  batch.last = false;
  std::string_view line;
  while (batch.lines.size() < lines_per_batch) {
    if (!rt::units::read_line_from(stream_, buffer, capacity, line)) {
      batch.last = true;
      return;
    }
    ReadAheadLine info;
    info.count = n_values_;
    // Stored as an offset because text may reallocate as later lines are appended.
    info.offset = batch.text.size();
    info.length = line.size();
    batch.text += line;
    prepare(line, info);
    batch.lines.push_back(info);
  }
}

// The values and the index time of a line, as the window reader would read
// them, when they are plain.
void LineReadAhead::prepare(std::string_view line, ReadAheadLine& info) {
  std::string_view values;
  if (!line_values(line, ext_length_, values)) return;
  info.plain = rt::read_plain_values(values, std::span<float>(info.values.data(), n_values_));
  // Clears whatever a failed read may have stored.
  if (!info.plain) info.values.fill(0.0f);
  // The index the reader keeps: the line up to its "Z", fitted to 27.
  const std::size_t z = line.find('Z');
  // Without a "Z", z + 1 wraps to 0 and the index is made from empty text.
  rt::fit_into(index_, line.substr(0, z + 1), nor_index_length);
  info.time_plain = timelib::decode_datiso_plain(index_, info.time);
}

void LineReadAhead::read_batches() {
  char* buffer = nullptr;
  std::size_t capacity = 0;
  for (bool last = false; !last;) {
    Batch batch;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stop_ || ready_.size() < batches_ahead; });
      if (stop_) break;
      if (!spare_.empty()) {
        batch = std::move(spare_.back());
        spare_.pop_back();
      }
    }
    // Runs unlocked, so the reader can take ready batches during the file access.
    fill(batch, buffer, capacity);
    last = batch.last;
    {
      const std::lock_guard lock(mutex_);
      ready_.push_back(std::move(batch));
    }
    changed_.notify_all();
  }
  std::free(buffer);
}

bool LineReadAhead::next(std::string_view& line, const ReadAheadLine*& info) {
  // A loop, since a batch can be empty: 4096 lines give two full batches and then an empty last
  // one.
  while (taken_ == current_.lines.size()) {
    if (ended_ || current_.last) {
      ended_ = true;
      return false;
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !ready_.empty(); });
    // Recycling current_ here is what ends the validity of the line and info given before.
    spare_.push_back(std::move(current_));
    current_ = std::move(ready_.front());
    ready_.pop_front();
    taken_ = 0;
    lock.unlock();
    changed_.notify_all();
  }
  info = &current_.lines[taken_++];
  line = std::string_view(current_.text).substr(info->offset, info->length);
  return true;
}

}  // namespace sig
