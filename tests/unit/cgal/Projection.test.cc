// Projection of exact solids: sections with z = 0 and shadows.
#include "CgalTestSupport.h"

#include "PolySet.h"
#include "Polygon2d.h"

#include <cmath>

namespace {

// Builds exact solids with combine, projects them and measures the outlines. CGALUtils::project
// cuts at z = 0 when its flag is true and casts a shadow when it is false. A section comes back
// sanitized, with holes as separate negative outlines, while a shadow is left unmerged; a plane
// that misses the solid gives a null result and a warning.
const auto *const environment = ::testing::AddGlobalTestEnvironment(new cgaltest::AbortOutsideGuards);

using namespace cgaltest;

// Shoelace sum, positive for counter-clockwise outlines. The modulo joins the last vertex to the
// first. For the square from (-1, -1) to (1, 1) each of the four edges adds 2, so the result is 8
// / 2 = 4.
double signedArea(const PolygonOutline &outline)
{
  double area = 0;
  const auto &v = outline.vertices;
  for (size_t i = 0; i < v.size(); ++i) {
    const Vec2 &a = v[i], &b = v[(i + 1) % v.size()];
    area += a.x() * b.y() - b.x() * a.y();
  }
  return area / 2;
}

// Takes ownership of the raw pointer from project; the result is null when there is no section, so
// callers test it before use.
std::unique_ptr<Polygon2d> cut(const std::vector<std::shared_ptr<const Geometry>> &parts)
{
  auto nef = combine(Union, parts);
  return std::unique_ptr<Polygon2d>(CGALUtils::project(*nef, true));
}

TEST(Project, CutOfACentredCubeIsOneSquare)
{
  CollectedMessages messages;
  const auto section = cut({shapes::cube(2, -1, -1, -1)});
  ASSERT_TRUE(section);
  EXPECT_TRUE(section->isSanitized());
  ASSERT_EQ(section->outlines().size(), 1u);
  const PolygonOutline &square = section->outlines()[0];
  EXPECT_TRUE(square.positive);
  EXPECT_DOUBLE_EQ(signedArea(square), 4);
  for (const Vec2 &v : square.vertices) {
    EXPECT_EQ(std::fabs(v.x()), 1);
    EXPECT_EQ(std::fabs(v.y()), 1);
  }
}

TEST(Project, CutThroughAShaftHasAHole)
{
  CollectedMessages messages;
  // The shaft runs from z = -3 to 3 and the block from -2 to 2, so it pierces both ends and leaves
  // no coplanar faces there.
  auto block = combine(Difference, {shapes::cube(4, -2, -2, -2), shapes::box(-1, -1, -3, 2, 2, 6)});
  std::unique_ptr<Polygon2d> section(CGALUtils::project(*block, true));
  ASSERT_TRUE(section);
  ASSERT_EQ(section->outlines().size(), 2u);
  double outer = 0, hole = 0;
  // Hole outlines run clockwise, so their signed area is negative: the 4 x 4 block gives 16 and
  // the 2 x 2 shaft -4.
  for (const auto &o : section->outlines()) (o.positive ? outer : hole) += signedArea(o);
  EXPECT_DOUBLE_EQ(outer, 16);
  EXPECT_DOUBLE_EQ(hole, -4);
}

TEST(Project, TwoSolidsThroughThePlaneGiveOneOutlineEach)
{
  CollectedMessages messages;
  const auto section = cut({shapes::cube(2, -1, -1, -1), shapes::cube(2, 5, -1, -1)});
  ASSERT_TRUE(section);
  ASSERT_EQ(section->outlines().size(), 2u);
  for (const auto &o : section->outlines()) {
    EXPECT_TRUE(o.positive);
    EXPECT_DOUBLE_EQ(signedArea(o), 4);
  }
}

TEST(Project, SolidAboveThePlaneHasNoSection)
{
  CollectedMessages messages;
  EXPECT_FALSE(cut({shapes::cube(2, 0, 0, 1)}));
  EXPECT_TRUE(contains(messages.lines, "WARNING: projection() failed."));
}

TEST(Project, ShadowHasOneOutlinePerFaceOfTheMesh)
{
  CollectedMessages messages;
  auto nef = combine(Union, {shapes::cube(2, 0, 0, 3)});
  // The expected count is read from the same solid's mesh, so the test does not depend on how its
  // faces are divided.
  std::unique_ptr<PolySet> mesh(nef->toPolySet());
  std::unique_ptr<Polygon2d> shadow(CGALUtils::project(*nef, false));
  ASSERT_TRUE(shadow && mesh);
  EXPECT_EQ(shadow->outlines().size(), mesh->polygons.size());
  EXPECT_FALSE(shadow->isSanitized());
}

TEST(Project, DebugListingOnlyWithTheOption)
{
  CollectedMessages quiet;
  ASSERT_TRUE(cut({shapes::cube(2, -1, -1, -1)}));
  // The run without the option comes first, as debugOption is global and would affect later
  // projections.
  EXPECT_TRUE(quiet.lines.empty());

  CollectedMessages messages;
  debugOption = "cgalutils";
  ASSERT_TRUE(cut({shapes::cube(2, -1, -1, -1)}));
  debugOption.clear();
  EXPECT_TRUE(contains(messages.lines, "cgalutils:  <!-- contour is a body. make union(). 4  points -->"));
  EXPECT_TRUE(contains(messages.lines, "cgalutils:  <!-- is_simple_2: 1 -->"));
  EXPECT_TRUE(contains(messages.lines, "cgalutils:   <!-- ZRemover down-facing half-facet. skipping -->"));
  EXPECT_TRUE(contains(messages.lines, "cgalutils: </svg>"));
}

} // namespace
