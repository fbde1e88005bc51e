// Tessellation of 2D outline sets: which regions are filled, and the triangles' shape.
#include "CgalTestSupport.h"

#include "PolySet.h"
#include "Polygon2d.h"

#include <cmath>

namespace {

// Each test hands outlines to a Polygon2d, has tesselate() turn them into a PolySet and judges the
// triangles by measure, not by a fixed list, so another valid split of the same region passes too.
// The signed area does most of the work: its sign gives the orientation, its sum the size of the
// filled region.
const auto *const environment = ::testing::AddGlobalTestEnvironment(new cgaltest::AbortOutsideGuards);

PolygonOutline outline(std::vector<Vec2> points, bool positive = true)
{
  PolygonOutline o;
  o.vertices = std::move(points);
  o.positive = positive;
  return o;
}

// Clockwise only reverses the points; the outline stays marked positive. The holes below are
// therefore told by where they lie, not by that flag.
PolygonOutline square(double x0, double y0, double size, bool clockwise = false)
{
  std::vector<Vec2> v{{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
  if (clockwise) std::reverse(v.begin(), v.end());
  return outline(v);
}

// The signed area of a triangle in the xy plane; positive when counter-clockwise.
double signedArea(const PolySet::Polygon &t)
{
  // Half the cross product of two edges, z ignored: (0,0), (1,0), (0,1) gives 0.5, and swapping
  // the last two gives -0.5.
  return 0.5 * ((t[1].x() - t[0].x()) * (t[2].y() - t[0].y()) - (t[2].x() - t[0].x()) * (t[1].y() - t[0].y()));
}

struct TesselationCase
{
  const char *name;
  std::vector<PolygonOutline> outlines;
  double area; // of the filled region
};

TEST(Tesselate, FilledAreaFollowsNesting)
{
  // A region is filled when an odd number of outlines surround it. The overlapping squares share 2
  // x 2 = 4, which both lose: 16 + 16 - 8 = 24. The bow tie crosses itself at (2, 2), which is no
  // input point; its lobes are wound opposite ways and measure 4 each.
  const TesselationCase cases[] = {
      {"square with a hole", {square(0, 0, 10), square(3, 3, 4, true)}, 100 - 16},
      {"hole listed first, same orientation", {square(3, 3, 4), square(0, 0, 10)}, 100 - 16},
      {"two disjoint squares", {square(0, 0, 2), square(5, 5, 3)}, 4 + 9},
      {"two overlapping squares keep what is not shared", {square(0, 0, 4), square(2, 2, 4)}, 16 + 16 - 2 * 4},
      {"an island inside a hole", {square(0, 0, 10), square(2, 2, 6, true), square(4, 4, 2)}, 100 - 36 + 4},
      {"a bow tie fills both lobes", {outline({{0, 0}, {4, 4}, {4, 0}, {0, 4}})}, 8},
      {"repeated points change nothing", {outline({{0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})}, 100},
  };
  for (const auto &c : cases) {
    Polygon2d polygon;
    for (const auto &o : c.outlines) polygon.addOutline(o);
    CollectedMessages messages;
    std::unique_ptr<PolySet> ps(polygon.tesselate());
    ASSERT_TRUE(ps) << c.name;
    EXPECT_EQ(ps->getDimension(), 2u) << c.name;
    double area = 0;
    for (const auto &t : ps->polygons) {
      ASSERT_EQ(t.size(), 3u) << c.name;
      // Tested for each triangle, since a flipped one would subtract from the sum and could hide
      // an overlap elsewhere.
      EXPECT_GT(signedArea(t), 0) << c.name << ": every triangle counter-clockwise from +z";
      for (const auto &v : t) EXPECT_EQ(v.z(), 0) << c.name;
      area += signedArea(t);
    }
    EXPECT_NEAR(area, c.area, 1e-9) << c.name;
    EXPECT_TRUE(messages.lines.empty()) << c.name;
  }
}

TEST(Tesselate, SquareWithHoleLeavesTheHoleUncovered)
{
  Polygon2d polygon;
  polygon.addOutline(square(0, 0, 10));
  polygon.addOutline(square(3, 3, 4, true));
  std::unique_ptr<PolySet> ps(polygon.tesselate());
  ASSERT_TRUE(ps);
  // Every triangle lies in the ring: its centroid is outside the hole.
  for (const auto &t : ps->polygons) {
    const Vec3 centroid = (t[0] + t[1] + t[2]) / 3;
    EXPECT_FALSE(centroid.x() > 3 && centroid.x() < 7 && centroid.y() > 3 && centroid.y() < 7);
  }
  // The outlines travel with the triangles.
  EXPECT_EQ(ps->getPolygon().outlines().size(), 2u);
}

TEST(Tesselate, DegenerateInputGivesNoTrianglesAndNoMessage)
{
  // No outline, no point, one point, two points and four points on a line: none encloses an area,
  // yet each must give a PolySet, not null.
  const std::vector<std::vector<PolygonOutline>> cases = {
      {}, {outline({})}, {outline({{1, 1}})}, {outline({{0, 0}, {5, 5}})}, {outline({{0, 0}, {1, 1}, {2, 2}, {3, 3}})},
  };
  for (const auto &outlines : cases) {
    Polygon2d polygon;
    for (const auto &o : outlines) polygon.addOutline(o);
    CollectedMessages messages;
    std::unique_ptr<PolySet> ps(polygon.tesselate());
    ASSERT_TRUE(ps);
    EXPECT_TRUE(ps->polygons.empty());
    EXPECT_EQ(ps->getDimension(), 2u);
    EXPECT_TRUE(messages.lines.empty());
  }
}

TEST(Tesselate, CircleIsCoveredExactlyByItsTriangles)
{
  const int n = 30;
  std::vector<Vec2> points;
  for (int k = 0; k < n; ++k) points.emplace_back(5 * std::cos(2 * M_PI * k / n), 5 * std::sin(2 * M_PI * k / n));
  Polygon2d polygon;
  polygon.addOutline(outline(points));
  std::unique_ptr<PolySet> ps(polygon.tesselate());
  ASSERT_TRUE(ps);
  // A simple polygon of n corners splits into n - 2 triangles when no point is added, here 28.
  EXPECT_EQ(ps->polygons.size(), size_t(n - 2));
  double area = 0;
  for (const auto &t : ps->polygons) area += signedArea(t);
  // The polygon's own area, not the circle's: 30 triangles from the centre with two sides of 5 and
  // 12 degrees between them, about 77.97 against 78.54.
  EXPECT_NEAR(area, 0.5 * n * 25 * std::sin(2 * M_PI / n), 1e-9);
}

} // namespace
