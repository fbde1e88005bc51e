// The polygon mesh: construction, cache cost, box, dump, merge, transform and resize.
#include "PolySet.h"

#include "MeshCheck.h"

#include <cfloat>
#include <gtest/gtest.h>
#include <memory>

namespace {
// An empty box has its bounds the wrong way round, the lower at the largest double and the upper
// at the most negative. The first point added then replaces both.
const Vec3 emptyMin = Vec3::Constant(DBL_MAX);
const Vec3 emptyMax = Vec3::Constant(-DBL_MAX);

// Vertices go to the polygon opened last, so beginPolygon has to come first. An empty list would
// still leave a polygon without vertices.
void addPolygon(PolySet &ps, std::initializer_list<Vec3> vertices)
{
  ps.beginPolygon();
  for (const auto &v : vertices) ps.addVertex(v);
}

// The unit cube with every face counter-clockwise seen from outside.
PolySet unitCube()
{
  PolySet ps(3);
  addPolygon(ps, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  addPolygon(ps, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}});
  addPolygon(ps, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
  addPolygon(ps, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}});
  addPolygon(ps, {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}});
  addPolygon(ps, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}});
  return ps;
}

Polygon2d unitSquare()
{
  Polygon2d p;
  PolygonOutline o;
  o.vertices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  p.addOutline(o);
  return p;
}

TEST(PolySet, NewSetIsEmpty)
{
  PolySet ps(3);
  EXPECT_TRUE(ps.isEmpty());
  EXPECT_EQ(ps.getDimension(), 3u);
  EXPECT_EQ(ps.convexity, 1);
  // The convex flag has three states. A new set is undecided, and isConvex answers true only for a
  // definite yes.
  EXPECT_FALSE(ps.isConvex());
  EXPECT_TRUE(boost::indeterminate(ps.convexFlag()));
  EXPECT_TRUE(ps.getPolygon().outlines().empty());
  EXPECT_EQ(ps.memorySize(), sizeof(PolySet));
  EXPECT_EQ(ps.getBoundingBox().min(), emptyMin);
  EXPECT_EQ(ps.getBoundingBox().max(), emptyMax);
}

TEST(PolySet, ConvexFlagTable)
{
  EXPECT_TRUE(PolySet(3, true).isConvex());
  EXPECT_FALSE(PolySet(3, false).isConvex());
  EXPECT_FALSE(PolySet(3, boost::indeterminate).isConvex());
  // The square itself is convex, but a set made from outlines does not claim it.
  EXPECT_FALSE(PolySet(unitSquare()).isConvex());
}

