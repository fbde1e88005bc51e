// The one order in which every 3D writer lays out its final mesh, so that the same
// model gives the same bytes on every run, whatever order the Booleans (and the
// memory addresses their containers follow) left the vertices and facets in.
//
// Header only and free of CGAL: the vertex type and its comparison come from the
// caller. Exact meshes use CanonicalMeshExact.h's ExactPointLess (sources of this
// folder only); meshes of doubles CoordinateLess below.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

namespace CanonicalMesh {

using Facet = std::vector<size_t>;

// A total order of doubles that tells -0 from 0 and places NaNs at the ends, so that
// corners that merely compare equal are never taken for one another (their text may
// differ).
inline int64_t orderKey(double value)
{
  int64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits < 0 ? int64_t(~uint64_t(bits) | (uint64_t(1) << 63)) : bits;
}

// x first, then y, then z, for points of doubles with operator[] (Vec3).
struct CoordinateLess
{
  template <typename Point>
  bool operator()(const Point &a, const Point &b) const
  {
    for (int i = 0; i < 3; ++i) {
      const int64_t ka = orderKey(a[i]), kb = orderKey(b[i]);
      if (ka != kb) return ka < kb;
    }
    return false;
  }
};

// Sorts the vertices by `less` (lexicographic on exact coordinates) and renumbers the
// facets to match; turns each facet to begin at its smallest vertex, keeping the cyclic
// order and so the orientation; then sorts the facets by their vertex sequences, which
// orders them by the coordinates of their corners. Vertices that compare equal keep
// their relative order (a valid closed mesh has none).
template <typename Point, typename Less>
void order(std::vector<Point> &vertices, std::vector<Facet> &facets, Less less)
{
  std::vector<size_t> byPosition(vertices.size());
  std::iota(byPosition.begin(), byPosition.end(), size_t(0));
  std::stable_sort(byPosition.begin(), byPosition.end(),
                   [&](size_t a, size_t b) { return less(vertices[a], vertices[b]); });

  std::vector<size_t> newIndex(vertices.size());
  std::vector<Point> sorted;
  sorted.reserve(vertices.size());
  for (size_t i = 0; i < byPosition.size(); ++i) {
    newIndex[byPosition[i]] = i;
    sorted.push_back(vertices[byPosition[i]]);
  }
  vertices.swap(sorted);

  for (auto &facet : facets) {
    for (auto &index : facet) index = newIndex[index];
    std::rotate(facet.begin(), std::min_element(facet.begin(), facet.end()), facet.end());
  }
  std::sort(facets.begin(), facets.end());
}

} // namespace CanonicalMesh
