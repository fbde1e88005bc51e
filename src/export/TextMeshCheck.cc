// Counting the facets that the writers' number text loses or leaves open.
#include "TextMeshCheck.h"

#include "Messages.h"

#include <boost/format.hpp>
#include <algorithm>
#include <cstdint>
#include <unordered_map>

size_t reportTextMeshDamage(const std::vector<std::array<std::string, 3>> &triangles)
{
  // Corners as numbers, one per distinct text, so that edges compare as integers.
  std::unordered_map<std::string, uint32_t> ids;
  ids.reserve(triangles.size());
  std::vector<std::array<uint32_t, 3>> corners;
  corners.reserve(triangles.size());
  for (const auto &t : triangles) {
    std::array<uint32_t, 3> c;
    for (int i = 0; i < 3; ++i) c[i] = ids.emplace(t[i], uint32_t(ids.size())).first->second;
    corners.push_back(c);
  }
  auto collapsed = [](const std::array<uint32_t, 3> &t) { return t[0] == t[1] || t[1] == t[2] || t[0] == t[2]; };
  auto edge = [](uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; };

  // Merging corners keeps every edge's uses balanced, so a closed surface that merges
  // is still "closed" by that count; what breaks is that an edge is no longer used
  // exactly once each way (two bodies touching, faces folded onto each other).
  size_t affected = 0;
  std::vector<uint64_t> uses;
  uses.reserve(3 * corners.size());
  for (const auto &t : corners) {
    if (collapsed(t)) {
      ++affected;
      continue;
    }
    for (int i = 0; i < 3; ++i) uses.push_back(edge(t[i], t[(i + 1) % 3]));
  }
  std::sort(uses.begin(), uses.end());
  auto count = [&](uint64_t e) {
    const auto range = std::equal_range(uses.begin(), uses.end(), e);
    return range.second - range.first;
  };
  auto paired = [&](uint32_t a, uint32_t b) { return count(edge(a, b)) == 1 && count(edge(b, a)) == 1; };
  for (const auto &t : corners) {
    if (collapsed(t)) continue;
    if (!paired(t[0], t[1]) || !paired(t[1], t[2]) || !paired(t[2], t[0])) ++affected;
  }
  if (affected) {
    printMessage(str(boost::format("WARNING: Written with six significant digits, %d facets are lost or no longer "
                                   "close the mesh.") % affected));
  }
  return affected;
}
