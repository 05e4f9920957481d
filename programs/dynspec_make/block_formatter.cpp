/*
 * Makes the text of a block on worker threads that share out its bins, and writes the pieces to
 * one stream in bin order. start() copies the block's data and raises the block number; each
 * worker then builds its own text unlocked, waits for its turn, writes and passes the turn on. One
 * condition variable serves every hand-over, so each wait tests its own condition.
 */
#include "programs/dynspec_make/block_formatter.hpp"

#include "programs/dynspec_make/dynspec.hpp"

namespace dynspec {

BlockFormatter::BlockFormatter(std::FILE* out) : out_(out) {
  for (std::size_t p = 0; p < parts; ++p) workers_.emplace_back([this, p] { work(p); });
}

// Workers told to stop drop text whose turn has not come, so finish() must come first if the last
// block is to be whole.
BlockFormatter::~BlockFormatter() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void BlockFormatter::start(const std::string& tag_line, const std::vector<float>& proc, std::int32_t n_kern) {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return unfinished_ == 0; });
    tag_line_ = tag_line;
    proc_.assign(proc.begin(), proc.end());
    n_kern_ = n_kern;
    ++block_;
    unfinished_ = parts;
    turn_ = 0;
  }
  changed_.notify_all();
}

bool BlockFormatter::finish() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return unfinished_ == 0; });
  return !failed_;
}

// The lines of bins first..last (1-based) of part `part`, each ended by a
// newline.
void BlockFormatter::make_part(std::size_t part) {
  const std::int64_t bins = n_kern_ / 2;
  // With n_kern = 512 there are 256 bins: part 0 takes 1..128, part 1 takes 129..256. With n_kern
  // = 2 part 0 gets the empty range 1..0 and writes the tag line alone.
  const auto first = static_cast<std::int32_t>(bins * static_cast<std::int64_t>(part) / std::int64_t{parts} + 1);
  const auto last = static_cast<std::int32_t>(bins * static_cast<std::int64_t>(part + 1) / std::int64_t{parts});
  std::string& text = text_[part];
  text.clear();
  if (part == 0) {
    text += tag_line_;
    text += '\n';
  }
  for (std::int32_t k = first; k <= last; ++k) {
    append_spectral_line(text, proc_, n_kern_, k, k == bins);
    text += '\n';
  }
}

void BlockFormatter::write_part(std::size_t part) {
  const std::string& text = text_[part];
  // Set without the lock: turn_ admits one writer at a time. It is not reset, so one failure marks
  // all later blocks too.
  if (std::fwrite(text.data(), 1, text.size(), out_) != text.size()) failed_ = true;
}

void BlockFormatter::work(std::size_t part) {
  std::uint64_t done = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return block_ != done || stop_; });
    if (stop_) return;
    done = block_;
    // Until its part is written, nothing else touches the spectra or this
    // part's text: they are used without the lock.
    lock.unlock();
    make_part(part);
    lock.lock();
    changed_.wait(lock, [&] { return turn_ == part || stop_; });
    if (stop_) return;
    lock.unlock();
    write_part(part);
    lock.lock();
    ++turn_;
    --unfinished_;
    changed_.notify_all();
  }
}

}  // namespace dynspec
