// Counting the facets the six-digit text loses or leaves open.
#include "TextMeshCheck.h"

#include "../geometry/TestMessages.h"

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

} // namespace
