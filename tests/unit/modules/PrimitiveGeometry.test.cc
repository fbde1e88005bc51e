// The geometry of the primitive node: counts by $fn, $fa and $fs, bounds, empty results
// for sizes out of range, and outward faces and outlines.
#include "PrimitiveNode.h"

#include "MeshChecks.h"
#include "PolySet.h"
#include "Polygon2d.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {
using meshchecks::inwardFaces;
using meshchecks::signedArea;
using meshchecks::vertexTotal;

// Builds primitive nodes with chosen sizes and resolution settings, asks each for its geometry and
// checks face counts, coordinates, orientation and failure results. The tests set a node up
// through node() and hand it to meshOf() or outlinesOf(), which check the concrete type and take
// ownership of the result. Where no geometry is expected, createGeometry() is called directly and
// compared with null. Sphere and circle share one table of resolutions, so a row fixes the segment
// count for both. Several tests change a field and ask the same node again, so the geometry must
// follow the node's current fields.
const double pi = 3.14159265358979323846;
// NaN compares false with everything, so a range check written as size <= 0 would let it through;
// the tables below therefore list it beside zero and negative sizes.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// With $fn left at 0 the segment count comes from $fs and $fa; a test that passes a positive $fn
// fixes the count directly.
std::unique_ptr<PrimitiveNode> node(PrimitiveType type, double fn = 0, double fs = 2, double fa = 12)
{
  auto n = std::make_unique<PrimitiveNode>(nullptr, type);
  n->fn = fn;
  n->fs = fs;
  n->fa = fa;
  return n;
}

// The returned pointer owns the mesh. Null and a geometry of another type both fail the
// expectation and come back as null, and the object of another type is deleted here because nobody
// else would hold it. The expectation does not end the test, so it takes an ASSERT_TRUE in the
// caller to stop before a null mesh is used.
std::unique_ptr<PolySet> meshOf(const PrimitiveNode &n)
{
  Geometry *g = n.createGeometry();
  auto *mesh = dynamic_cast<PolySet *>(g);
  EXPECT_NE(mesh, nullptr) << "not a mesh";
  if (!mesh) delete g;
  return std::unique_ptr<PolySet>(mesh);
}

std::unique_ptr<Polygon2d> outlinesOf(const PrimitiveNode &n)
{
  Geometry *g = n.createGeometry();
  auto *polygon = dynamic_cast<Polygon2d *>(g);
  // Holds when both pointers are null or neither is: a node without geometry passes and gives
  // null, and only a geometry of another type fails.
  EXPECT_EQ(polygon == nullptr, g == nullptr) << "not a 2D outline set";
  if (!polygon) delete g;
  return std::unique_ptr<Polygon2d>(polygon);
}

// The resolution settings and the segment count they give for a radius.
struct Resolution
{
  // After the radius the order is that of node()'s parameters, $fs before $fa.
  double r, fn, fs, fa;
  int segments;
};

// Taken together the rows show the order of the rules: a tiny radius settles the count first, then
// a positive $fn, and otherwise the smaller of 360/$fa and 2*pi*r/$fs, raised to 5 if lower and
// rounded up. For r = 100 the length rule would allow 2*pi*100/2 = 314.2 segments, so the angle's
// 51.4 wins and gives 52.
const Resolution resolutions[] = {
    {1, 3, 2, 12, 3},                 // $fn wins
    {1, 7, 2, 12, 7},                 // odd $fn: (7 + 1) / 2 rings
    {1, 8.9, 2, 12, 8},               // truncated
    {1, 2.9, 2, 12, 3},               // at least 3
    {1, 0, 2, 12, 5},                 // 2*pi*1/2 = 3.14 is raised to 5
    {10, 0, 2, 12, 30},               // 360/12 = 30 below 2*pi*10/2 = 31.4
    {5, 0, 2, 12, 16},                // ceil(2*pi*5/2 = 15.7)
    {1, 0, 0.5, 1, 13},               // ceil(2*pi/0.5 = 12.57)
    {1, 0, 0.01, 90, 5},              // 360/90 = 4 is raised to 5
    {100, 0, 2, 7, 52},               // ceil(360/7 = 51.4)
    {1.0 / (1 << 21), 100, 2, 12, 3}, // below 2^-20: always 3
};

