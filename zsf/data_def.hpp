// The data arrays of the current ZSF file, shared by the library and the
// program like the header records.
//
// An array is "allocatable": it is either released (no elements) or
// allocated with up to three extents. Elements are addressed with 1-based
// indices, first index varying fastest, as the file layout describes them:
// r_data_vector(c, i) is component c of block i; r_data_matrix(c, j, i) is
// row c, column j of the matrix of block i. values() gives the storage in
// that order for bulk work. An index outside the extents stops the program
// with a clear message (never an out-of-range access).
//
// A text array can be filled with blank texts that take no storage
// (fill_blank): each element reads as its blanks and gets its own text only
// when it is reached for writing, so a file without index extension costs
// no status text per block.
//
// An array may also be allocated with its extents but no elements yet
// (allocate_unfilled), its blocks (slices of the last dimension) then stored
// as they are reached (grow_to): the reader of a file stores only the blocks
// the file really holds. An element of a block not yet stored stops the
// program like an index outside the extents.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace zsf {

constexpr int index_len = 27;   // an index text (ISO date text)
constexpr int status_len = 120; // a status word of the index extension

namespace detail {
[[noreturn]] void array_index_failure(const char* what, std::int64_t index, std::int64_t extent);
}

template <class T>
class data_array {
 public:
  bool allocated() const { return allocated_; }

  // Allocates an array of rank 1, 2 or 3 (elements value-initialised);
  // releases first what the array held. Returns false (array released) when
  // an extent is negative or the size cannot be allocated.
  bool allocate(std::int64_t n1) { return allocate_rank(1, n1, 1, 1); }
  bool allocate(std::int64_t n1, std::int64_t n2) { return allocate_rank(2, n1, n2, 1); }
  bool allocate(std::int64_t n1, std::int64_t n2, std::int64_t n3) { return allocate_rank(3, n1, n2, n3); }
  // The extents without storage; blocks are added by grow_to. `expected`
  // blocks are reserved (no element is made). False as allocate.
  bool allocate_unfilled(std::int64_t n1, std::int64_t expected) { return unfilled_rank(1, n1, 1, 1, expected); }
  bool allocate_unfilled(std::int64_t n1, std::int64_t n2, std::int64_t expected) {
    return unfilled_rank(2, n1, n2, 1, expected);
  }
  bool allocate_unfilled(std::int64_t n1, std::int64_t n2, std::int64_t n3, std::int64_t expected) {
    return unfilled_rank(3, n1, n2, n3, expected);
  }
  // Stores blocks up to block k (1-based, at most the last extent), their
  // elements value-initialised (blank texts after fill_blank).
  void grow_to(std::int64_t k) {
    const std::int64_t total = block_size() * std::min(k, block_count());
    if (total > static_cast<std::int64_t>(values_.size())) values_.resize(static_cast<std::size_t>(total));
  }
  void fill(const T& value) {
    blank_ = T{};
    values_.assign(values_.size(), value);
  }
  // Text arrays: every element becomes `len` blanks, stored only on demand.
  void fill_blank(std::size_t len)
    requires std::is_same_v<T, std::string>
  {
    values_.assign(values_.size(), std::string());
    blank_.assign(len, ' ');
  }
  void release() {
    std::vector<T>().swap(values_);
    blank_ = T{};
    extents_[0] = extents_[1] = extents_[2] = 0;
    rank_ = 0;
    allocated_ = false;
  }
  int rank() const { return rank_; }

  // Extent of dimension 1, 2 or 3 (1 for dimensions not given).
  std::int64_t extent(int dim) const { return extents_[dim - 1]; }
  std::size_t size() const { return values_.size(); }

  T& operator()(std::int64_t i) { return stored(offset(i)); }
  const T& operator()(std::int64_t i) const { return seen(offset(i)); }
  T& operator()(std::int64_t i, std::int64_t j) { return stored(offset(i, j)); }
  const T& operator()(std::int64_t i, std::int64_t j) const { return seen(offset(i, j)); }
  T& operator()(std::int64_t i, std::int64_t j, std::int64_t k) { return stored(offset(i, j, k)); }
  const T& operator()(std::int64_t i, std::int64_t j, std::int64_t k) const { return seen(offset(i, j, k)); }

  // The elements of the last dimension's slice k (1-based): for a vector
  // array the vector of block k, for a matrix array the matrix of block k.
  std::span<T> block(std::int64_t k);
  std::span<const T> block(std::int64_t k) const;

  std::vector<T>& values() {
    store_all();
    return values_;
  }
  const std::vector<T>& values() const {
    store_all();
    return values_;
  }

