// The 2D outline set: emptiness, box, cache cost, dump, transform and resize.
#include "Polygon2d.h"
#include "CollectedMessages.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Builds small outlines by hand, adds them to a Polygon2d and compares what the class then
// reports: emptiness, box, byte count, dump text, and the vertices left by transform and resize.
// Nearly every expected coordinate is compared exactly, so the inputs are values such as 0.25 or 3
// that scale without rounding. Matrices come mostly from diagonal(), and signedArea2() shows which
// way an outline winds after a mirror. Tests that check warnings create their CollectedMessages
// before the call that should, or should not, report something.
PolygonOutline outline(std::initializer_list<Vec2> vertices, bool positive = true)
{
  PolygonOutline o;
  o.vertices = vertices;
  o.positive = positive;
  return o;
}

// Twice the signed area: positive for counter-clockwise.
double signedArea2(const PolygonOutline &o)
{
  double sum = 0;
  const size_t n = o.vertices.size();
  for (size_t i = 0; i < n; ++i) {
    // The modulo pairs the last vertex with the first, which closes the outline. The unit square
    // (0,0), (1,0), (1,1), (0,1) sums 0 + 1 + 1 + 0 = 2, twice its area. With no vertices the loop
    // never runs, so n = 0 is never a divisor.
    const Vec2 &a = o.vertices[i], &b = o.vertices[(i + 1) % n];
    sum += a.x() * b.y() - b.x() * a.y();
  }
  return sum;
}

Transform2 diagonal(double a, double b, double c)
{
  // Only the diagonal is written below, so the identity supplies the zeros elsewhere. a and b
  // scale x and y; c is the bottom-right element of the 3x3 homogeneous matrix.
  Transform2 m = Transform2::Identity();
  m.matrix().diagonal() << a, b, c;
  return m;
}

// The box of nothing is inverted, min at the largest double and max at the lowest, so the first
// point added replaces both corners.
const Vec3 emptyMin = Vec3::Constant(DBL_MAX);
const Vec3 emptyMax = Vec3::Constant(-DBL_MAX);

TEST(Polygon2d, NewPolygonIsEmpty)
{
  Polygon2d p;
  EXPECT_EQ(p.getDimension(), 2u);
  EXPECT_TRUE(p.isEmpty());
  EXPECT_FALSE(p.isSanitized());
  EXPECT_EQ(p.convexity, 1);
  EXPECT_EQ(p.dump(), "");
  EXPECT_EQ(p.getBoundingBox().min(), emptyMin);
  EXPECT_EQ(p.getBoundingBox().max(), emptyMax);
  EXPECT_EQ(p.memorySize(), sizeof(Polygon2d));
}

// isEmpty() goes by outlines, not vertices, so a polygon that is not empty can still have the
// inverted box. Code that needs real corners must check the box itself.
TEST(Polygon2d, OutlineWithoutVerticesIsNotEmptyButHasNoBox)
{
  Polygon2d p;
  p.addOutline(PolygonOutline());
  EXPECT_FALSE(p.isEmpty());
  EXPECT_EQ(p.getBoundingBox().min(), emptyMin);
  EXPECT_EQ(p.getBoundingBox().max(), emptyMax);
}

TEST(Polygon2d, BoundingBoxCountsHolesAndLiesAtZeroHeight)
{
  Polygon2d p;
  p.addOutline(outline({{0, 0}, {4, 0}, {0, 3}}));
  EXPECT_EQ(p.getBoundingBox().min(), Vec3(0, 0, 0));
  EXPECT_EQ(p.getBoundingBox().max(), Vec3(4, 3, 0));

  // The hole reaches outside the triangle on purpose: x = -1 lowers the minimum and y = 5 raises
  // the maximum, which shows that outlines with positive = false count too.
  p.addOutline(outline({{-1, 5}, {1, 1}}, false));
  EXPECT_EQ(p.getBoundingBox().min(), Vec3(-1, 0, 0));
  EXPECT_EQ(p.getBoundingBox().max(), Vec3(4, 5, 0));
}

