// Arrays as the program's data uses them: index 0 present (and unused by the data),
// upper bounds set by ReDim, every access checked (fault 9 outside the bounds).
#pragma once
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

// A two-dimensional array with indexes (0..UBound(1), 0..UBound(2)).
template <class T>
class Array2 {
 public:
  Array2() = default;
  Array2(int upper1, int upper2) { ReDim(upper1, upper2); }
  void ReDim(int upper1, int upper2) {
    n1_ = upper1 < 0 ? 0 : upper1 + 1;
    n2_ = upper2 < 0 ? 0 : upper2 + 1;
    cells_.assign(static_cast<std::size_t>(n1_) * n2_, Cell{});
  }
  int UBound(int dimension = 1) const { return (dimension == 1 ? n1_ : n2_) - 1; }
  T& operator()(long i, long j) { return S::Ref(cells_[Check(i, j)]); }
  const T& operator()(long i, long j) const { return S::Ref(cells_[Check(i, j)]); }
  // Row i, elements (i, 0..UBound(2)) in order, for loops that read a whole row.
  const T* Row(long i) const { return n2_ ? &S::Ref(cells_[Check(i, 0)]) : nullptr; }
  T* Row(long i) { return n2_ ? &S::Ref(cells_[Check(i, 0)]) : nullptr; }

 private:
  std::size_t Check(long i, long j) const {
    if (i < 0 || i >= n1_) RaiseSubscript(i, n1_ - 1);
    if (j < 0 || j >= n2_) RaiseSubscript(j, n2_ - 1);
    return static_cast<std::size_t>(i) * n2_ + static_cast<std::size_t>(j);
  }
  long n1_ = 0, n2_ = 0;
  using S = detail::Storage<T>;
  using Cell = typename S::type;
  std::vector<Cell> cells_;
};

// A three-dimensional array with indexes (0..UBound(1), 0..UBound(2), 0..UBound(3)).
template <class T>
class Array3 {
 public:
  Array3() = default;
  Array3(int u1, int u2, int u3) { ReDim(u1, u2, u3); }
  void ReDim(int upper1, int upper2, int upper3) {
    n1_ = upper1 < 0 ? 0 : upper1 + 1;
    n2_ = upper2 < 0 ? 0 : upper2 + 1;
    n3_ = upper3 < 0 ? 0 : upper3 + 1;
    cells_.assign(static_cast<std::size_t>(n1_) * n2_ * n3_, Cell{});
  }
  int UBound(int dimension = 1) const { return (dimension == 1 ? n1_ : dimension == 2 ? n2_ : n3_) - 1; }
  T& operator()(long i, long j, long k) { return S::Ref(cells_[Check(i, j, k)]); }
  const T& operator()(long i, long j, long k) const { return S::Ref(cells_[Check(i, j, k)]); }
  // Elements (i, j, 0..UBound(3)) in order, for loops that read a whole row.
  const T* Row(long i, long j) const { return n3_ ? &S::Ref(cells_[Check(i, j, 0)]) : nullptr; }
  T* Row(long i, long j) { return n3_ ? &S::Ref(cells_[Check(i, j, 0)]) : nullptr; }

 private:
  std::size_t Check(long i, long j, long k) const {
    if (i < 0 || i >= n1_) RaiseSubscript(i, n1_ - 1);
    if (j < 0 || j >= n2_) RaiseSubscript(j, n2_ - 1);
    if (k < 0 || k >= n3_) RaiseSubscript(k, n3_ - 1);
    return (static_cast<std::size_t>(i) * n2_ + static_cast<std::size_t>(j)) * n3_ + static_cast<std::size_t>(k);
  }
  long n1_ = 0, n2_ = 0, n3_ = 0;
  using S = detail::Storage<T>;
  using Cell = typename S::type;
  std::vector<Cell> cells_;
};

}  // namespace platform
