// Counting the facets that the writers' number text loses or leaves open.
#include "TextMeshCheck.h"

#include "Messages.h"

#include <boost/format.hpp>
#include <algorithm>
#include <unordered_map>

namespace {

// Numbers for corner texts, one per distinct text.
class CornerNumbers
{
public:
  uint32_t of(const std::string &text) { return ids.emplace(text, uint32_t(ids.size())).first->second; }

private:
  std::unordered_map<std::string, uint32_t> ids;
};

} // namespace

std::vector<bool> damagedFacets(const std::vector<std::vector<uint32_t>> &facets)
{
  // A corner that appears twice folds the facet onto itself; for a triangle that means
  // it collapses.
  auto collapsed = [](const std::vector<uint32_t> &f) {
    std::vector<uint32_t> distinct = f;
    std::sort(distinct.begin(), distinct.end());
    return std::adjacent_find(distinct.begin(), distinct.end()) != distinct.end();
  };
  auto edge = [](uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; };

  // Merging corners keeps every edge's uses balanced, so a closed surface that merges
  // is still "closed" by that count; what breaks is that an edge is no longer used
  // exactly once each way (two bodies touching, faces folded onto each other).
  std::vector<bool> damaged(facets.size(), false);
  std::vector<uint64_t> uses;
  for (size_t k = 0; k < facets.size(); ++k) {
    const auto &f = facets[k];
    if (collapsed(f)) {
      damaged[k] = true;
      continue;
    }
    for (size_t i = 0; i < f.size(); ++i) uses.push_back(edge(f[i], f[(i + 1) % f.size()]));
  }
  std::sort(uses.begin(), uses.end());
  auto count = [&](uint64_t e) {
    const auto range = std::equal_range(uses.begin(), uses.end(), e);
    return range.second - range.first;
  };
  auto paired = [&](uint32_t a, uint32_t b) { return count(edge(a, b)) == 1 && count(edge(b, a)) == 1; };
  for (size_t k = 0; k < facets.size(); ++k) {
    if (damaged[k]) continue;
    const auto &f = facets[k];
    for (size_t i = 0; i < f.size() && !damaged[k]; ++i) damaged[k] = !paired(f[i], f[(i + 1) % f.size()]);
  }
  return damaged;
}

namespace {

// Prints "WARNING: Written with six significant digits, N facets are lost or no longer
// close the mesh." for the N facets damaged as written but not as built (asBuilt empty:
// none was), and returns N.
size_t reportMeshDamage(const std::vector<bool> &written, const std::vector<bool> &asBuilt)
{
  size_t affected = 0;
  for (size_t k = 0; k < written.size(); ++k) {
    if (written[k] && !(k < asBuilt.size() && asBuilt[k])) ++affected;
  }
  if (affected) {
    printMessage(str(boost::format("WARNING: Written with six significant digits, %d facets are lost or no longer "
                                   "close the mesh.") % affected));
  }
  return affected;
}

} // namespace

size_t reportTextMeshDamage(const std::vector<std::array<std::string, 3>> &triangles)
{
  CornerNumbers numbers;
  std::vector<std::vector<uint32_t>> facets;
  facets.reserve(triangles.size());
  for (const auto &t : triangles) facets.push_back({numbers.of(t[0]), numbers.of(t[1]), numbers.of(t[2])});
  return reportMeshDamage(damagedFacets(facets), {});
}

size_t reportIndexedMeshDamage(const std::vector<std::string> &vertexTexts,
                               const std::vector<std::vector<size_t>> &facets)
{
  CornerNumbers numbers;
  std::vector<uint32_t> numberOf;
  for (const auto &text : vertexTexts) numberOf.push_back(numbers.of(text));
  std::vector<std::vector<uint32_t>> asBuilt, asWritten;
  for (const auto &facet : facets) {
    asBuilt.emplace_back(facet.begin(), facet.end());
    asWritten.emplace_back();
    for (size_t index : facet) asWritten.back().push_back(numberOf[index]);
  }
  return reportMeshDamage(damagedFacets(asWritten), damagedFacets(asBuilt));
}
