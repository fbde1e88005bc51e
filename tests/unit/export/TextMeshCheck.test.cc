// Counting the facets the six-digit text loses or leaves open.
#include "TextMeshCheck.h"

#include "../geometry/TestMessages.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Triangles = std::vector<std::array<std::string, 3>>;

// A closed tetrahedron, corners named by their text.
const Triangles tetrahedron{{"a", "c", "b"}, {"a", "b", "d"}, {"b", "c", "d"}, {"c", "a", "d"}};

TEST(TextMeshCheck, ClosedMeshIsNotReported)
{
  CollectedMessages messages;
  EXPECT_EQ(reportTextMeshDamage(tetrahedron), 0u);
  EXPECT_TRUE(messages.lines.empty());
}

TEST(TextMeshCheck, CollapsedTrianglesCount)
{
  Triangles mesh = tetrahedron;
  mesh.push_back({"a", "a", "b"});
  mesh.push_back({"c", "d", "c"});
  CollectedMessages messages;
  EXPECT_EQ(reportTextMeshDamage(mesh), 2u);
  EXPECT_EQ(messages.lines,
            std::vector<std::string>{
              "WARNING: Written with six significant digits, 2 facets are lost or no longer close the mesh."});
}

TEST(TextMeshCheck, MergedCornersThatJoinTwoBodiesCount)
{
  // A second tetrahedron whose corners e and f read as a and b: edge a-b is then used
  // twice each way, by two triangles of each body.
  Triangles mesh = tetrahedron;
  const Triangles second{{"a", "g", "b"}, {"a", "b", "h"}, {"b", "g", "h"}, {"g", "a", "h"}};
  mesh.insert(mesh.end(), second.begin(), second.end());
  CollectedMessages messages;
  EXPECT_EQ(reportTextMeshDamage(mesh), 4u);
  EXPECT_EQ(messages.lines.size(), 1u);
}

TEST(TextMeshCheck, MergingWithinOneBodyKeepsItClosed)
{
  // Corner d read as a: two faces collapse, the other two fold onto each other but still
  // pair every edge once each way.
  Triangles mesh = tetrahedron;
  for (auto &t : mesh) {
    for (auto &corner : t) {
      if (corner == "d") corner = "a";
    }
  }
  CollectedMessages messages;
  EXPECT_EQ(reportTextMeshDamage(mesh), 2u);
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
  // Corners 1 and 3 read alike: the faces z = 0 and x = 1, which hold both, fold; the
  // other four each lose the reverse of an edge those two held.
  std::vector<std::vector<uint32_t>> merged = cube;
  for (auto &f : merged) {
    for (auto &c : f) {
      if (c == 3) c = 1;
    }
  }
  EXPECT_EQ(count(merged), 6u);
  // Every edge of this quad pairs with another of its own, but it folds onto itself.
  EXPECT_EQ(count({{0, 1, 0, 2}}), 1u);
}

TEST(TextMeshCheck, OnlyTheDamageTheTextAddsIsReported)
{
  // A closed tetrahedron (corners 0-3) and a lone triangle (4-6), open as built.
  const std::vector<std::vector<size_t>> mesh{{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {2, 0, 3}, {4, 5, 6}};
  std::vector<std::string> texts{"0 0 0", "1 0 0", "0 1 0", "0 0 1", "5 0 0", "6 0 0", "5 1 0"};
  CollectedMessages messages;
  EXPECT_EQ(reportIndexedMeshDamage(texts, mesh), 0u);
  EXPECT_TRUE(messages.lines.empty());
  // Corner 3 reads as corner 0: the two faces holding both collapse, the other two still
  // pair their edges; the lone triangle was open before and is not counted.
  texts[3] = "0 0 0";
  EXPECT_EQ(reportIndexedMeshDamage(texts, mesh), 2u);
  EXPECT_EQ(messages.lines,
            std::vector<std::string>{
              "WARNING: Written with six significant digits, 2 facets are lost or no longer close the mesh."});
}

} // namespace