TEST(Polygon2d, MemorySizeCountsOutlinesAndVerticesNotCapacity)
{
  Polygon2d p;
  PolygonOutline triangle = outline({{0, 0}, {1, 0}, {0, 1}});
  triangle.vertices.reserve(100);
  p.addOutline(triangle);
  p.addOutline(PolygonOutline());
  // Two outline headers but three points: the outline without vertices still costs its own size,
  // and the 100 reserved places add nothing.
  EXPECT_EQ(p.memorySize(), sizeof(Polygon2d) + 2 * sizeof(PolygonOutline) + 3 * sizeof(Vec2));
}

TEST(Polygon2d, DumpTable)
{
  struct Case
  {
    std::vector<PolygonOutline> outlines;
    std::string expected;
  };
  // Both numbers of a vertex are padded to the wider of the two. For (0.5, -2) the width is three,
  // giving "0.5" and " -2", while (10, 0) in the same outline uses two.
  const Case cases[] = {
      {{outline({{0, 0}, {1, 0}, {1, 1}, {0, 1}})}, "contour:\n  0 0  1 0  1 1  0 1\n"},
      // Each vertex is aligned by itself; holes look the same.
      {{outline({{10, 0}, {0.5, -2}}, false)}, "contour:\n  10  0  0.5  -2\n"},
      {{outline({{-2.5, 0.5}})}, "contour:\n  -2.5  0.5\n"},
      {{PolygonOutline()}, "contour:\n\n"},
      // Six significant digits, the system's three-digit exponent.
      {{outline({{1e6, 1.0 / 3}}), outline({{1, 2}})}, "contour:\n    1e+006 0.333333\ncontour:\n  1 2\n"},
  };
  for (const auto &c : cases) {
    Polygon2d p;
    for (const auto &o : c.outlines) p.addOutline(o);
    EXPECT_EQ(p.dump(), c.expected);
  }
}

TEST(Polygon2d, CopyIsDeep)
{
  Polygon2d p;
  p.addOutline(outline({{1, 2}, {3, 4}}, false));
  p.setSanitized(true);
  p.convexity = 4;
  std::unique_ptr<Geometry> g(p.copy());
  auto *q = dynamic_cast<Polygon2d *>(g.get());
  ASSERT_NE(q, nullptr);
  // Changing the original after the copy is what proves depth: with shared vertices, (3, 4) would
  // read (6, 8) in q.
  p.transform(diagonal(2, 2, 1));
  ASSERT_EQ(q->outlines().size(), 1u);
  EXPECT_EQ(q->outlines()[0].vertices[1], Vec2(3, 4));
  EXPECT_FALSE(q->outlines()[0].positive);
  EXPECT_TRUE(q->isSanitized());
  EXPECT_EQ(q->convexity, 4);
}

// Singularity is judged on the whole 3x3 matrix, so flatBottom removes the object although its x
// and y scales are 1. The outlines go, while the sanitized flag and convexity stay.
TEST(Polygon2d, SingularTransformRemovesEverythingWithOneWarning)
{
  Transform2 flatBottom = Transform2::Identity();
  flatBottom.matrix()(2, 2) = 0; // only the bottom row makes it singular
  for (const Transform2 &m : {diagonal(2, 0, 1), diagonal(0, 0, 1), flatBottom}) {
    Polygon2d p;
    p.addOutline(outline({{0, 0}, {1, 0}, {0, 1}}));
    p.setSanitized(true);
    p.convexity = 3;
    CollectedMessages messages;
    p.transform(m);
    EXPECT_EQ(messages.lines, std::vector<std::string>{"Warning: Scaling a 2D object with 0 - removing object"});
    EXPECT_TRUE(p.isEmpty());
    EXPECT_TRUE(p.isSanitized());
    EXPECT_EQ(p.convexity, 3);
  }
}

TEST(Polygon2d, TransformMapsByAffinePartAndKeepsOrderWhenNotMirrored)
{
  Polygon2d p;
  p.addOutline(outline({{0, 0}, {1, 0}, {1, 1}}));
  Transform2 m = Transform2::Identity();
  // Filled row by row, so x' = 5 - y and y' = x: (1, 1) lands on (4, 1). The determinant is 1,
  // hence the unchanged vertex order.
  m.matrix() << 0, -1, 5, 1, 0, 0, 0, 0, 1; // a quarter turn, then 5 along x
  CollectedMessages messages;
  p.transform(m);
  EXPECT_TRUE(messages.lines.empty());
  const auto &v = p.outlines()[0].vertices;
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0], Vec2(5, 0));
  EXPECT_EQ(v[1], Vec2(5, 1));
  EXPECT_EQ(v[2], Vec2(4, 1));
}