TEST(PrimitiveGeometry, SphereCountsFollowTheResolution)
{
  for (const Resolution &res : resolutions) {
    auto n = node(PrimitiveType::Sphere, res.fn, res.fs, res.fa);
    n->r1 = res.r;
    const auto mesh = meshOf(*n);
    ASSERT_TRUE(mesh);
    const size_t k = res.segments;
    // Integer division rounds an odd count up: 7 segments give 4 rings, as 8 do.
    const size_t rings = (k + 1) / 2;
    // Two caps, and two triangles per segment between neighbouring rings. With k = 7 there are 4
    // rings and 3 gaps, so 2 + 2*7*3 = 44 faces. Their corners are 2*7 for the caps and 42*3 for
    // the triangles, 140 in all; checking both totals tells triangles from quadrilaterals.
    EXPECT_EQ(mesh->polygons.size(), 2 + 2 * k * (rings - 1)) << "r " << res.r << " $fn " << res.fn;
    EXPECT_EQ(vertexTotal(*mesh), 2 * k + 6 * k * (rings - 1)) << "r " << res.r << " $fn " << res.fn;
    // The caps must be the first and the last polygon; the next test relies on that order to find
    // the upper and lower ring.
    EXPECT_EQ(mesh->polygons.front().size(), k);
    EXPECT_EQ(mesh->polygons.back().size(), k);
    EXPECT_TRUE(mesh->isConvex());
    EXPECT_EQ(mesh->getDimension(), 3u);
  }
}

TEST(PrimitiveGeometry, SphereRingsLieOnTheSphereBetweenThePoles)
{
  auto n = node(PrimitiveType::Sphere, 3);
  n->r1 = 2;
  const auto mesh = meshOf(*n);
  ASSERT_TRUE(mesh);
  // 3 segments give (3 + 1) / 2 = 2 rings, hence 2 caps and 2 * 3 triangles.
  ASSERT_EQ(mesh->polygons.size(), 8u);
  // Two rings at polar angles pi/4 and 3pi/4; the top cap is the upper ring.
  for (const Vec3 &v : mesh->polygons.front()) EXPECT_NEAR(v.z(), 2 * std::cos(pi / 4), 1e-12);
  for (const Vec3 &v : mesh->polygons.back()) EXPECT_NEAR(v.z(), 2 * std::cos(3 * pi / 4), 1e-12);
  // Each ring starts on the positive x side, so the cap's first corner is at 2*sin(pi/4) = 1.414
  // with y zero up to rounding.
  EXPECT_NEAR(mesh->polygons.front()[0].x(), 2 * std::sin(pi / 4), 1e-12);
  EXPECT_NEAR(mesh->polygons.front()[0].y(), 0, 1e-12);
  for (const auto &p : mesh->polygons) {
    for (const Vec3 &v : p) EXPECT_NEAR(v.norm(), 2, 1e-12);
  }
}

TEST(PrimitiveGeometry, CircleCountsFollowTheResolution)
{
  for (const Resolution &res : resolutions) {
    auto n = node(PrimitiveType::Circle, res.fn, res.fs, res.fa);
    n->r1 = res.r;
    const auto polygon = outlinesOf(*n);
    ASSERT_TRUE(polygon);
    ASSERT_EQ(polygon->outlines().size(), 1u);
    const PolygonOutline &outline = polygon->outlines()[0];
    EXPECT_EQ(outline.vertices.size(), static_cast<size_t>(res.segments)) << "r " << res.r << " $fn " << res.fn;
    EXPECT_TRUE(outline.positive);
    // The flag and the corner order are separate facts: positive could be set on a clockwise
    // outline, so the area is checked as well.
    EXPECT_GT(signedArea(outline), 0);
    EXPECT_TRUE(polygon->isSanitized());
    // The tolerance grows with the radius. A fixed 1e-12 would be close to rounding error at r =
    // 100 and very loose at r = 2^-21, about 4.8e-7.
    EXPECT_NEAR(outline.vertices[0].x(), res.r, 1e-12 * res.r);
    for (const Vec2 &v : outline.vertices) EXPECT_NEAR(v.norm(), res.r, 1e-12 * res.r);
  }
}

