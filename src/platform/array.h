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

// A two-dimensional array with indexes (0..UBound(1), 0..UBound(2)). Each row holds only the
// elements up to the highest one written so far; an element never written reads as the default
// value. So memory follows what the data use (a few large tableaux among many small ones), not
// the bounds.
template <class T>
class Array2 {
 public:
  Array2() = default;
  Array2(int upper1, int upper2) { ReDim(upper1, upper2); }
  void ReDim(int upper1, int upper2) {
    n1_ = upper1 < 0 ? 0 : upper1 + 1;
    n2_ = upper2 < 0 ? 0 : upper2 + 1;
    rows_.assign(static_cast<std::size_t>(n1_), {});
  }
  int UBound(int dimension = 1) const { return (dimension == 1 ? n1_ : n2_) - 1; }
  T& operator()(long i, long j) {
    Check(i, j);
    std::vector<Cell>& row = rows_[static_cast<std::size_t>(i)];
    if (static_cast<std::size_t>(j) >= row.size()) Grow(row, static_cast<std::size_t>(j) + 1);
    return S::Ref(row[static_cast<std::size_t>(j)]);
  }
  const T& operator()(long i, long j) const {
    Check(i, j);
    const std::vector<Cell>& row = rows_[static_cast<std::size_t>(i)];
    return static_cast<std::size_t>(j) < row.size() ? S::Ref(row[static_cast<std::size_t>(j)]) : S::Ref(Empty());
  }

 private:
  void Check(long i, long j) const {
    if (i < 0 || i >= n1_) RaiseSubscript(i, n1_ - 1);
    if (j < 0 || j >= n2_) RaiseSubscript(j, n2_ - 1);
  }
  using S = detail::Storage<T>;
  using Cell = typename S::type;
  static const Cell& Empty() {
    static const Cell empty{};
    return empty;
  }
  // Room for at least `size` elements, 16 at first and doubling as a row grows, never past the bound.
  void Grow(std::vector<Cell>& row, std::size_t size) {
    if (size > row.capacity())
      row.reserve(std::min(std::max({size, row.capacity() * 2, std::size_t{16}}), static_cast<std::size_t>(n2_)));
    row.resize(size);
  }
  long n1_ = 0, n2_ = 0;
  std::vector<std::vector<Cell>> rows_;
};

// A three-dimensional array with indexes (0..UBound(1), 0..UBound(2), 0..UBound(3)). Stored as
// Array2 is: for each i only the (i, j) up to the highest j written, each (i, j) with all its k.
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
    rows_.assign(static_cast<std::size_t>(n1_), {});
    empty_.assign(static_cast<std::size_t>(n3_), Cell{});
  }
  int UBound(int dimension = 1) const { return (dimension == 1 ? n1_ : dimension == 2 ? n2_ : n3_) - 1; }
  T& operator()(long i, long j, long k) {
    Check(i, j, k);
    return S::Ref(Cells(i, j)[k]);
  }
  const T& operator()(long i, long j, long k) const {
    Check(i, j, k);
    return S::Ref(Cells(i, j)[k]);
  }
  // Elements (i, j, 0..UBound(3)) in order, for loops that read a whole row.
  const T* Row(long i, long j) const { return n3_ ? &S::Ref(Cells(i, j)[0]) : nullptr; }
  T* Row(long i, long j) { return n3_ ? &S::Ref(Cells(i, j)[0]) : nullptr; }

 private:
  void Check(long i, long j, long k) const {
    if (i < 0 || i >= n1_) RaiseSubscript(i, n1_ - 1);
    if (j < 0 || j >= n2_) RaiseSubscript(j, n2_ - 1);
    if (k < 0 || k >= n3_) RaiseSubscript(k, n3_ - 1);
  }
  const Cell* Cells(long i, long j) const {
    if (i < 0 || i >= n1_) RaiseSubscript(i, n1_ - 1);
    if (j < 0 || j >= n2_) RaiseSubscript(j, n2_ - 1);
    const std::vector<Cell>& row = rows_[static_cast<std::size_t>(i)];
    const std::size_t at = static_cast<std::size_t>(j) * n3_;
    return at < row.size() ? &row[at] : empty_.data();
  }
  Cell* Cells(long i, long j) {
    if (i < 0 || i >= n1_) RaiseSubscript(i, n1_ - 1);
    if (j < 0 || j >= n2_) RaiseSubscript(j, n2_ - 1);
    std::vector<Cell>& row = rows_[static_cast<std::size_t>(i)];
    const std::size_t at = static_cast<std::size_t>(j) * n3_;
    if (at >= row.size()) {
      const std::size_t size = at + n3_, bound = static_cast<std::size_t>(n2_) * n3_;
      if (size > row.capacity())
        row.reserve(std::min(std::max({size, row.capacity() * 2, static_cast<std::size_t>(8 * n3_)}), bound));
      row.resize(size);
    }
    return &row[at];
  }
  long n1_ = 0, n2_ = 0, n3_ = 0;
  std::vector<std::vector<Cell>> rows_;
  std::vector<Cell> empty_;  // what an (i, j) never written reads as
};

}  // namespace platform
