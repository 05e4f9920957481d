#include "programs/dynspec_make/block_formatter.hpp"

#include "programs/dynspec_make/dynspec.hpp"

namespace dynspec {

BlockFormatter::BlockFormatter() : worker_([this] { work(); }) {}

BlockFormatter::~BlockFormatter() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void BlockFormatter::start(const std::vector<float>& proc, std::int32_t n_kern) {
  {
    const std::lock_guard lock(mutex_);
    proc_.assign(proc.begin(), proc.end());
    n_kern_ = n_kern;
    job_ = true;
  }
  pending_ = true;
  wake_.notify_all();
}

const std::string& BlockFormatter::take_text() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return !job_; });
  pending_ = false;
  return text_;
}

void BlockFormatter::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return job_ || stop_; });
    if (stop_) return;
    // The main thread touches neither the spectra nor the text until the job
    // is done, so they are written without the lock.
    lock.unlock();
    text_.clear();
    const std::int32_t bins = n_kern_ / 2;
    for (std::int32_t k = 1; k <= bins; ++k) {
      append_spectral_line(text_, proc_, n_kern_, k, k == bins);
      text_ += '\n';
    }
    lock.lock();
    job_ = false;
    wake_.notify_all();
  }
}

}  // namespace dynspec