TEST(PrimitiveGeometry, CylinderCountsFollowTheLargerRadius)
{
  struct Row
  {
    // r1 is the bottom radius and r2 the top one.
    double r1, r2, fn;
    size_t segments, polygons, vertices;
  };
  // A cap of radius zero is left out, and quadrilateral sides appear only where both radii are
  // equal. The frustum with 3 segments has 3*2 triangles and 2 caps, 8 faces, with 6*3 + 2*3 = 24
  // corners. The last two rows swap the radii to show that the larger one counts at either end.
  const Row rows[] = {
      {1, 1, 6, 6, 6 + 2, 6 * 4 + 2 * 6},          // quadrilateral sides, two caps
      {0, 1, 5, 5, 5 + 1, 5 * 3 + 5},              // cone: triangles and the top cap only
      {2, 0, 4, 4, 4 + 1, 4 * 3 + 4},              // cone upside down: the bottom cap only
      {1, 2, 3, 3, 2 * 3 + 2, 2 * 3 * 3 + 2 * 3},  // frustum: two triangles per side
      {1, 10, 0, 30, 2 * 30 + 2, 6 * 30 + 2 * 30}, // 30 segments from r = 10, not 5 from r = 1
      {10, 1, 0, 30, 2 * 30 + 2, 6 * 30 + 2 * 30},
  };
  for (const Row &row : rows) {
    // Rows with $fn 0 use the defaults of node(): for r = 10 the smaller of 360/12 = 30 and 31.4
    // is 30.
    auto n = node(PrimitiveType::Cylinder, row.fn);
    n->r1 = row.r1;
    n->r2 = row.r2;
    n->h = 3;
    const auto mesh = meshOf(*n);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->polygons.size(), row.polygons) << row.r1 << " " << row.r2;
    EXPECT_EQ(vertexTotal(*mesh), row.vertices) << row.r1 << " " << row.r2;
    EXPECT_TRUE(mesh->isConvex());
    EXPECT_GT(meshcheck::volume(*mesh), 0) << row.r1 << " " << row.r2;
    EXPECT_EQ(inwardFaces(*mesh), 0) << row.r1 << " " << row.r2;
    EXPECT_EQ(meshcheck::closednessProblems(*mesh), "") << row.r1 << " " << row.r2;
  }
}

TEST(PrimitiveGeometry, CylinderStandsOnZeroOrIsCentred)
{
  auto n = node(PrimitiveType::Cylinder, 8);
  n->h = 4;
  n->r1 = 1;
  n->r2 = 2;
  auto mesh = meshOf(*n);
  ASSERT_TRUE(mesh);
  EXPECT_DOUBLE_EQ(mesh->getBoundingBox().min().z(), 0);
  EXPECT_DOUBLE_EQ(mesh->getBoundingBox().max().z(), 4);
  // The bottom cap comes before the top cap, at the bottom radius.
  const auto &bottom = mesh->polygons[mesh->polygons.size() - 2];
  // Dropping z leaves the distance from the axis, which is the radius of the ring.
  for (const Vec3 &v : bottom) EXPECT_NEAR(Vec2(v.x(), v.y()).norm(), 1, 1e-12);
  for (const Vec3 &v : mesh->polygons.back()) EXPECT_NEAR(Vec2(v.x(), v.y()).norm(), 2, 1e-12);
  n->center = true;
  // The assignment frees the first mesh, so bottom must not be used from here on.
  mesh = meshOf(*n);
  EXPECT_DOUBLE_EQ(mesh->getBoundingBox().min().z(), -2);
  EXPECT_DOUBLE_EQ(mesh->getBoundingBox().max().z(), 2);
}

