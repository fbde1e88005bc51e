// Planar 3D polygons with holes cut into triangles, the tessellation of Nef facets and
// the convexity test of polygon sets.
#include "CgalTestSupport.h"

#include "PolySet.h"
#include "PolygonTessellation.h"

#include <cmath>

namespace {

const auto *const environment = ::testing::AddGlobalTestEnvironment(new cgaltest::AbortOutsideGuards);

using Triangles = std::vector<std::array<Vec3, 3>>;
using Boundaries = std::vector<std::vector<Vec3>>;

Vec3 triangleNormal(const std::array<Vec3, 3> &t) { return (t[1] - t[0]).cross(t[2] - t[0]); }

double totalArea(const Triangles &triangles)
{
  double area = 0;
  for (const auto &t : triangles) area += triangleNormal(t).norm() / 2;
  return area;
}

// A square of side s at corner (x, y) in the plane, mapped to 3D by place.
template <class Place> std::vector<Vec3> square(double x, double y, double s, Place place)
{
  return {place(x, y), place(x + s, y), place(x + s, y + s), place(x, y + s)};
}

TEST(TriangulatePolygonWithHoles, SingleTriangleIsReversedByTheShortcut)
{
  CollectedMessages messages;
  Triangles triangles;
  const std::vector<Vec3> t{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  EXPECT_TRUE(CGALUtils::triangulatePolygonWithHoles({t}, Eigen::Vector4d(0, 0, 1, 0), triangles));
  ASSERT_EQ(triangles.size(), 1u);
  EXPECT_EQ(triangles[0][0], t[2]);
  EXPECT_EQ(triangles[0][1], t[1]);
  EXPECT_EQ(triangles[0][2], t[0]);
  EXPECT_TRUE(cgaltest::contains(messages.lines, "input polygon has 3 points. shortcut tessellation."));
}

// The ring between a square and its square hole, in planes facing each way: only the
// ring is covered, and every triangle is clockwise seen from where the normal points.
TEST(TriangulatePolygonWithHoles, RingIsCoveredClockwiseSeenAlongTheNormal)
{
  struct Case
  {
    const char *name;
    Eigen::Vector4d plane;
    Vec3 (*place)(double, double);
  };
  const Case cases[] = {
      {"+z", Eigen::Vector4d(0, 0, 1, 0), [](double u, double v) { return Vec3(u, v, 0); }},
      {"-z", Eigen::Vector4d(0, 0, -1, 2), [](double u, double v) { return Vec3(u, v, 2); }},
      {"-x", Eigen::Vector4d(-1, 0, 0, 3), [](double u, double v) { return Vec3(3, u, v); }},
      {"+y", Eigen::Vector4d(0, 1, 0, 0), [](double u, double v) { return Vec3(u, 0, v); }},
  };
  for (const Case &c : cases) {
    CollectedMessages messages;
    Triangles triangles;
    const Boundaries ring{square(0, 0, 4, c.place), square(1, 1, 2, c.place)};
    EXPECT_TRUE(CGALUtils::triangulatePolygonWithHoles(ring, c.plane, triangles)) << c.name;
    EXPECT_NEAR(totalArea(triangles), 12, 1e-9) << c.name;
    const Vec3 normal(c.plane[0], c.plane[1], c.plane[2]);
    for (const auto &t : triangles) {
      EXPECT_LT(triangleNormal(t).dot(normal), 0) << c.name;
      // No triangle lies inside the hole.
      const Vec3 centre = (t[0] + t[1] + t[2]) / 3;
      const Vec3 holeCentre = c.place(2, 2);
      EXPECT_GT((centre - holeCentre).cwiseAbs().maxCoeff(), 1 - 1e-9) << c.name;
    }
  }
}

TEST(FindGoodProjection, DominantNormalPartAndTies)
{
  struct Case
  {
    double a, b, c;
    int axis;
    bool swap;
  };
  const Case cases[] = {
      {0, 0, 1, 0, true},   {0, 0, -1, 0, false}, {-1, 0, 0, 1, false}, {1, 0, 0, 1, true},
      {0, 1, 0, 2, false},  {0, -1, 0, 2, true},  {1, 1, 0.5, 1, true}, // equal x and y parts, smaller z: (y, z)
      {1, 0.5, 1, 0, true},                                             // equal x and z parts: (x, y)
  };
  for (const Case &c : cases) {
    const CGALUtils::PlaneProjection p = CGALUtils::findGoodProjection(c.a, c.b, c.c, 0);
    EXPECT_EQ(p.axis, c.axis) << c.a << " " << c.b << " " << c.c;
    EXPECT_EQ(p.swap, c.swap) << c.a << " " << c.b << " " << c.c;
  }
}

// A hole that crosses the outer boundary: the crossings, made by the triangulation,
// are lifted onto the polygon's tilted plane z = x.
TEST(TriangulatePolygonWithHoles, CrossingPointsAreLiftedOntoThePlane)
{
  CollectedMessages messages;
  auto onPlane = [](double u, double v) { return Vec3(u, v, u); };
  const Boundaries polygon{square(0, 0, 4, onPlane), {onPlane(3, 1), onPlane(5, 1), onPlane(5, 2), onPlane(3, 2)}};
  Triangles triangles;
  EXPECT_TRUE(CGALUtils::triangulatePolygonWithHoles(polygon, Eigen::Vector4d(1, 0, -1, 0), triangles));
  ASSERT_FALSE(triangles.empty());
  bool metCrossing = false;
  for (const auto &t : triangles) {
    for (const Vec3 &v : t) {
      EXPECT_DOUBLE_EQ(v.z(), v.x());
      if (v == Vec3(4, 1, 4) || v == Vec3(4, 2, 4)) metCrossing = true;
    }
  }
  EXPECT_TRUE(metCrossing);
}

// A plane without a normal cannot take the crossing points back: the triangles that
// hold one are dropped and the failure is reported, none keeps a vertex at the origin.
TEST(TriangulatePolygonWithHoles, TrianglesWithAnUnliftablePointAreDropped)
{
  CollectedMessages messages;
  auto flat = [](double u, double v) { return Vec3(u, v, 1); };
  const Boundaries polygon{square(0, 0, 4, flat), {flat(3, 1), flat(5, 1), flat(5, 2), flat(3, 2)}};
  Triangles triangles;
  EXPECT_FALSE(CGALUtils::triangulatePolygonWithHoles(polygon, Eigen::Vector4d(0, 0, 0, 1), triangles));
  EXPECT_TRUE(cgaltest::contains(messages.lines, "ERROR: deproject failure"));
  EXPECT_TRUE(cgaltest::contains(messages.lines, "WARNING: 2d->3d deprojection failure"));
  ASSERT_FALSE(triangles.empty());
  for (const auto &t : triangles) {
    for (const Vec3 &v : t) EXPECT_EQ(v.z(), 1);
  }
}

TEST(TessellateNefFacets, CubeWithATunnelGivesAClosedOutwardMesh)
{
  CollectedMessages messages;
  auto cube = cgaltest::combine(cgaltest::Difference, {shapes::cube(4), shapes::box(1, 1, -1, 2, 2, 6)});
  PolySet ps(3);
  EXPECT_FALSE(CGALUtils::tessellateNefFacets(*cube, ps));
  const auto mesh = shapes::meshOf(ps);
  EXPECT_EQ(meshcheck::closednessProblems(mesh), "");
  EXPECT_NEAR(meshcheck::volume(mesh), 64 - 16, 1e-9);
}

std::vector<std::vector<Vec3>> cubeFaces(double topFold)
{
  // The top is two halves meeting at x = 0.5, which is lowered by topFold.
  const double m = 1 - topFold;
  return {
      {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}},
      {{0, 0, 1}, {0.5, 0, m}, {0.5, 1, m}, {0, 1, 1}},
      {{0.5, 0, m}, {1, 0, 1}, {1, 1, 1}, {0.5, 1, m}},
      // Front and back in two convex pieces each, so that only the fold is in question.
      {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0.5, 0, m}},
      {{0, 0, 0}, {0.5, 0, m}, {0, 0, 1}},
      {{0, 1, 0}, {0.5, 1, m}, {1, 1, 1}, {1, 1, 0}},
      {{0, 1, 0}, {0, 1, 1}, {0.5, 1, m}},
      {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}},
      {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}},
  };
}

TEST(IsConvexPolygonSoup, ClosedConvexSetsPassAndOthersFail)
{
  const double degree = 3.141592653589793 / 180;
  EXPECT_TRUE(CGALUtils::isConvexPolygonSoup(cubeFaces(0)));
  // A fold inward of 0.08 degrees between the top halves still counts as flat...
  EXPECT_TRUE(CGALUtils::isConvexPolygonSoup(cubeFaces(0.5 * std::tan(0.04 * degree))));
  // ...one of 1 degree does not.
  EXPECT_FALSE(CGALUtils::isConvexPolygonSoup(cubeFaces(0.5 * std::tan(0.5 * degree))));

  auto open = cubeFaces(0);
  open.pop_back();
  EXPECT_FALSE(CGALUtils::isConvexPolygonSoup(open));

  auto duplicated = cubeFaces(0);
  duplicated.push_back(duplicated.front());
  EXPECT_FALSE(CGALUtils::isConvexPolygonSoup(duplicated));

  EXPECT_FALSE(CGALUtils::isConvexPolygonSoup({}));
}

} // namespace