 private:
  // An element not yet stored in a blank-filled text array is empty.
  bool unstored(const T& v) const {
    if constexpr (std::is_same_v<T, std::string>) {
      return v.empty() && !blank_.empty();
    } else {
      return false;
    }
  }
  T& stored(std::size_t k) const {
    in_storage(k);
    T& v = values_[k];
    if (unstored(v)) v = blank_;
    return v;
  }
  const T& seen(std::size_t k) const {
    in_storage(k);
    const T& v = values_[k];
    return unstored(v) ? blank_ : v;
  }
  void store_range(std::size_t first, std::size_t count) const {
    if (blank_ == T{}) return;
    for (std::size_t e = first; e < first + count; ++e) stored(e);
  }
  void store_all() const { store_range(0, values_.size()); }
  std::size_t offset(std::int64_t i) const {
    check(i, extents_[0], "index");
    return static_cast<std::size_t>(i - 1);
  }
  // An element of a block not stored yet.
  void in_storage(std::size_t k) const {
    if (k >= values_.size())
      detail::array_index_failure("element not stored yet", static_cast<std::int64_t>(k) + 1,
                                  static_cast<std::int64_t>(values_.size()));
  }
  std::size_t offset(std::int64_t i, std::int64_t j) const {
    check(i, extents_[0], "first index");
    check(j, extents_[1] * extents_[2], "second index");
    return static_cast<std::size_t>((i - 1) + extents_[0] * (j - 1));
  }
  std::size_t offset(std::int64_t i, std::int64_t j, std::int64_t k) const {
    check(i, extents_[0], "first index");
    check(j, extents_[1], "second index");
    check(k, extents_[2], "third index");
    return static_cast<std::size_t>((i - 1) + extents_[0] * ((j - 1) + extents_[1] * (k - 1)));
  }
  static void check(std::int64_t index, std::int64_t extent, const char* what) {
    if (index < 1 || index > extent) detail::array_index_failure(what, index, extent);
  }
  bool set_shape(int rank, std::int64_t n1, std::int64_t n2, std::int64_t n3, std::int64_t& total);
  bool allocate_rank(int rank, std::int64_t n1, std::int64_t n2, std::int64_t n3);
  bool unfilled_rank(int rank, std::int64_t n1, std::int64_t n2, std::int64_t n3, std::int64_t expected);
  std::int64_t block_size() const {
    return rank_ == 3 ? extents_[0] * extents_[1] : (rank_ == 2 ? extents_[0] : 1);
  }
  std::int64_t block_count() const { return rank_ == 0 ? 0 : extents_[rank_ - 1]; }

  // Storing a blank text on demand does not change what an element reads
  // as, so it is allowed through const access too.
  mutable std::vector<T> values_;
  T blank_{};  // the blank text of fill_blank (empty: none)
  std::int64_t extents_[3] = {0, 0, 0};
  int rank_ = 0;
  bool allocated_ = false;
};

template <class T>
bool data_array<T>::set_shape(int rank, std::int64_t n1, std::int64_t n2, std::int64_t n3, std::int64_t& total) {
  release();
  if (n1 < 0 || n2 < 0 || n3 < 0) return false;
  const std::int64_t limit = static_cast<std::int64_t>(values_.max_size());
  total = n1;
  if (n2 != 0 && total > limit / n2) return false;
  total *= n2;
  if (n3 != 0 && total > limit / n3) return false;
  total *= n3;
  extents_[0] = n1;
  extents_[1] = n2;
  extents_[2] = n3;
  rank_ = rank;
  allocated_ = true;
  return true;
}

template <class T>
bool data_array<T>::allocate_rank(int rank, std::int64_t n1, std::int64_t n2, std::int64_t n3) {
  std::int64_t total = 0;
  if (!set_shape(rank, n1, n2, n3, total)) return false;
  try {
    values_.resize(static_cast<std::size_t>(total));
  } catch (const std::bad_alloc&) {
    release();
    return false;
  } catch (const std::length_error&) {
    release();
    return false;
  }
  return true;
}

template <class T>
bool data_array<T>::unfilled_rank(int rank, std::int64_t n1, std::int64_t n2, std::int64_t n3,
                                  std::int64_t expected) {
  std::int64_t total = 0;
  if (!set_shape(rank, n1, n2, n3, total)) return false;
  const std::int64_t per = block_size();
  try {
    const std::int64_t blocks = std::min(expected, block_count());
    if (blocks > 0) values_.reserve(static_cast<std::size_t>(per * blocks));  // per * blocks <= total
  } catch (const std::bad_alloc&) {
    release();
    return false;
  } catch (const std::length_error&) {
    release();
    return false;
  }
  return true;
}

template <class T>
std::span<T> data_array<T>::block(std::int64_t k) {
  const std::int64_t per = block_size();
  check(k, block_count(), "block index");
  const std::size_t first = static_cast<std::size_t>(per * (k - 1));
  if (per > 0) in_storage(first + static_cast<std::size_t>(per) - 1);
  store_range(first, static_cast<std::size_t>(per));
  return std::span<T>(values_.data() + first, static_cast<std::size_t>(per));
}

template <class T>
std::span<const T> data_array<T>::block(std::int64_t k) const {
  const std::int64_t per = block_size();
  check(k, block_count(), "block index");
  const std::size_t first = static_cast<std::size_t>(per * (k - 1));
  if (per > 0) in_storage(first + static_cast<std::size_t>(per) - 1);
  store_range(first, static_cast<std::size_t>(per));
  return std::span<const T>(values_.data() + first, static_cast<std::size_t>(per));
}

// The arrays of the current file (n = BLOCK_NUMBER, d1, d2 = DATA_DIMENSION).
extern data_array<std::string> data_index;     // n texts of index_len
extern data_array<std::string> status;         // n texts of status_len
extern data_array<float> phase;                // n
extern data_array<std::int32_t> i_data_vector; // d1 x n   (VecTime, INT)
extern data_array<float> r_data_vector;        // d1 x n   (VecTime, FLT)
extern data_array<std::int32_t> i_data_matrix; // d1 x d2 x n (WaveForm/Spectrogram, INT)
extern data_array<float> r_data_matrix;        // d1 x d2 x n (WaveForm/Spectrogram, FLT)

// Second-file twins: never allocated, filled or read by the library.
extern data_array<std::string> data_index2;
extern data_array<std::string> status2;
extern data_array<float> phase2;
extern data_array<std::int32_t> i_data_vector2;
extern data_array<float> r_data_vector2;
extern data_array<std::int32_t> i_data_matrix2;
extern data_array<float> r_data_matrix2;

}  // namespace zsf