TEST(PrimitiveGeometry, ClosedMeshesFaceOutward)
{
  std::vector<std::unique_ptr<PrimitiveNode>> nodes;
  // Odd counts matter for the sphere because its rings are rounded up: 5 segments give 3 rings and
  // 31 give 16, while 4 and 12 divide evenly.
  for (double fn : {3.0, 4.0, 5.0, 12.0, 31.0}) {
    auto sphere = node(PrimitiveType::Sphere, fn);
    sphere->r1 = 1.5;
    nodes.push_back(std::move(sphere));
    auto cylinder = node(PrimitiveType::Cylinder, fn);
    cylinder->r1 = cylinder->r2 = 0.5;
    cylinder->h = 2;
    cylinder->center = true;
    nodes.push_back(std::move(cylinder));
  }
  // A cube has no segments, so centring is the only variation and it stays outside the $fn loop.
  for (bool center : {false, true}) {
    auto cube = node(PrimitiveType::Cube);
    cube->x = 1, cube->y = 2, cube->z = 3;
    cube->center = center;
    nodes.push_back(std::move(cube));
  }
  for (const auto &n : nodes) {
    const auto mesh = meshOf(*n);
    ASSERT_TRUE(mesh);
    // The total volume can stay positive with a single face turned the wrong way; the count of
    // inward faces catches that case.
    EXPECT_GT(meshcheck::volume(*mesh), 0) << n->toString();
    // The direction is judged from the mean of the mesh's own vertices, so the uncentred cube with
    // a corner at the origin is measured like the centred one. This works only because these
    // shapes are convex.
    EXPECT_EQ(inwardFaces(*mesh), 0) << n->toString();
    EXPECT_EQ(meshcheck::closednessProblems(*mesh), "") << n->toString();
  }
}

TEST(PrimitiveGeometry, SphereVolumeApproachesTheBall)
{
  auto n = node(PrimitiveType::Sphere, 200);
  n->r1 = 1;
  const auto mesh = meshOf(*n);
  ASSERT_TRUE(mesh);
  // The corners lie on the sphere and the flat faces cut inside it, so the volume stays a little
  // below 4*pi/3 = 4.18879. The tolerance is about 0.24 percent of that.
  EXPECT_NEAR(meshcheck::volume(*mesh), 4 * pi / 3, 0.01);
}

TEST(PrimitiveGeometry, CubeSpansItsBoxWithSixQuadrilaterals)
{
  auto n = node(PrimitiveType::Cube);
  n->x = 1, n->y = 2, n->z = 3;
  auto mesh = meshOf(*n);
  ASSERT_TRUE(mesh);
  ASSERT_EQ(mesh->polygons.size(), 6u);
  for (const auto &p : mesh->polygons) EXPECT_EQ(p.size(), 4u);
  EXPECT_TRUE(mesh->isConvex());
  EXPECT_EQ(mesh->getBoundingBox().min(), Vec3(0, 0, 0));
  EXPECT_EQ(mesh->getBoundingBox().max(), Vec3(1, 2, 3));
  EXPECT_DOUBLE_EQ(meshcheck::volume(*mesh), 6);
  // The first face is the top one.
  for (const Vec3 &v : mesh->polygons[0]) EXPECT_EQ(v.z(), 3);
  n->center = true;
  mesh = meshOf(*n);
  // Halves of 1, 2 and 3 are exact in binary, so the corners can be compared without a tolerance.
  EXPECT_EQ(mesh->getBoundingBox().min(), Vec3(-0.5, -1, -1.5));
  EXPECT_EQ(mesh->getBoundingBox().max(), Vec3(0.5, 1, 1.5));
}

