// Elements joined into sets (union-find): which of many parts belong together, as
// glyphs whose boxes meet, operands that overlap or facets that share corners.
#pragma once

#include <cstddef>
#include <numeric>
#include <vector>

class DisjointSets
{
public:
  explicit DisjointSets(size_t count) : parent(count) { std::iota(parent.begin(), parent.end(), size_t(0)); }

  // The set's representative: the smallest element joined into it.
  size_t find(size_t i)
  {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  }
  void join(size_t a, size_t b)
  {
    a = find(a);
    b = find(b);
    if (a < b) parent[b] = a;
    else parent[a] = b;
  }

private:
  std::vector<size_t> parent;
};
