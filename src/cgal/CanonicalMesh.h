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
  template <typename Point> bool operator()(const Point &a, const Point &b) const
  {
    for (int i = 0; i < 3; ++i) {
      const int64_t ka = orderKey(a[i]), kb = orderKey(b[i]);
      if (ka != kb) return ka < kb;
    }
    return false;
  }
};

namespace detail {

// What tells apart vertices at the same point (two sheets touching at a vertex): the
// facets around the vertex, each as its other corners' positions from the vertex on,
// sorted. Exact only where none of those corners is itself such a vertex.
inline std::vector<std::vector<size_t>> surroundings(size_t vertex, const std::vector<Facet> &facets,
                                                     const std::vector<std::vector<size_t>> &facetsAt,
                                                     const std::vector<size_t> &newIndex)
{
  std::vector<std::vector<size_t>> result;
  for (size_t f : facetsAt[vertex]) {
    const Facet &facet = facets[f];
    const size_t at = size_t(std::find(facet.begin(), facet.end(), vertex) - facet.begin());
    std::vector<size_t> others;
    for (size_t k = 1; k < facet.size(); ++k) others.push_back(newIndex[facet[(at + k) % facet.size()]]);
    result.push_back(others);
  }
  std::sort(result.begin(), result.end());
  return result;
}

} // namespace detail

// Sorts the vertices by `less` (lexicographic on exact coordinates) and renumbers the
// facets to match; turns each facet to begin at its smallest vertex, keeping the cyclic
// order and so the orientation; then sorts the facets by their vertex sequences, which
// orders them by the coordinates of their corners. Vertices at the same point are
// ordered by the facets around them.
template <typename Point, typename Less> void order(std::vector<Point> &vertices, std::vector<Facet> &facets, Less less)
{
  std::vector<size_t> byPosition(vertices.size());
  std::iota(byPosition.begin(), byPosition.end(), size_t(0));
  std::stable_sort(byPosition.begin(), byPosition.end(),
                   [&](size_t a, size_t b) { return less(vertices[a], vertices[b]); });

  std::vector<size_t> newIndex(vertices.size());
  for (size_t i = 0; i < byPosition.size(); ++i) newIndex[byPosition[i]] = i;
  std::vector<std::vector<size_t>> facetsAt;
  for (size_t i = 0; i + 1 < byPosition.size(); ++i) {
    size_t end = i + 1;
    while (end < byPosition.size() && !less(vertices[byPosition[i]], vertices[byPosition[end]])) ++end;
    if (end - i < 2) continue;
    if (facetsAt.empty()) {
      facetsAt.resize(vertices.size());
      for (size_t f = 0; f < facets.size(); ++f) {
        for (size_t v : facets[f]) facetsAt[v].push_back(f);
      }
    }
    std::vector<std::pair<std::vector<std::vector<size_t>>, size_t>> tied;
    for (size_t k = i; k < end; ++k) {
      tied.emplace_back(detail::surroundings(byPosition[k], facets, facetsAt, newIndex), byPosition[k]);
    }
    std::stable_sort(tied.begin(), tied.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (size_t k = i; k < end; ++k) byPosition[k] = tied[k - i].second;
    i = end - 1;
  }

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
