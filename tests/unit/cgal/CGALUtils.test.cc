// Folding children with Boolean operations, and convex hulls of children.
#include "CgalTestSupport.h"

#include "PolySet.h"
#include "Polygon2d.h"

namespace {

// Initialising this variable registers the environment before main runs, and so before any test
// starts.
const auto *const environment = ::testing::AddGlobalTestEnvironment(new cgaltest::AbortOutsideGuards);

using namespace cgaltest;

// The mesh is checked for closedness first, because a volume summed over its faces means nothing
// if there are gaps. The check is an EXPECT since GoogleTest's ASSERT macros can't be used in a
// function that returns a value.
double volumeOf(const CGAL_Nef_polyhedron &nef)
{
  const auto mesh = surfaceOf(nef);
  EXPECT_EQ(meshcheck::closednessProblems(mesh), "");
  return meshcheck::volume(mesh);
}

std::shared_ptr<const Geometry> emptyMesh() { return std::make_shared<PolySet>(3); }

TEST(ApplyOperation, UnionOfSeveralChildren)
{
  // Five disjoint cubes: the pairwise merging must keep every one of them.
  std::vector<std::shared_ptr<const Geometry>> cubes;
  // The unit cubes start at x = 0, 3, 6, 9 and 12, leaving gaps of 2, so a lost cube lowers the
  // total volume by exactly 1.
  for (int i = 0; i < 5; ++i) cubes.push_back(shapes::cube(1, 3 * i, 0, 0));
  auto result = combine(Union, cubes);
  ASSERT_FALSE(result->isEmpty());
  EXPECT_DOUBLE_EQ(volumeOf(*result), 5);
}

TEST(ApplyOperation, MixesMeshesAndNefPolyhedra)
{
  std::shared_ptr<const Geometry> nef = nefOf(*shapes::cube(10));
  // The cubes overlap in a 5 x 5 x 5 corner, so 1000 - 125 = 875 remains. One operand is already a
  // Nef polyhedron and the other still a mesh.
  auto result = combine(Difference, {nef, shapes::cube(10, 5, 5, 5)});
  EXPECT_DOUBLE_EQ(volumeOf(*result), 875);
  // The child's own polyhedron is left as it was.
  EXPECT_DOUBLE_EQ(volumeOf(static_cast<const CGAL_Nef_polyhedron &>(*nef)), 1000);
}

TEST(ApplyOperation, EmptyChildren)
{
  const auto cube = shapes::cube(10);
  // Shifted by half its width, it covers half of the first cube: subtracting it leaves 5 x 10 x 10
  // = 500.
  const auto other = shapes::cube(10, 5, 0, 0);
  struct Case
  {
    const char *name;
    CsgOperation op;
    std::vector<std::shared_ptr<const Geometry>> children;
    bool empty;
    // Read only when the result isn't expected to be empty.
    double volume;
  };
  // An empty child is neutral for a union and for the later operands of a difference, but decides
  // the result of an intersection or as the first operand of a difference. In the intersection
  // case the two solid cubes do overlap, so only the empty child can make the result empty.
  const Case cases[] = {
      {"union of empty children", Union, {emptyMesh(), emptyMesh()}, true, 0},
      {"union skips empty children", Union, {emptyMesh(), cube, emptyMesh()}, false, 1000},
      {"intersection with an empty second child", Intersection, {cube, emptyMesh(), other}, true, 0},
      {"difference from an empty first child", Difference, {emptyMesh(), cube}, true, 0},
      {"difference ignores an empty later child", Difference, {cube, emptyMesh(), other}, false, 500},
      {"an empty 2D result counts as empty", Union, {std::make_shared<Polygon2d>(), cube}, false, 1000},
  };
  for (const auto &c : cases) {
    // A new collector for each case keeps one case's messages from being counted against the next;
    // empty children must be handled silently.
    CollectedMessages messages;
    auto result = combine(c.op, c.children);
    EXPECT_EQ(result->isEmpty(), c.empty) << c.name;
    if (!c.empty) {
      EXPECT_DOUBLE_EQ(volumeOf(*result), c.volume) << c.name;
    }
    EXPECT_TRUE(messages.lines.empty()) << c.name;
  }
}

TEST(ApplyOperation, TakesTheConvexityOfTheResult)
{
  CGAL_Nef_polyhedron dest;
  // A value different from the cube's convexity, so that the 1 below can only come from the
  // operation.
  dest.convexity = 7;
  CGALUtils::applyOperation(children({shapes::cube(1)}), dest, Union);
  EXPECT_FALSE(dest.isEmpty());
  EXPECT_EQ(dest.convexity, 1);

  // With no result the destination stays as it was.
  CGAL_Nef_polyhedron untouched;
  untouched.convexity = 7;
  // The only child is empty, so there is nothing to store in the destination.
  CGALUtils::applyOperation(children({emptyMesh()}), untouched, Union);
  EXPECT_TRUE(untouched.isEmpty());
  EXPECT_EQ(untouched.convexity, 7);
}

TEST(ApplyOperation, ExactMinkowskiSum)
{
  // The sum of 0..2 and -1..1 is -1..3 along each axis, an edge of 4 and a volume of 64. The empty
  // child between them has to be skipped for this to hold.
  auto result = combine(Minkowski, {shapes::cube(2), emptyMesh(), shapes::cube(2, -1, -1, -1)});
  EXPECT_DOUBLE_EQ(volumeOf(*result), 64);
}

TEST(ApplyOperation, UnsupportedOperation)
{
  CollectedMessages messages;
  combine(Hull, {shapes::cube(1), shapes::cube(1, 2, 0, 0)});
  // Comparing the whole list also fails if a second message appears.
  EXPECT_EQ(messages.lines, std::vector<std::string>{"ERROR: Unsupported CGAL operator: 4"});
}

double hullVolume(PolySet &hull)
{
  const auto mesh = meshcheck::meshOf(hull);
  EXPECT_EQ(meshcheck::closednessProblems(mesh), "");
  return meshcheck::volume(mesh);
}

TEST(Hull, OfCubesSpheresAndNefPolyhedra)
{
  {
    PolySet hull(3, true);
    const auto list = children({shapes::cube(1), shapes::cube(1, 3, 0, 0)});
    ASSERT_TRUE(CGALUtils::hull(list, hull));
    // The hull fills the gap between 0..1 and 3..4 along x, giving a 4 x 1 x 1 box. The tolerance
    // allows for rounding in the hull's coordinates.
    EXPECT_NEAR(hullVolume(hull), 4, 1e-12);
  }
  {
    // A sphere's hull is the sphere itself; with a cube beside it, more.
    const auto sphere = shapes::sphere(5, 20);
    PolySet alone(3, true), both(3, true);
    ASSERT_TRUE(CGALUtils::hull(children({sphere}), alone));
    EXPECT_NEAR(hullVolume(alone), meshcheck::volume(*sphere), 1e-9);
    const std::shared_ptr<const Geometry> nefCube = nefOf(*shapes::cube(2, 10, 0, 0));
    ASSERT_TRUE(CGALUtils::hull(children({sphere, nefCube}), both));
    const BoundingBox box = both.getBoundingBox();
    // The cube of edge 2 starts at x = 10, so the hull must reach exactly 12; this shows that the
    // Nef child's points were included.
    EXPECT_EQ(box.max().x(), 12);
    // The cube adds 8 and the space bridged between the two bodies adds more, hence strictly
    // greater.
    EXPECT_GT(hullVolume(both), meshcheck::volume(*sphere) + 8);
  }
}

TEST(Hull, FewerThanFourPointsGiveNone)
{
  // Four vertices are added but (1, 0, 0) occurs twice, leaving three distinct points. Counting
  // vertices without removing duplicates would wrongly find enough for a hull.
  PolySet points(3, true);
  points.beginPolygon();
  points.addVertex(0, 0, 0);
  points.addVertex(1, 0, 0);
  points.beginPolygon();
  points.addVertex(1, 0, 0);
  points.addVertex(0, 1, 0);
  const std::shared_ptr<const Geometry> three = std::make_shared<PolySet>(points);
  PolySet hull(3, true);
  EXPECT_FALSE(CGALUtils::hull(children({three, emptyMesh()}), hull));
  // A refused hull must leave no partial polygons in the output.
  EXPECT_TRUE(hull.polygons.empty());
}

TEST(Hull, OfOneTetrahedronIsItsFourTriangles)
{
  PolySet tetra(3, true);
  // Each face is listed counter-clockwise as seen from outside; the first, in the plane z = 0, has
  // its normal along -z.
  for (const auto &face : std::vector<std::vector<Vec3>>{{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}},
                                                         {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
                                                         {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                                         {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}) {
    tetra.beginPolygon();
    for (const auto &v : face) tetra.addVertex(v);
  }
  PolySet hull(3, true);
  ASSERT_TRUE(CGALUtils::hull(children({std::make_shared<PolySet>(tetra)}), hull));
  EXPECT_EQ(hull.polygons.size(), 4u);
  // A base of area 1/2 and a height of 1 give 1/2 x 1 / 3 = 1/6.
  EXPECT_NEAR(hullVolume(hull), 1.0 / 6, 1e-12);
}

TEST(Hull2d, ExtremePointsCounterClockwise)
{
  // (1, 1) lies inside the square and (1, 0) in the middle of its lower edge. Neither is an
  // extreme point, so four corners remain.
  const std::vector<Vec2> points{{0, 0}, {1, 1}, {2, 0}, {2, 2}, {0, 2}, {1, 0}};
  const auto hull = CGALUtils::hull2d(points);
  ASSERT_EQ(hull.size(), 4u);
  double area = 0;
  for (size_t i = 0; i < hull.size(); ++i) {
    const Vec2 &a = hull[i], &b = hull[(i + 1) % hull.size()];
    // Each step adds twice the signed area of a triangle with the origin, and the modulo closes
    // the ring. Counter-clockwise order gives 8 / 2 = 4; clockwise order would give -4.
    area += a.x() * b.y() - b.x() * a.y();
  }
  EXPECT_DOUBLE_EQ(area / 2, 4);
  EXPECT_TRUE(CGALUtils::hull2d({}).empty());
}

} // namespace
