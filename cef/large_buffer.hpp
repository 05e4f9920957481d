// Growable storage for tables of many megabytes that are filled once, such
// as the data record table (not part of the public API). Storage of 2 MiB
// and more is aligned on 2 MiB and, where the system offers it, backed by
// huge pages: filling it then takes a few page faults instead of one per
// 4 KiB page.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace cef::detail {

// `bytes` of storage (never null: fails with std::bad_alloc); released by
// free_large with the same size.
void* allocate_large(std::size_t bytes);
void free_large(void* p, std::size_t bytes) noexcept;

// Elements of a trivially copyable type, one after the other.
template <class T>
class large_buffer {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  large_buffer() = default;
  large_buffer(const large_buffer& other) { append(other.data_, other.size_); }
  large_buffer(large_buffer&& other) noexcept { swap(other); }
  large_buffer& operator=(large_buffer other) noexcept {
    swap(other);
    return *this;
  }
  ~large_buffer() { release(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T* data() const { return data_; }
  T* data() { return data_; }
  const T& operator[](std::size_t i) const { return data_[i]; }

  void reserve(std::size_t n) {
    if (n > capacity_) move_to(n);
  }
  // n more elements, uninitialised; their first is returned.
  T* extend(std::size_t n) {
    if (n > capacity_ - size_) move_to(std::max(size_ + n, 2 * capacity_));
    T* at = data_ + size_;
    size_ += n;
    return at;
  }
  void append(const T* p, std::size_t n) {
    if (n > 0) std::memcpy(extend(n), p, n * sizeof(T));
  }
  void push_back(T v) { *extend(1) = v; }
  // Empties the buffer and frees its storage.
  void release() noexcept {
    if (data_) free_large(data_, capacity_ * sizeof(T));
    data_ = nullptr;
    size_ = capacity_ = 0;
  }

 private:
  void swap(large_buffer& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }
  void move_to(std::size_t capacity) {
    T* fresh = static_cast<T*>(allocate_large(capacity * sizeof(T)));
    if (size_ > 0) std::memcpy(fresh, data_, size_ * sizeof(T));
    const std::size_t size = size_;
    release();
    data_ = fresh;
    size_ = size;
    capacity_ = capacity;
  }

  T* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace cef::detail