TEST(PolySet, MemorySizeGrowsByVerticesAndOutlines)
{
  PolySet ps(3);
  addPolygon(ps, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  EXPECT_EQ(ps.memorySize(), sizeof(PolySet) + 3 * sizeof(Vec3));
  ps.polygons.back().reserve(50); // capacity is not counted
  addPolygon(ps, {{0, 0, 0}});
  EXPECT_EQ(ps.memorySize(), sizeof(PolySet) + 4 * sizeof(Vec3));

  PolySet flat(unitSquare());
  addPolygon(flat, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  // Each outline adds its own object and its 2D vertices to the cost: here three Vec3 for the
  // triangle, one PolygonOutline and four Vec2 for the square.
  EXPECT_EQ(flat.memorySize(), sizeof(PolySet) + 3 * sizeof(Vec3) + sizeof(PolygonOutline) + 4 * sizeof(Vec2));
}

TEST(PolySet, MadeFromPolygon2dHoldsOutlinesOnly)
{
  Polygon2d square = unitSquare();
  square.setSanitized(true);
  // This convexity belongs to the outline object. The set keeps a separate one, which stays at 1
  // below while the embedded polygon still reports 5.
  square.convexity = 5;
  PolySet ps(square);
  EXPECT_EQ(ps.getDimension(), 2u);
  EXPECT_EQ(ps.convexity, 1);
  // Emptiness and the box look at the polygons alone, so a set with nothing but outlines counts as
  // empty.
  EXPECT_TRUE(ps.isEmpty());
  EXPECT_EQ(ps.getBoundingBox().min(), emptyMin);
  EXPECT_EQ(ps.getBoundingBox().max(), emptyMax);
  ASSERT_EQ(ps.getPolygon().outlines().size(), 1u);
  EXPECT_EQ(ps.getPolygon().outlines()[0].vertices[2], Vec2(1, 1));
  EXPECT_TRUE(ps.getPolygon().isSanitized());
  EXPECT_EQ(ps.getPolygon().convexity, 5);
}

TEST(PolySet, BuildingOrderAndBoundingBox)
{
  PolySet ps(3);
  ps.beginPolygon();
  ps.addVertex(1, 2, 3);
  // Prepending puts a vertex before all earlier ones, so the last one prepended, (0, 0, 9), ends
  // up first, and the two added vertices keep their order at the back.
  ps.prependVertex(-1, 0, 4);
  ps.addVertex(Vec3(5, -6, 0));
  ps.prependVertex(Vec3(0, 0, 9));
  ASSERT_EQ(ps.polygons.size(), 1u);
  EXPECT_EQ(ps.polygons[0], (PolySet::Polygon{{0, 0, 9}, {-1, 0, 4}, {1, 2, 3}, {5, -6, 0}}));
  EXPECT_EQ(ps.getBoundingBox().min(), Vec3(-1, -6, 0));
  EXPECT_EQ(ps.getBoundingBox().max(), Vec3(5, 2, 9));
}

TEST(PolySet, MergeAppendsCopiesAndKeepsOwnFlags)
{
  PolySet a(3, true);
  a.convexity = 2;
  addPolygon(a, {{0, 0, 0}});
  // The source differs from the target in dimension, outlines and convexity flag, so anything
  // merge took over besides polygons would show in the checks below.
  PolySet b(unitSquare());
  addPolygon(b, {{1, 1, 1}, {2, 2, 2}});
  addPolygon(b, {{3, 3, 3}});
  a.merge(b);
  ASSERT_EQ(a.polygons.size(), 3u);
  EXPECT_EQ(a.polygons[1], (PolySet::Polygon{{1, 1, 1}, {2, 2, 2}}));
  EXPECT_EQ(a.polygons[2], (PolySet::Polygon{{3, 3, 3}}));
  EXPECT_EQ(a.getDimension(), 3u);
  // Merging does not work the flag out again; it stays as given to the constructor, whatever
  // polygons come in.
  EXPECT_TRUE(a.isConvex());
  EXPECT_EQ(a.convexity, 2);
  EXPECT_TRUE(a.getPolygon().outlines().empty());
  EXPECT_EQ(b.polygons.size(), 2u);
}

TEST(PolySet, CopyIsDeep)
{
  PolySet ps(unitSquare());
  ps.convexity = 7;
  addPolygon(ps, {{1, 2, 0}});
  // The caller owns the copy, hence the unique_ptr. Changing the source afterwards shows that the
  // two share no vertices.
  std::unique_ptr<Geometry> g(ps.copy());
  ps.polygons[0][0] = Vec3(9, 9, 9);
  auto *c = dynamic_cast<PolySet *>(g.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->polygons[0][0], Vec3(1, 2, 0));
  EXPECT_EQ(c->getDimension(), 2u);
  EXPECT_EQ(c->convexity, 7);
  EXPECT_EQ(c->getPolygon().outlines().size(), 1u);
}

TEST(PolySet, TransformMovesPolygonsNotEmbeddedOutlines)
{
  PolySet ps(unitSquare());
  addPolygon(ps, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  Transform3 m = Transform3::Identity();
  m.translate(Vec3(10, 20, 0));
  ps.transform(m);
  EXPECT_EQ(ps.polygons[0], (PolySet::Polygon{{10, 20, 0}, {11, 20, 0}, {11, 21, 0}}));
  // After a transform the outlines no longer match the polygons: the corner (1, 1) is still there
  // in the outline, while its polygon vertex has moved to (11, 21, 0).
  EXPECT_EQ(ps.getPolygon().outlines()[0].vertices[2], Vec2(1, 1));
}

TEST(PolySet, TransformKeepsFacesOutwardTable)
{
  struct Case
  {
    const char *name;
    Vec3 scale;
    double volume;
  };
  const Case cases[] = {
      {"identity", {1, 1, 1}, 1},        {"mirror x", {-1, 1, 1}, 1},
      {"negative scale", {2, -1, 1}, 2}, {"half turn", {-1, -1, 1}, 1}, // determinant positive: no reversal needed
      {"point mirror", {-1, -1, -1}, 1},
  };
  for (const auto &c : cases) {
    PolySet cube = unitCube();
    Transform3 m = Transform3::Identity();
    // Eigen multiplies each step on the right, so the scale acts first and the shift by 3 is not
    // scaled.
    m.translate(Vec3(3, 0, 0));
    m.scale(c.scale);
    cube.transform(m);
    // The expected volume is the product of the absolute scale factors, for instance 2 * |-1| * 1
    // = 2.
    EXPECT_DOUBLE_EQ(meshcheck::volume(cube), c.volume) << c.name;
  }
}

TEST(PolySet, MirrorReversesEachPolygon)
{
  PolySet ps(3);
  addPolygon(ps, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  Transform3 m = Transform3::Identity();
  m.scale(Vec3(-1, 1, 1));
  ps.transform(m);
  // Mirroring alone gives (0,0,0), (-1,0,0), (-1,1,0), (0,1,0). The negative determinant then
  // reverses that list, so the former last vertex comes first.
  EXPECT_EQ(ps.polygons[0], (PolySet::Polygon{{0, 1, 0}, {-1, 1, 0}, {-1, 0, 0}, {0, 0, 0}}));

  // A quarter turn keeps the order.
  PolySet turned(3);
  addPolygon(turned, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  Transform3 r = Transform3::Identity();
  // The values fill the matrix row by row, giving x' = -y and y' = x with determinant 1.
  r.matrix().topLeftCorner<3, 3>() << 0, -1, 0, 1, 0, 0, 0, 0, 1;
  turned.transform(r);
  EXPECT_EQ(turned.polygons[0], (PolySet::Polygon{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}));
}

TEST(PolySet, ResizeTable)
{
  struct Case
  {
    Vec3 newsize;
    bool ax, ay, az;
    Vec3 min, max;
  };
  // The box 10 x 5 x 2, from the origin.
  const Case cases[] = {
      {{20, 0, 0}, false, true, true, {0, 0, 0}, {20, 10, 4}},
      {{20, 0, 0}, false, false, false, {0, 0, 0}, {20, 5, 2}},
      {{0, 0, 0}, true, true, true, {0, 0, 0}, {10, 5, 2}},
      {{0, 10, 0}, true, false, true, {0, 0, 0}, {20, 10, 4}},
      {{0, 0, 4}, true, true, false, {0, 0, 0}, {20, 10, 4}},
      {{5, 0, 4}, false, true, false, {0, 0, 0}, {5, 2.5, 4}},   // x is the larger request, so y follows x
      {{10, 10, 0}, false, false, true, {0, 0, 0}, {10, 10, 2}}, // a tie keeps x, so z gets x's factor 1
      {{-3, 0, 0}, true, true, true, {0, 0, 0}, {10, 5, 2}},
  };
  for (const auto &c : cases) {
    PolySet ps(3);
    addPolygon(ps, {{0, 0, 0}, {10, 5, 2}});
    // A positive size sets its axis's factor, 20 / 10 = 2 in the first row; zero or less requests
    // nothing. Axes flagged for auto size take the factor of the largest requested size, not of
    // the largest factor: for (5, 0, 4) the factors are 0.5 and 2, and y becomes 5 * 0.5 = 2.5.
    ps.resize(c.newsize, Eigen::Matrix<bool, 3, 1>(c.ax, c.ay, c.az));
    EXPECT_EQ(ps.getBoundingBox().min(), c.min) << c.newsize.transpose();
    EXPECT_EQ(ps.getBoundingBox().max(), c.max) << c.newsize.transpose();
  }
}

TEST(PolySet, ResizeScalesAboutTheOrigin)
{
  PolySet ps(3);
  addPolygon(ps, {{2, -1, 0}, {12, 1, 1}});
  // The factor is 20 / (12 - 2) = 2, and it multiplies coordinates rather than offsets from the
  // box corner, so the lower x moves from 2 to 4.
  ps.resize(Vec3(20, 0, 0), Eigen::Matrix<bool, 3, 1>(false, false, false));
  EXPECT_EQ(ps.getBoundingBox().min(), Vec3(4, -1, 0));
  EXPECT_EQ(ps.getBoundingBox().max(), Vec3(24, 1, 1));
}

TEST(PolySet, ResizeAlongZeroExtentKeepsCoordinatesFinite)
{
  PolySet ps(3);
  addPolygon(ps, {{0, 0, 0}, {10, 5, 0}}); // flat in z
  // No factor can stretch a zero extent to 3, so z stays 0, while y follows x with 20 / 10 = 2.
  ps.resize(Vec3(20, 0, 3), Eigen::Matrix<bool, 3, 1>(false, true, false));
  EXPECT_EQ(ps.getBoundingBox().min(), Vec3(0, 0, 0));
  EXPECT_EQ(ps.getBoundingBox().max(), Vec3(20, 10, 0));

  PolySet tall(3);
  addPolygon(tall, {{0, 0, 0}, {0, 0, 2}}); // no extent in x and y
  // The only requested axis has no extent and yields no usable factor, so auto size leaves z at 2.
  tall.resize(Vec3(8, 0, 0), Eigen::Matrix<bool, 3, 1>(false, true, true));
  EXPECT_EQ(tall.getBoundingBox().min(), Vec3(0, 0, 0));
  EXPECT_EQ(tall.getBoundingBox().max(), Vec3(0, 0, 2));
}

// A mesh wider than the largest double still has its width: the plain difference of
// its bounds would be infinite, the factor 0, and the mesh flat.
TEST(PolySet, ResizeOfAMeshWiderThanTheLargestDouble)
{
  PolySet ps(3);
  addPolygon(ps, {{-1.5e308, 0, 0}, {1.5e308, 1, 2}});
  ps.resize(Vec3(600, 0, 0), Eigen::Matrix<bool, 3, 1>(false, false, true));
  // 600 / 3e308 = 2e-306 on x, and on z by auto size; the factor is rounded.
  const BoundingBox box = ps.getBoundingBox();
  EXPECT_NEAR(box.min().x(), -300, 1e-12);
  EXPECT_NEAR(box.max().x(), 300, 1e-12);
  EXPECT_EQ(box.max().y(), 1);
  // Dividing by the expected 2 * 2e-306 makes this a relative test; an absolute tolerance would
  // also accept a z of 0.
  EXPECT_NEAR(box.max().z() / 4e-306, 1, 1e-15);
}

TEST(PolySet, DumpOf3dSet)
{
  PolySet ps(3);
  ps.convexity = 2;
  addPolygon(ps, {{0, 0, 0}, {10, 0, 0}, {1.5, -2, 100}});
  // A polygon opened but never filled still counts in the dump and prints its heading.
  ps.beginPolygon();
  // Eigen prints a column vector one number per line, padded to the widest, which is why the zeros
  // under 10 carry one space and those under a single digit none.
  EXPECT_EQ(ps.dump(), "PolySet:\n dimensions:3\n convexity:2\n num polygons: 2\n num outlines: 0\n polygons data:"
                       "\n  polygon begin:\n   vertex:0\n0\n0\n   vertex:10\n 0\n 0\n   vertex:1.5\n -2\n100"
                       "\n  polygon begin:"
                       "\n outlines data:\nPolySet end");
}

TEST(PolySet, DumpOf2dSetShowsOutlines)
{
  PolySet ps(unitSquare());
  addPolygon(ps, {{0.25, 0, 0}});
  // Outline points, unlike polygon vertices, print as x y pairs on one line, and a blank line
  // follows the contour.
  EXPECT_EQ(ps.dump(), "PolySet:\n dimensions:2\n convexity:1\n num polygons: 1\n num outlines: 1\n polygons data:"
                       "\n  polygon begin:\n   vertex:0.25\n   0\n   0"
                       "\n outlines data:contour:\n  0 0  1 0  1 1  0 1\n\nPolySet end");
}
} // namespace