TEST(PrimitiveGeometry, SizesOutOfRangeGiveEmptyMeshes)
{
  // One bad size is enough, whatever the other two are, and the bad one moves through x, y and z
  // so that no axis goes unchecked.
  const double sizes[][3] = {{0, 1, 1}, {1, -1, 1}, {1, 1, 0}, {nan, 1, 1}, {1, inf, 1}, {1, 2, 0}};
  for (const auto &size : sizes) {
    auto n = node(PrimitiveType::Cube);
    n->x = size[0], n->y = size[1], n->z = size[2];
    const auto mesh = meshOf(*n);
    // A size out of range still gives a mesh object, only without faces; null is kept for the
    // point and path errors tested further down.
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->isEmpty()) << n->toString();
  }
  for (double r : {0.0, -1.0, nan, inf}) {
    auto sphere = node(PrimitiveType::Sphere);
    sphere->r1 = r;
    EXPECT_TRUE(meshOf(*sphere)->isEmpty()) << r;
    auto circle = node(PrimitiveType::Circle);
    circle->r1 = r;
    const auto polygon = outlinesOf(*circle);
    ASSERT_TRUE(polygon);
    EXPECT_TRUE(polygon->outlines().empty()) << r;
    // The empty result does not carry the sanitized mark that a valid circle has.
    EXPECT_FALSE(polygon->isSanitized());
  }
  struct Cylinder
  {
    double h, r1, r2;
  };
  // A single zero radius is a valid cone, but {1, 0, 0} has no extent at either end and is
  // refused. A negative radius is refused at either end, even when the other is valid.
  const Cylinder cylinders[] = {{0, 1, 1},  {-1, 1, 1}, {nan, 1, 1}, {inf, 1, 1}, {1, 0, 0},
                                {1, -1, 1}, {1, 1, -1}, {1, inf, 1}, {1, 1, nan}};
  for (const Cylinder &c : cylinders) {
    auto n = node(PrimitiveType::Cylinder);
    n->h = c.h, n->r1 = c.r1, n->r2 = c.r2;
    EXPECT_TRUE(meshOf(*n)->isEmpty()) << n->toString();
  }
  for (const auto &size : {Vec2(0, 1), Vec2(1, -2), Vec2(nan, 1), Vec2(1, inf)}) {
    auto n = node(PrimitiveType::Square);
    n->x = size.x(), n->y = size.y();
    const auto polygon = outlinesOf(*n);
    ASSERT_TRUE(polygon);
    EXPECT_TRUE(polygon->outlines().empty());
    EXPECT_FALSE(polygon->isSanitized());
  }
}

TEST(PrimitiveGeometry, SquareIsOneCounterclockwiseOutline)
{
  auto n = node(PrimitiveType::Square);
  n->x = 2, n->y = 4;
  auto polygon = outlinesOf(*n);
  ASSERT_TRUE(polygon);
  ASSERT_EQ(polygon->outlines().size(), 1u);
  const std::vector<Vec2> corners = {Vec2(0, 0), Vec2(2, 0), Vec2(2, 4), Vec2(0, 4)};
  // Comparing the whole list fixes the starting corner and the order, not only the set of corners.
  EXPECT_EQ(polygon->outlines()[0].vertices, corners);
  EXPECT_TRUE(polygon->outlines()[0].positive);
  EXPECT_TRUE(polygon->isSanitized());
  EXPECT_DOUBLE_EQ(signedArea(polygon->outlines()[0]), 8);
  n->center = true;
  polygon = outlinesOf(*n);
  const std::vector<Vec2> centred = {Vec2(-1, -2), Vec2(1, -2), Vec2(1, 2), Vec2(-1, 2)};
  EXPECT_EQ(polygon->outlines()[0].vertices, centred);
}

// Four points and faces listed clockwise seen from outside, as scripts give them.
std::unique_ptr<PrimitiveNode> tetrahedron()
{
  auto n = node(PrimitiveType::Polyhedron);
  using L = ScriptValue::List;
  n->points = L{L{0.0, 0.0, 0.0}, L{1.0, 0.0, 0.0}, L{0.0, 1.0, 0.0}, L{0.0, 0.0, 1.0}};
  // As listed, 0, 1, 2 runs counterclockwise seen from above, so its normal points up towards
  // point 3, into the solid. Reversed, it points down and out.
  n->faces = L{L{0, 1, 2}, L{0, 3, 1}, L{0, 2, 3}, L{1, 3, 2}};
  return n;
}