// A mirror alone would turn counter-clockwise into clockwise and contradict the positive flags, so
// the vertex order is reversed as well. With x negated the square becomes (0,0), (-1,0), (-1,1),
// (0,1), and is then stored from its last point to its first.
TEST(Polygon2d, MirrorKeepsOrientationFlagsAndSanitized)
{
  struct Case
  {
    Transform2 m;
    std::vector<Vec2> expectedOuter;
  };
  Transform2 mirrorDiagonal = Transform2::Identity();
  mirrorDiagonal.matrix() << 0, 1, 0, 1, 0, 0, 0, 0, 1; // swaps x and y
  const Case cases[] = {
      {diagonal(-1, 1, 1), {{0, 1}, {-1, 1}, {-1, 0}, {0, 0}}},
      {diagonal(1, -2, 1), {{0, -2}, {1, -2}, {1, 0}, {0, 0}}},
      {mirrorDiagonal, {{1, 0}, {1, 1}, {0, 1}, {0, 0}}},
  };
  for (const auto &c : cases) {
    Polygon2d p;
    p.addOutline(outline({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));                  // counter-clockwise
    p.addOutline(outline({{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}}, false)); // clockwise hole
    p.setSanitized(true);
    p.transform(c.m);
    ASSERT_EQ(p.outlines().size(), 2u);
    EXPECT_EQ(p.outlines()[0].vertices, c.expectedOuter);
    EXPECT_GT(signedArea2(p.outlines()[0]), 0);
    EXPECT_LT(signedArea2(p.outlines()[1]), 0);
    EXPECT_TRUE(p.outlines()[0].positive);
    EXPECT_FALSE(p.outlines()[1].positive);
    EXPECT_TRUE(p.isSanitized());
  }
}

TEST(Polygon2d, ResizeTable)
{
  struct Case
  {
    Vec2 newSize;
    bool autoX, autoY;
    Vec2 min, max;
  };
  // Each row resizes a 2 x 1 rectangle. A size of 0 keeps that axis unless it is automatic, when
  // it takes the other axis's factor: {4, 0} with autoY scales both by 4 / 2 = 2 and gives 4 x 2.
  const Case cases[] = {
      {{4, 0}, false, false, {0, 0}, {4, 1}},   {{4, 0}, false, true, {0, 0}, {4, 2}},
      {{0, 3}, true, false, {0, 0}, {6, 3}},    {{0, 3}, false, false, {0, 0}, {2, 3}},
      {{3, 3}, true, true, {0, 0}, {3, 3}},     // both given: no automatic axis
      {{0, 0}, true, true, {0, 0}, {2, 1}},     // nothing requested
      {{-4, 0}, true, true, {0, 0}, {2, 1}},    // a negative size counts as none
      {{1, -5}, false, true, {0, 0}, {1, 0.5}}, // x is the larger request
  };
  for (const auto &c : cases) {
    Polygon2d p;
    p.addOutline(outline({{0, 0}, {2, 0}, {2, 1}, {0, 1}}));
    p.resize(c.newSize, Eigen::Matrix<bool, 2, 1>(c.autoX, c.autoY));
    const BoundingBox b = p.getBoundingBox();
    EXPECT_EQ(Vec2(b.min().x(), b.min().y()), c.min) << c.newSize.transpose();
    EXPECT_EQ(Vec2(b.max().x(), b.max().y()), c.max) << c.newSize.transpose();
  }
}

TEST(Polygon2d, ResizeAlongZeroExtentKeepsCoordinatesFinite)
{
  Polygon2d p;
  p.addOutline(outline({{0, 0}, {2, 0}})); // no extent in y
  // x scales by 4 / 2 = 2, but y would need 3 / 0, and 0 times infinity is NaN. The y coordinates
  // must stay 0 instead.
  p.resize(Vec2(4, 3), Eigen::Matrix<bool, 2, 1>(false, false));
  const auto &v = p.outlines()[0].vertices;
  EXPECT_EQ(v[0], Vec2(0, 0));
  EXPECT_EQ(v[1], Vec2(4, 0));
}
} // namespace
