// Arrays as the program's data uses them: index 0 present (and unused by the data),
// upper bounds set by ReDim, every access checked (fault 9 outside the bounds).
#pragma once
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/fault.h"

namespace platform {

[[noreturn]] void RaiseSubscript(long index, long upper);

namespace detail {
// std::vector<bool> hands out no bool&; Boolean arrays keep each element in a cell of its own.
struct BoolCell {
  bool value = false;
};
template <class T>
struct Storage {
  using type = T;
  static T& Ref(T& cell) { return cell; }
  static const T& Ref(const T& cell) { return cell; }
};
template <>
struct Storage<bool> {
  using type = BoolCell;
  static bool& Ref(BoolCell& cell) { return cell.value; }
  static const bool& Ref(const BoolCell& cell) { return cell.value; }
};
}  // namespace detail

// A one-dimensional array with indexes 0..UBound().
template <class T>
class Array1 {
 public:
  Array1() = default;
  explicit Array1(int upper) { ReDim(upper); }
  // Re-creates the array with indexes 0..upper, every element at its default value.
  void ReDim(int upper) {
    cells_.assign(upper < 0 ? 0 : static_cast<std::size_t>(upper) + 1, Cell{});
  }
  // Keeps the contents that still fit.
  void ReDimPreserve(int upper) { cells_.resize(upper < 0 ? 0 : static_cast<std::size_t>(upper) + 1); }
  int UBound() const { return static_cast<int>(cells_.size()) - 1; }
  T& operator()(long i) { return S::Ref(cells_[Check(i)]); }
  const T& operator()(long i) const { return S::Ref(cells_[Check(i)]); }
  T& operator[](long i) { return (*this)(i); }
  const T& operator[](long i) const { return (*this)(i); }

 private:
  std::size_t Check(long i) const {
    if (i < 0 || i >= static_cast<long>(cells_.size())) RaiseSubscript(i, UBound());
    return static_cast<std::size_t>(i);
  }
  using S = detail::Storage<T>;
  using Cell = typename S::type;
  std::vector<Cell> cells_;
};

namespace detail {
// Arrays up to this size are stored whole, as the bounds say: the fastest to reach. Larger ones
// store each row only as far as it is written, so memory follows what the data use (one large
// tableau among many small ones), not the bounds.
inline constexpr std::size_t kWholeArrayBytes = std::size_t{16} << 20;
}  // namespace detail

// A two-dimensional array with indexes (0..UBound(1), 0..UBound(2)). An element never written
// reads as the default value.
template <class T>
class Array2 {
  using S = detail::Storage<T>;
  using Cell = typename S::type;

 public:
  Array2() = default;
  Array2(int upper1, int upper2) { ReDim(upper1, upper2); }
  void ReDim(int upper1, int upper2) {
    n1_ = upper1 < 0 ? 0 : upper1 + 1;
    n2_ = upper2 < 0 ? 0 : upper2 + 1;
    const std::size_t size = static_cast<std::size_t>(n1_) * static_cast<std::size_t>(n2_);
    whole_ = size <= detail::kWholeArrayBytes / sizeof(Cell);
    cells_.clear();
    rows_.clear();
    if (whole_) cells_.assign(size, Cell{});
    else rows_.assign(static_cast<std::size_t>(n1_), {});
  }
  int UBound(int dimension = 1) const { return (dimension == 1 ? n1_ : n2_) - 1; }
  T& operator()(long i, long j) {
    Check(i, j);
    if (whole_) [[likely]]
      return S::Ref(cells_[static_cast<std::size_t>(i) * n2_ + static_cast<std::size_t>(j)]);
    return S::Ref(RowCell(i, j));
  }
  const T& operator()(long i, long j) const {
    Check(i, j);
    if (whole_) [[likely]]
      return S::Ref(cells_[static_cast<std::size_t>(i) * n2_ + static_cast<std::size_t>(j)]);
    return S::Ref(RowCell(i, j));
  }