TEST(PrimitiveGeometry, PolyhedronReversesFacesGivenClockwise)
{
  auto n = tetrahedron();
  n->convexity = 4;
  const auto mesh = meshOf(*n);
  ASSERT_TRUE(mesh);
  ASSERT_EQ(mesh->polygons.size(), 4u);
  // The sign shows the reversal: with the faces kept as listed the volume would be -1/6.
  EXPECT_NEAR(meshcheck::volume(*mesh), 1.0 / 6, 1e-15);
  EXPECT_EQ(inwardFaces(*mesh), 0);
  EXPECT_EQ(meshcheck::closednessProblems(*mesh), "");
  const PolySet::Polygon first = {Vec3(0, 1, 0), Vec3(1, 0, 0), Vec3(0, 0, 0)};
  // Face 0, 1, 2 is stored as 2, 1, 0.
  EXPECT_EQ(mesh->polygons[0], first);
  EXPECT_EQ(mesh->convexity, 4);
  // The flag has three states; for faces given by a script it is neither true nor false.
  EXPECT_TRUE(boost::indeterminate(mesh->convexFlag()));
}

TEST(PrimitiveGeometry, PolyhedronSkipsEntriesOutsideThePointList)
{
  auto n = tetrahedron();
  using L = ScriptValue::List;
  // Three points leave 0 to 2 as valid indices. The second point has only two numbers and gets z =
  // 0.
  n->points = L{L{0.0, 0.0, 0.0}, L{1.0, 2.0}, L{0.0, 1.0, 0.0}};
  // -1, 3 and NaN select nothing; "a" and -0.5 select point 0; 1.9 selects point 1;
  // an empty face and a face that is no list still begin a polygon.
  n->faces = L{L{-1, 2, 3, 1.9, "a"}, L{}, ScriptValue(5), L{-0.5, std::nan("")}, L{4294967296.0}};
  const auto mesh = meshOf(*n);
  ASSERT_TRUE(mesh);
  // One polygon per entry of the face list, even when nothing in the entry selects a point.
  ASSERT_EQ(mesh->polygons.size(), 5u);
  // The first face selects 2, then 1 from 1.9, then 0 from "a"; reversed, that is 0, 1, 2.
  const PolySet::Polygon first = {Vec3(0, 0, 0), Vec3(1, 2, 0), Vec3(0, 1, 0)};
  EXPECT_EQ(mesh->polygons[0], first);
  EXPECT_TRUE(mesh->polygons[1].empty());
  EXPECT_TRUE(mesh->polygons[2].empty());
  EXPECT_EQ(mesh->polygons[3], PolySet::Polygon{Vec3(0, 0, 0)});
  // 4294967296 is 2^32 and would become 0 if cut to 32 bits; it must select nothing instead of
  // point 0.
  EXPECT_TRUE(mesh->polygons[4].empty());
}

TEST(PrimitiveGeometry, PolyhedronWithABadPointHasNoGeometry)
{
  using L = ScriptValue::List;
  // Lists of one or four entries, entries that are no numbers, infinite and NaN coordinates and a
  // value that is no list are all refused. Two finite numbers are not among them, since they make
  // a point with z = 0.
  const ScriptValue badPoints[] = {L{"a", 2.0, 3.0}, L{"a", 2.0},      L{1.0},     L{1.0, 2.0, 3.0, 4.0},
                                   ScriptValue(7),   L{1.0, inf, 0.0}, L{nan, 0.0}};
  for (const ScriptValue &bad : badPoints) {
    auto n = tetrahedron();
    n->points = L{L{0.0, 0.0, 0.0}, L{1.0, 0.0, 0.0}, bad};
    // The first face avoids the bad point, so the error arises after a good face has been read,
    // and still the whole result is null.
    n->faces = L{L{0, 1}, L{1, 0, 2}};
    CollectedMessages messages;
    EXPECT_EQ(n->createGeometry(), nullptr) << bad.toString();
    // The position of the entry within its face.
    EXPECT_EQ(messages.lines,
              std::vector<std::string>{"ERROR: Unable to convert point at index 2 to a vec3 of numbers"})
        << bad.toString();
  }
}

