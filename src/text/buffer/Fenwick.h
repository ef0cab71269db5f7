// Running sums over a sequence of values (a Fenwick tree): point update, prefix sum and search in
// O(log n). BlockSums keeps one for each count of its blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "text/buffer/Room.h"

namespace nudax {

template <typename T>
class Fenwick {
 public:
  Fenwick() = default;

  // Builds from the values (anything with size() and operator[]) in O(n); allocates nothing when
  // Reserve made room for them.
  template <typename Values>
  void Build(const Values& values) {
    tree_.assign(values.size() + 1, T{});
    for (std::size_t i = 0; i < values.size(); ++i) tree_[i + 1] = values[i];
    for (std::size_t i = 1; i < tree_.size(); ++i) {
      const std::size_t parent = i + (i & (~i + 1));
      if (parent < tree_.size()) tree_[parent] += tree_[i];
    }
    top_ = 1;
    while (top_ * 2 < tree_.size()) top_ *= 2;
  }

  void Reserve(std::size_t n) { EnsureRoom(tree_, n + 1); }

  std::size_t size() const { return tree_.empty() ? 0 : tree_.size() - 1; }
  std::size_t MemoryBytes() const { return tree_.capacity() * sizeof(T); }

  void Add(std::size_t index, T delta) {
    for (std::size_t i = index + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
  }

  // The sum of the first `count` values.
  T Prefix(std::size_t count) const {
    T sum{};
    for (std::size_t i = count; i > 0; i -= i & (~i + 1)) sum += tree_[i];
    return sum;
  }

  T Total() const { return Prefix(size()); }

  // The largest count with Prefix(count) <= target (values must be non-negative); `before`
  // receives Prefix(count).
  std::size_t CountAtMost(T target, T* before) const {
    std::size_t pos = 0;
    T sum{};
    for (std::size_t step = top_; step > 0; step /= 2) {
      const std::size_t next = pos + step;
      if (next < tree_.size() && sum + tree_[next] <= target) {
        pos = next;
        sum += tree_[next];
      }
    }
    if (before) *before = sum;
    return pos;
  }

 private:
  std::vector<T> tree_;
  std::size_t top_ = 1;
};

}  // namespace nudax
