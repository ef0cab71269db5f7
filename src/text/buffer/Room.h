// Room made before an edit, so that putting the edit in cannot fail for want of memory.
#pragma once

#include <algorithm>
#include <cstddef>

namespace nudax {

// Room for n elements in v, grown by doubling so that edit after edit costs amortised O(1).
template <typename V>
void EnsureRoom(V& v, std::size_t n) {
  if (v.capacity() < n) v.reserve(std::max(n, 2 * v.capacity()));
}

}  // namespace nudax
