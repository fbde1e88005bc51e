// Telling the damage the six-digit text does to a mesh from slivers it merely drops.
#include "TextMeshCheck.h"

#include "NumberFormat.h"

#include "CollectedMessages.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

const std::string warning2 =
    "WARNING: Written with six significant digits, 2 facets are lost or no longer close the mesh.";

std::string textOf(const Vec3 &v)
{
  return formatGeneralNumber(v.x()) + " " + formatGeneralNumber(v.y()) + " " + formatGeneralNumber(v.z());
}

// A tetrahedron at (1000, 1000, 1000) whose edge from a to b is split at e, a
// ten-thousandth from a: at six digits e reads as a. Corners a b c d e are 0 to 4.
const std::vector<Vec3> splitTetrahedron{
    {1000, 1000, 1000}, {1001, 1000, 1000}, {1000, 1001, 1000}, {1000, 1000, 1001}, {1000.0001, 1000, 1000}};
const std::vector<std::vector<size_t>> splitFaces{{0, 2, 4}, {4, 2, 1}, {0, 4, 3}, {4, 1, 3}, {1, 2, 3}, {2, 0, 3}};

TEST(TextMeshCheck, SlidingCornersCountOnlyWhenTheFileIsDamaged)
{
  struct Case
  {
    const char *what;
    std::vector<std::pair<size_t, std::string>> texts; // corners written otherwise than at six digits
    size_t reported;
  };
  const std::string a = "1000 1000 1000";
  const Case cases[] = {
      {"every corner apart", {{4, "1000.0001 1000 1000"}}, 0},
      // e reads as a: two slivers collapse, and what is left is the tetrahedron, closed.
      {"a sliver collapses out of a closed body", {}, 0},
      // d reads as a too: every edge is still used once each way, but no volume is left.
      {"the body folds flat", {{3, a}}, 4},
      // d reads as a, e apart: the same fold, with two faces lost.
      {"the body folds flat without slivers", {{3, a}, {4, "1000.0001 1000 1000"}}, 2},
  };
  for (const auto &c : cases) {
    std::vector<std::string> texts;
    for (const auto &v : splitTetrahedron) texts.push_back(textOf(v));
    for (const auto &[corner, text] : c.texts) texts[corner] = text;
    CollectedMessages messages;
    EXPECT_EQ(reportIndexedMeshDamage(splitTetrahedron, texts, splitFaces), c.reported) << c.what;
    const std::string warning = "WARNING: Written with six significant digits, " + std::to_string(c.reported) +
                                " facets are lost or no longer close the mesh.";
    EXPECT_EQ(messages.lines, c.reported ? std::vector<std::string>{warning} : std::vector<std::string>{}) << c.what;
  }
}

TEST(TextMeshCheck, MergedCornersThatJoinTwoBodiesCount)
{
  // A second tetrahedron below the first whose corners 4 and 5 read as the first's 0
  // and 1: edge 0-1 is then used twice each way, by two triangles of each body.
  const std::vector<Vec3> vertices{{1000, 1000, 1000}, {1001, 1000, 1000},      {1000, 1001, 1000},
                                   {1000, 1000, 1001}, {1000.0001, 1000, 1000}, {1001.0001, 1000, 1000},
                                   {1000, 999, 1000},  {1000, 1000, 999}};
  const std::vector<std::vector<size_t>> faces{{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {2, 0, 3},
                                               {4, 5, 6}, {4, 7, 5}, {5, 7, 6}, {6, 7, 4}};
  std::vector<std::string> texts;
  for (const auto &v : vertices) texts.push_back(textOf(v));
  CollectedMessages messages;
  EXPECT_EQ(reportIndexedMeshDamage(vertices, texts, faces), 4u);
  EXPECT_EQ(messages.lines.size(), 1u);
}

TEST(TextMeshCheck, OnlyTheDamageTheTextAddsIsReported)
{
  // A lone triangle, open as built, beside a tetrahedron that folds flat at six digits
  // (corner 3 reads as corner 0): only the tetrahedron's two collapsed faces count.
  std::vector<Vec3> vertices{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 0, 0}, {6, 0, 0}, {5, 1, 0}};
  const std::vector<std::vector<size_t>> mesh{{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {2, 0, 3}, {4, 5, 6}};
  std::vector<std::string> texts;
  for (const auto &v : vertices) texts.push_back(textOf(v));
  CollectedMessages messages;
  EXPECT_EQ(reportIndexedMeshDamage(vertices, texts, mesh), 0u);
  EXPECT_TRUE(messages.lines.empty());
  texts[3] = texts[0];
  EXPECT_EQ(reportIndexedMeshDamage(vertices, texts, mesh), 2u);
  EXPECT_EQ(messages.lines, std::vector<std::string>{warning2});
}

TEST(TextMeshCheck, TrianglesByTheirCorners)
{
  // The split tetrahedron as the STL writer hands it over: corners and their texts.
  for (bool flat : {false, true}) {
    std::vector<Vec3> vertices = splitTetrahedron;
    if (flat) vertices[3] = Vec3(1000, 1000, 1000.001); // d reads as a: the body folds flat
    std::vector<std::array<Vec3, 3>> corners;
    std::vector<std::array<std::string, 3>> texts;
    for (const auto &f : splitFaces) {
      corners.push_back({vertices[f[0]], vertices[f[1]], vertices[f[2]]});
      texts.push_back({textOf(vertices[f[0]]), textOf(vertices[f[1]]), textOf(vertices[f[2]])});
    }
    CollectedMessages messages;
    EXPECT_EQ(reportTriangleMeshDamage(corners, texts), flat ? 4u : 0u) << flat;
  }
}

TEST(TextMeshCheck, PolygonFacets)
{
  // A cube of quads, corners 0-7 (bit 0 x, bit 1 y, bit 2 z), faces outward.
  const std::vector<std::vector<uint32_t>> cube{{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                                {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  auto count = [](const std::vector<std::vector<uint32_t>> &facets) {
    const auto damaged = damagedFacets(facets);
    return size_t(std::count(damaged.begin(), damaged.end(), true));
  };
  EXPECT_EQ(count(cube), 0u);
  // Corners 1 and 3 read alike, an edge shrinks to nothing: the faces z = 0 and x = 1
  // become triangles and the surface still closes.
  auto merged = [&](uint32_t from, uint32_t to) {
    auto facets = cube;
    for (auto &f : facets) std::replace(f.begin(), f.end(), from, to);
    return facets;
  };
  EXPECT_EQ(count(merged(3, 1)), 0u);
  // Corners 1 and 2 read alike, across the face z = 0: that face folds onto itself, and
  // the others still close.
  EXPECT_EQ(count(merged(2, 1)), 1u);
  // Every edge of this quad pairs with another of its own, but it folds onto itself.
  EXPECT_EQ(count({{0, 1, 0, 2}}), 1u);
}

} // namespace
