// Triangulation of mesh faces in their projection, and the mesh-to-outline projection.
#include "CgalTestSupport.h"

#include "PolySetTools.h"
#include "Polygon2d.h"

namespace {

// Hand-made polygons go through PolySetTools step by step: choosing the coordinate to drop,
// dropping it, cutting one polygon, cutting a whole PolySet, and flattening a mesh into outlines.
// Expected corners are compared exactly, so the results must reuse the input's coordinates instead
// of recomputing them. The environment is registered during static initialization, before any test
// runs, and googletest owns and deletes it.
const auto *const environment = ::testing::AddGlobalTestEnvironment(new cgaltest::AbortOutsideGuards);

using Polygon = PolySet::Polygon;

// The axis is a code for the dropped coordinate: 0 drops z, 1 drops x, 2 drops y, and 3 means the
// points span no plane.
struct AxisCase
{
  const char *name;
  Polygon polygon;
  int axis;
};

TEST(FindProjectionAxis, Table)
{
  const AxisCase cases[] = {
      {"square in z = 0", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 0},
      {"square in x = 5", {{5, 0, 0}, {5, 1, 0}, {5, 1, 1}, {5, 0, 1}}, 1},
      {"square in y = 5", {{0, 5, 0}, {1, 5, 0}, {1, 5, 1}, {0, 5, 1}}, 2},
      // normal (1, 1, 0.5): the x and y parts tie and beat z, so x is dropped
      {"normal with equal x and y parts", {{0, 0, 0}, {1, -1, 0}, {0, -0.5, 1}}, 1},
      // normal (1, 0.5, 1): x and z tie, so z is dropped
      {"normal with equal x and z parts", {{0, 0, 0}, {0, 2, 1}, {1, 0, -1}}, 0},
      {"two points", {{0, 0, 0}, {1, 0, 0}}, 3},
      {"coincident points", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, 3},
      {"collinear points", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, 3},
      {"repeated first point before the plane shows", {{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}}, 1},
  };
  // The normal's sign does not affect the code: the square in y = 5 has a normal along -y and
  // still gives 2. The last case needs points beyond the first three, which lie on one line.
  for (const auto &c : cases) EXPECT_EQ(PolySetTools::findProjectionAxis(c.polygon), c.axis) << c.name;
}

TEST(ProjectVertex, KeepsTheCoordinatesInOrder)
{
  const Vec3 v(1, 2, 3);
  EXPECT_EQ(PolySetTools::projectVertex(v, 0), Vec2(1, 2));
  EXPECT_EQ(PolySetTools::projectVertex(v, 1), Vec2(2, 3));
  EXPECT_EQ(PolySetTools::projectVertex(v, 2), Vec2(1, 3));
}

// Twice the signed area of the triangle seen from +z, positive when counterclockwise. Only the
// first three vertices are read, so at least three must exist.
double orientationZ(const Polygon &t) { return ((t[1] - t[0]).cross(t[2] - t[0])).z(); }

TEST(TriangulatePolygon, KeepsTheWindingOfTheInput)
{
  const Polygon ccw{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const Polygon cw{{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}};
  // The loop takes addresses, not copies, so that comparing the pointer with &ccw below tells
  // which winding to expect.
  for (const auto *polygon : {&ccw, &cw}) {
    std::vector<Polygon> triangles;
    EXPECT_TRUE(PolySetTools::triangulatePolygon(*polygon, triangles, 0));
    ASSERT_EQ(triangles.size(), 2u);
    for (const auto &t : triangles) {
      EXPECT_EQ(orientationZ(t) > 0, polygon == &ccw);
      for (const auto &v : t) EXPECT_NE(std::find(polygon->begin(), polygon->end(), v), polygon->end());
    }
  }
}

TEST(TriangulatePolygon, ATriangleStaysItself)
{
  const Polygon acute{{0, 0, 0}, {4, 0, 0}, {2, 3, 0}};
  const Polygon obtuse{{0, 0, 0}, {10, 0, 0}, {5, 0.5, 0}};
  for (const auto &polygon : {acute, obtuse}) {
    std::vector<Polygon> triangles;
    EXPECT_TRUE(PolySetTools::triangulatePolygon(polygon, triangles, 0));
    ASSERT_EQ(triangles.size(), 1u);
    EXPECT_GT(orientationZ(triangles[0]), 0);
    // The same corners in a cyclic order of the input.
    const auto &t = triangles[0];
    // If t[0] is not a corner of the input, find returns end and first is 3, which the assertion
    // stops before the comparisons. With first = 2, t[1] must be corner 0 and t[2] corner 1.
    const auto first = std::find(polygon.begin(), polygon.end(), t[0]) - polygon.begin();
    ASSERT_LT(first, 3);
    EXPECT_EQ(t[1], polygon[(first + 1) % 3]);
    EXPECT_EQ(t[2], polygon[(first + 2) % 3]);
  }
}

TEST(TriangulatePolygon, AConcavePolygonIsCoveredWithoutItsNotch)
{
  // An L shape of area 3.
  const Polygon l{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
  std::vector<Polygon> triangles;
  EXPECT_TRUE(PolySetTools::triangulatePolygon(l, triangles, 0));
  double area = 0;
  // The areas are signed, so a triangle turned over would subtract from the sum instead of hiding
  // in it. Filling the notch's corner triangle would add 0.5.
  for (const auto &t : triangles) area += orientationZ(t) / 2;
  // A simple polygon of n corners cut without new points gives n - 2 triangles, here 6 - 2.
  EXPECT_EQ(triangles.size(), 4u);
  EXPECT_DOUBLE_EQ(area, 3);
}

TEST(TriangulateFaces, SkipsBadPolygonsWithTheirWarnings)
{
  PolySet in(3);
  auto add = [&](const Polygon &p) {
    in.beginPolygon();
    for (const auto &v : p) in.addVertex(v);
  };
  add({{0, 0, 0}, {1, 0, 0}});                           // too short
  add({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}});                // no plane
  // The edges (0, 0)-(2, 2) and (2, 0)-(0, 2) meet at (1, 1), which is not a corner. The points do
  // span a plane, so this fails later than the two polygons above.
  add({{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}});     // crosses itself
  add({{0, 0, 5}, {1, 0, 5}, {1, 1, 5}, {0, 1, 5}});     // fine
  add({{0, 0, 0}, {1, 0, 0.1}, {1, 1, 0}, {0, 1, 0.1}}); // not planar, still fine
  CollectedMessages messages;
  PolySet out(3);
  PolySetTools::triangulateFaces(in, out);
  ASSERT_EQ(messages.lines.size(), 3u);
  EXPECT_EQ(messages.lines[0], "WARNING: PolySet has polygon with <3 points");
  EXPECT_EQ(messages.lines[1], "WARNING: PolySet has degenerate polygon");
  // Finding the text at position 0 makes this a prefix test; what follows the prefix is left open.
  EXPECT_EQ(messages.lines[2].rfind("CGAL error in dxftess triangulate_polygon: ", 0), 0u) << messages.lines[2];
  // Only the last two quads survive, with two triangles each. Output follows input order, so
  // triangles 2 and 3 belong to in.polygons[4].
  ASSERT_EQ(out.polygons.size(), 4u);
  for (const auto &t : out.polygons) EXPECT_EQ(t.size(), 3u);
  // The nonplanar quad's triangles use its own four corners.
  for (size_t i = 2; i < 4; ++i) {
    // The exact match includes z, so the corners must keep their heights of 0 and 0.1 and not be
    // flattened onto a common plane.
    for (const auto &v : out.polygons[i])
      EXPECT_NE(std::find(in.polygons[4].begin(), in.polygons[4].end(), v), in.polygons[4].end());
  }
}

TEST(ProjectToPolygon2d, OneOutlinePerPolygonUnmerged)
{
  const auto cube = shapes::cube(2, 1, 1, 1);
  std::unique_ptr<Polygon2d> projected(PolySetTools::projectToPolygon2d(*cube));
  ASSERT_TRUE(projected);
  EXPECT_FALSE(projected->isSanitized());
  ASSERT_EQ(projected->outlines().size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    const auto &o = projected->outlines()[i];
    EXPECT_TRUE(o.positive);
    ASSERT_EQ(o.vertices.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
      // Only z is dropped, whichever way the face points. The cube's four upright faces therefore
      // become outlines without area, and they are still expected among the six.
      EXPECT_EQ(o.vertices[k], Vec2(cube->polygons[i][k].x(), cube->polygons[i][k].y()));
    }
  }

  // A mesh without polygons gives an empty Polygon2d, not a null pointer.
  std::unique_ptr<Polygon2d> empty(PolySetTools::projectToPolygon2d(PolySet(3)));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->outlines().empty());
  EXPECT_FALSE(empty->isSanitized());
}

} // namespace
