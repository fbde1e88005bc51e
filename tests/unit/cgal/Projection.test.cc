// Projection of exact solids: sections with z = 0 and shadows.
// The tables below are laid out by hand, row by row: no automatic layout.
// clang-format off
#include "CgalTestSupport.h"

#include "PolySet.h"
#include "Polygon2d.h"

#include <array>
#include <cmath>
#include <functional>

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

// A convex solid of four corners, its faces turned outward.
std::shared_ptr<PolySet> tetrahedron(const std::array<Vec3, 4> &p)
{
  auto ps = std::make_shared<PolySet>(3, boost::tribool(true));
  const int faces[4][4] = {{0, 1, 2, 3}, {0, 1, 3, 2}, {0, 2, 3, 1}, {1, 2, 3, 0}};
  for (const auto &f : faces) {
    const Vec3 &a = p[f[0]], &b = p[f[1]], &c = p[f[2]];
    const bool inward = (b - a).cross(c - a).dot(p[f[3]] - a) > 0;
    ps->beginPolygon();
    for (const Vec3 &v : {a, inward ? c : b, inward ? b : c}) ps->addVertex(v);
  }
  return ps;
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

// Sections whose exact points, rounded to doubles, repeat, lose their area, turn over or
// touch themselves. The solids are convex pieces, so their corners are taken as given,
// with coordinates far below a grid step. A corner at z = tau above the plane with edges
// going down gives section points within about tau of it, and rounding toward zero puts
// points just above a double onto it: a sliver from (0.5, 1) to (0.5, 2) of width about
// tau / 10 falls onto a line. A section corner at (1, 1/3 + 1.2e-17) lies left of the
// line from (0, 0) to (3, 1) but rounds to its right: the triangle turns over.
TEST(Project, CutOfContoursThatDegenerateInDoubles)
{
  const double tau = 1e-20;
  const double justAboveHalf = 0.5 + std::ldexp(1.0, -53);
  const auto sliver = [&](double z) {
    return tetrahedron({Vec3(0.5, 1, tau), Vec3(0.5, 2, tau), Vec3(0.5, 1, z), Vec3(0.6, 1, z)});
  };
  // Its section is (0, 0), (3, 1) and the crossing of the edge from (1, 0.25, 0.5 + 2^-53)
  // to (1, 0.5, -1) at y = 0.25 + 0.25 (0.5 + 2^-53) / (1.5 + 2^-53) = 1/3 + 1.2e-17.
  const auto turningTriangle =
      tetrahedron({Vec3(0, 0, 0), Vec3(3, 1, 0), Vec3(1, 0.25, justAboveHalf), Vec3(1, 0.5, -1)});
  // A spike of that width out of the left side of the unit square: rounded, the contour
  // goes out to (-1, 0.5) and back along the same line.
  const auto leftSpike = tetrahedron({Vec3(0, 0.5, tau), Vec3(-1, 0.5, tau), Vec3(0, 0.5, -1), Vec3(0, 0.6, -1)});
  const auto unitSquare = shapes::box(0, 0, -1, 1, 1, 2);
  // The sphere primitive's default for radius 1: five fragments, its middle ring at
  // z = cos(pi / 2), 6e-17; the section is that ring's regular pentagon, (5 / 2) sin 72.
  const double pentagon = 2.5 * std::sin(2 * M_PI / 5);

  struct Case
  {
    const char *what;
    std::function<std::shared_ptr<CGAL_Nef_polyhedron>()> solid;
    double area;
    size_t outlines;
    const char *note; // the debug line of the contour's repair
  };
  const Case cases[] = {
      {"a sphere whose ring lies next to the plane: points repeat, the last one the first",
       [&] { return combine(Union, {shapes::sphere(1, 5)}); }, pentagon, 1, nullptr},
      {"a sliver that falls onto a line, beside a square",
       [&] { return combine(Union, {sliver(-1), shapes::box(2, 0, -1, 1, 1, 2)}); }, 1, 1,
       "contour has no area in doubles. skipped"},
      {"a sliver triangle that turns over, beside a square",
       [&] { return combine(Union, {turningTriangle, shapes::box(5, 0, -1, 1, 1, 2)}); }, 1, 1,
       "contour has no area in doubles. skipped"},
      {"a 3 by 3 square with a sliver hole that falls onto a line",
       [&] { return combine(Difference, {shapes::box(0, 0, -1, 3, 3, 2), sliver(-0.5)}); }, 9, 1,
       "contour has no area in doubles. skipped"},
      {"a 5 by 3 rectangle with a sliver hole that turns over",
       [&] { return combine(Difference, {shapes::box(-1, -1, -1, 5, 3, 2), turningTriangle}); }, 15, 1,
       "contour has no area in doubles. skipped"},
      {"a square with a spike of no width that comes back along itself",
       [&] { return combine(Union, {unitSquare, leftSpike}); }, 1, 1, "contour not simple in doubles. even-odd fill"},
      {"a 5 by 5 square with a hole that has such a spike",
       [&] { return combine(Difference, {shapes::box(-2, -2, -1, 5, 5, 2), combine(Union, {unitSquare, leftSpike})}); },
       24, 2, "contour not simple in doubles. even-odd fill"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const auto solid = c.solid();
    CollectedMessages messages;
    debugOption = "cgalutils";
    std::unique_ptr<Polygon2d> section(CGALUtils::project(*solid, true));
    debugOption.clear();
    ASSERT_TRUE(section);
    EXPECT_TRUE(section->isSanitized());
    EXPECT_EQ(section->outlines().size(), c.outlines);
    double area = 0;
    for (const auto &o : section->outlines()) {
      EXPECT_EQ(o.positive, signedArea(o) > 0);
      area += signedArea(o);
    }
    EXPECT_NEAR(area, c.area, 1e-12);
    if (c.note) {
      EXPECT_TRUE(contains(messages.lines, std::string("cgalutils:  <!-- ") + c.note));
    }
  }
}

} // namespace
// clang-format on
