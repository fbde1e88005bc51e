// Counting the facets that the writers' number text loses or leaves open, and telling
// damage from slivers by what the written surface still encloses.
#include "TextMeshCheck.h"

#include "CanonicalMesh.h"
#include "DisjointSets.h"
#include "Messages.h"

#include <boost/format.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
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

// The facet as a reader sees it: corners that follow one another and read alike are
// one (a polygon keeps its shape when one of its edges shrinks to nothing). Empty when
// what is left folds onto itself or is no facet: a triangle that lost a corner.
std::vector<uint32_t> asRead(const std::vector<uint32_t> &f)
{
  std::vector<uint32_t> corners;
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i] != f[(i + 1) % f.size()]) corners.push_back(f[i]);
  }
  std::vector<uint32_t> distinct = corners;
  std::sort(distinct.begin(), distinct.end());
  if (corners.size() < 3 || std::adjacent_find(distinct.begin(), distinct.end()) != distinct.end()) return {};
  return corners;
}

// A vertex text read back as a reader reads it; NaN for what is not three numbers.
Vec3 readBack(const std::string &text)
{
  Vec3 v;
  const char *p = text.data(), *end = text.data() + text.size();
  for (int i = 0; i < 3; ++i) {
    while (p < end && *p == ' ') ++p;
    double value;
    const auto result = std::from_chars(p, end, value);
    if (result.ec != std::errc()) return Vec3(NAN, NAN, NAN);
    v[i] = value;
    p = result.ptr;
  }
  return v;
}

// Six times the signed volume of a facet's fan against the origin, taken about the
// facet's first corner so that far from the origin the terms stay small.
double facetVolume6(const std::vector<Vec3> &points, const std::vector<size_t> &facet, const Vec3 &origin)
{
  double sum = 0;
  const Vec3 a = points[facet[0]] - origin;
  for (size_t i = 1; i + 1 < facet.size(); ++i) {
    sum += a.dot((points[facet[i]] - origin).cross(points[facet[i + 1]] - origin));
  }
  return sum;
}

// Whether a body closed as built keeps its volume as written, to within what the text's
// rounding of a surface that keeps its shape can move (a thousandth of it). Bodies are
// the facets joined by shared vertices; those with a facet open as built are left out.
bool bodiesKeepTheirVolume(const std::vector<Vec3> &built, const std::vector<Vec3> &written,
                           const std::vector<std::vector<size_t>> &facets, const std::vector<bool> &collapsed,
                           const std::vector<bool> &openAsBuilt)
{
  DisjointSets sets(built.size());
  for (const auto &f : facets) {
    for (size_t i = 1; i < f.size(); ++i) sets.join(f[0], f[i]);
  }
  struct Body
  {
    double builtVolume = 0, writtenVolume = 0;
    bool open = false;
  };
  std::map<size_t, Body> bodies;
  for (size_t k = 0; k < facets.size(); ++k) {
    const auto &f = facets[k];
    if (f.empty()) continue;
    const size_t root = sets.find(f[0]);
    Body &body = bodies[root];
    // Each body about one of its own corners, so that its volume is not lost in the
    // rounding of large coordinates.
    const Vec3 &origin = built[root];
    body.open = body.open || openAsBuilt[k];
    body.builtVolume += facetVolume6(built, f, origin);
    if (!collapsed[k]) body.writtenVolume += facetVolume6(written, f, origin);
  }
  for (const auto &entry : bodies) {
    const Body &body = entry.second;
    if (body.open) continue;
    const double change = std::abs(body.writtenVolume - body.builtVolume);
    if (!(change <= 1e-3 * std::abs(body.builtVolume))) return false;
  }
  return true;
}

} // namespace

std::vector<bool> damagedFacets(const std::vector<std::vector<uint32_t>> &facets)
{
  auto edge = [](uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; };

  // Merging corners keeps every edge's uses balanced, so a closed surface that merges
  // is still "closed" by that count; what breaks is that an edge is no longer used
  // exactly once each way (two bodies touching, faces folded onto each other).
  std::vector<bool> damaged(facets.size(), false);
  std::vector<std::vector<uint32_t>> read(facets.size());
  std::vector<uint64_t> uses;
  for (size_t k = 0; k < facets.size(); ++k) {
    read[k] = asRead(facets[k]);
    const auto &f = read[k];
    if (f.empty()) {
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
    const auto &f = read[k];
    for (size_t i = 0; i < f.size() && !damaged[k]; ++i) damaged[k] = !paired(f[i], f[(i + 1) % f.size()]);
  }
  return damaged;
}

size_t reportIndexedMeshDamage(const std::vector<Vec3> &vertices, const std::vector<std::string> &vertexTexts,
                               const std::vector<std::vector<size_t>> &facets)
{
  CornerNumbers numbers;
  std::vector<uint32_t> numberOf;
  for (const auto &text : vertexTexts) numberOf.push_back(numbers.of(text));
  std::vector<std::vector<uint32_t>> asBuilt, asWritten;
  std::vector<bool> collapsed;
  for (const auto &facet : facets) {
    asBuilt.emplace_back(facet.begin(), facet.end());
    asWritten.emplace_back();
    for (size_t index : facet) asWritten.back().push_back(numberOf[index]);
    collapsed.push_back(asRead(asWritten.back()).empty());
  }
  const auto written = damagedFacets(asWritten), built = damagedFacets(asBuilt);
  size_t affected = 0;
  bool opened = false; // a facet that survives the text has an edge it no longer pairs
  for (size_t k = 0; k < facets.size(); ++k) {
    if (!written[k] || built[k]) continue;
    ++affected;
    opened = opened || !collapsed[k];
  }
  if (!affected) return 0;
  if (!opened) {
    std::vector<Vec3> read;
    for (const auto &text : vertexTexts) read.push_back(readBack(text));
    if (bodiesKeepTheirVolume(vertices, read, facets, collapsed, built)) return 0;
  }
  printMessage(str(boost::format("WARNING: Written with six significant digits, %d facets are lost or no longer "
                                 "close the mesh.") %
                   affected));
  return affected;
}

size_t reportTriangleMeshDamage(const std::vector<std::array<Vec3, 3>> &corners,
                                const std::vector<std::array<std::string, 3>> &texts)
{
  std::vector<Vec3> vertices;
  std::vector<std::string> vertexTexts;
  std::vector<std::vector<size_t>> facets;
  std::map<Vec3, size_t, CanonicalMesh::CoordinateLess> index;
  for (size_t k = 0; k < corners.size(); ++k) {
    facets.emplace_back();
    for (int i = 0; i < 3; ++i) {
      const auto found = index.emplace(corners[k][i], vertices.size());
      if (found.second) {
        vertices.push_back(corners[k][i]);
        vertexTexts.push_back(texts[k][i]);
      }
      facets.back().push_back(found.first->second);
    }
  }
  return reportIndexedMeshDamage(vertices, vertexTexts, facets);
}