 private:
  void Check(long i, long j) const {
    if (i < 0 || i >= n1_) RaiseSubscript(i, n1_ - 1);
    if (j < 0 || j >= n2_) RaiseSubscript(j, n2_ - 1);
  }
  static const Cell& Empty() {
    static const Cell empty{};
    return empty;
  }
  // Stored row by row: out of the loops that reach arrays stored whole. A row grows in blocks
  // that never move (the row's list of blocks moves them, never copies), so a reference to an
  // element stays good while its row grows: `A(i, 5) = A(i, 4)` may grow the row in between.
  static constexpr std::size_t kBlock = 16;
  [[gnu::noinline]] Cell& RowCell(long i, long j) {
    std::vector<std::vector<Cell>>& row = rows_[static_cast<std::size_t>(i)];
    const std::size_t block = static_cast<std::size_t>(j) / kBlock;
    while (block >= row.size()) row.emplace_back(kBlock);
    return row[block][static_cast<std::size_t>(j) % kBlock];
  }
  [[gnu::noinline]] const Cell& RowCell(long i, long j) const {
    const std::vector<std::vector<Cell>>& row = rows_[static_cast<std::size_t>(i)];
    const std::size_t block = static_cast<std::size_t>(j) / kBlock;
    return block < row.size() ? row[block][static_cast<std::size_t>(j) % kBlock] : Empty();
  }
  long n1_ = 0, n2_ = 0;
  long whole_ = 1;  // a number, not a bool: writes of Boolean elements cannot touch it
  std::vector<Cell> cells_;                            // stored whole
  std::vector<std::vector<std::vector<Cell>>> rows_;  // else row by row, in blocks
};

// A three-dimensional array with indexes (0..UBound(1), 0..UBound(2), 0..UBound(3)). A large one
// is stored as a large Array2 is: for each i only the (i, j) up to the highest j written, each
// (i, j) with all its k.
template <class T>
class Array3 {
  using S = detail::Storage<T>;
  using Cell = typename S::type;

 public:
  Array3() = default;
  Array3(int u1, int u2, int u3) { ReDim(u1, u2, u3); }
  void ReDim(int upper1, int upper2, int upper3) {
    n1_ = upper1 < 0 ? 0 : upper1 + 1;
    n2_ = upper2 < 0 ? 0 : upper2 + 1;
    n3_ = upper3 < 0 ? 0 : upper3 + 1;
    const double size = static_cast<double>(n1_) * static_cast<double>(n2_) * static_cast<double>(n3_);
    whole_ = size <= static_cast<double>(detail::kWholeArrayBytes / sizeof(Cell));
    cells_.clear();
    rows_.clear();
    if (whole_) cells_.assign(static_cast<std::size_t>(size), Cell{});
    else rows_.assign(static_cast<std::size_t>(n1_), {});
    empty_.assign(static_cast<std::size_t>(n3_), Cell{});
  }
  int UBound(int dimension = 1) const { return (dimension == 1 ? n1_ : dimension == 2 ? n2_ : n3_) - 1; }
  T& operator()(long i, long j, long k) {
    Check(i, j, k);
    if (whole_) [[likely]]
      return S::Ref(cells_[Whole(i, j) + static_cast<std::size_t>(k)]);
    return S::Ref(RowCell(i, j, k));
  }
  const T& operator()(long i, long j, long k) const {
    Check(i, j, k);
    if (whole_) [[likely]]
      return S::Ref(cells_[Whole(i, j) + static_cast<std::size_t>(k)]);
    return S::Ref(RowCell(i, j, k));
  }
  // Elements (i, j, 0..UBound(3)) in order, for loops that read a whole row.
  const T* Row(long i, long j) const { return n3_ ? &(*this)(i, j, 0) : nullptr; }
  T* Row(long i, long j) { return n3_ ? &(*this)(i, j, 0) : nullptr; }

 private:
  void Check(long i, long j, long k) const {
    if (i < 0 || i >= n1_) RaiseSubscript(i, n1_ - 1);
    if (j < 0 || j >= n2_) RaiseSubscript(j, n2_ - 1);
    if (k < 0 || k >= n3_) RaiseSubscript(k, n3_ - 1);
  }
  std::size_t Whole(long i, long j) const {
    return (static_cast<std::size_t>(i) * n2_ + static_cast<std::size_t>(j)) * n3_;
  }
  // Stored row by row: out of the loops that reach arrays stored whole. Each (i, j) holds its k
  // in a block of its own that never moves, so a reference or a Row() pointer stays good while
  // i's row grows.
  [[gnu::noinline]] Cell& RowCell(long i, long j, long k) {
    std::vector<std::vector<Cell>>& row = rows_[static_cast<std::size_t>(i)];
    if (static_cast<std::size_t>(j) >= row.size()) {
      if (row.capacity() == 0) row.reserve(8);
      while (static_cast<std::size_t>(j) >= row.size()) row.emplace_back(static_cast<std::size_t>(n3_));
    }
    return row[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)];
  }
  [[gnu::noinline]] const Cell& RowCell(long i, long j, long k) const {
    const std::vector<std::vector<Cell>>& row = rows_[static_cast<std::size_t>(i)];
    return static_cast<std::size_t>(j) < row.size() ? row[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)]
                                                     : empty_[static_cast<std::size_t>(k)];
  }
  long n1_ = 0, n2_ = 0, n3_ = 0;
  long whole_ = 1;  // a number, not a bool: writes of Boolean elements cannot touch it
  std::vector<Cell> cells_;                            // stored whole
  std::vector<std::vector<std::vector<Cell>>> rows_;  // else row by row, each (i, j) a block
  std::vector<Cell> empty_;                           // what an (i, j) never written reads as
};

}  // namespace platform