TEST(PrimitiveGeometry, PolygonOutlinesFromPointsAndPaths)
{
  using L = ScriptValue::List;
  auto n = node(PrimitiveType::Polygon);
  n->points = L{L{0.0, 0.0}, L{4.0, 0.0}, L{4.0, 4.0}, L{0.0, 4.0}, L{1.0, 1.0}};
  n->convexity = 3;
  // Without paths: one outline of all points in order.
  auto polygon = outlinesOf(*n);
  ASSERT_TRUE(polygon);
  ASSERT_EQ(polygon->outlines().size(), 1u);
  EXPECT_EQ(polygon->outlines()[0].vertices.size(), 5u);
  // The point inside the square is taken as the fifth corner like any other; no point is sorted
  // out by its position.
  EXPECT_EQ(polygon->outlines()[0].vertices[4], Vec2(1, 1));
  EXPECT_TRUE(polygon->outlines()[0].positive);
  // Unlike square and circle, an outline from a script's points is not marked as sanitized.
  EXPECT_FALSE(polygon->isSanitized());
  EXPECT_EQ(polygon->convexity, 3);
  // With paths: one outline per path, out-of-range entries skipped, empty ones kept.
  n->paths = L{L{0, 1, 2, 7, -1}, L{}, L{4, "x"}};
  polygon = outlinesOf(*n);
  ASSERT_TRUE(polygon);
  ASSERT_EQ(polygon->outlines().size(), 3u);
  // With five points, 7 and -1 are out of range, so three of the five entries remain.
  EXPECT_EQ(polygon->outlines()[0].vertices, (std::vector<Vec2>{Vec2(0, 0), Vec2(4, 0), Vec2(4, 4)}));
  EXPECT_TRUE(polygon->outlines()[1].vertices.empty());
  // "x" counts as index 0, so the path gives point 4 and then point 0.
  EXPECT_EQ(polygon->outlines()[2].vertices, (std::vector<Vec2>{Vec2(1, 1), Vec2(0, 0)}));
  // The flag does not depend on the shape: the empty outline and the one of two corners enclose no
  // area and are positive too.
  for (const auto &outline : polygon->outlines()) EXPECT_TRUE(outline.positive);
}

TEST(PrimitiveGeometry, PolygonWithoutOutlinesHasNoGeometry)
{
  using L = ScriptValue::List;
  auto n = node(PrimitiveType::Polygon);
  n->points = L{L{0.0, 0.0}, L{1.0, 0.0}};
  // Two points without paths do not make an outline, and the result is null, not an empty outline
  // set.
  EXPECT_EQ(n->createGeometry(), nullptr);
  n->paths = ScriptValue(3);
  // Paths that are no list give null as well.
  EXPECT_EQ(n->createGeometry(), nullptr);
  n->points = ScriptValue();
  n->paths = ScriptValue();
  EXPECT_EQ(n->createGeometry(), nullptr);
}

TEST(PrimitiveGeometry, PolygonWithABadPointHasNoGeometry)
{
  using L = ScriptValue::List;
  struct Row
  {
    ScriptValue bad;
    // The bad value as the message prints it, with strings in quotes.
    std::string text;
  };
  const Row rows[] = {
      {L{0.0, 0.0, 0.0}, "[0, 0, 0]"},
      {L{"a", 1.0}, "[\"a\", 1]"},
      {ScriptValue(5), "5"},
      {L{1.0, inf}, "[1, inf]"},
      {L{}, "[]"},
  };
  for (const Row &row : rows) {
    auto n = node(PrimitiveType::Polygon);
    // Good points stand before and after the bad one; a single bad point refuses the whole
    // polygon. Three numbers are refused here, although the polyhedron accepts two as well as
    // three.
    n->points = L{L{0.0, 0.0}, L{1.0, 0.0}, row.bad, L{0.0, 1.0}};
    CollectedMessages messages;
    EXPECT_EQ(n->createGeometry(), nullptr) << row.text;
    EXPECT_EQ(messages.lines, std::vector<std::string>{"ERROR: Unable to convert point " + row.text +
                                                       " at index 2 to a vec2 of numbers"});
  }
}
} // namespace
