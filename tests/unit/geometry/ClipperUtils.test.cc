// The clipping adapter: coordinate conversion, orientation on the way in, clean-up and
// flags on the way out, and the Boolean, offset and Minkowski operations.
#include "ClipperUtils.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace ClipperLib;

namespace {
// The positive flag is stored as given and not derived from the winding, so a test can make the
// two disagree.
PolygonOutline outline(std::initializer_list<Vec2> vertices, bool positive = true)
{
  PolygonOutline o;
  o.vertices = vertices;
  o.positive = positive;
  return o;
}

PolygonOutline rectangle(double x0, double y0, double x1, double y1)
{
  return outline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// Passing sanitized = true cleans nothing. It declares that the outlines already have their final
// orientation, so holes must then be given clockwise.
Polygon2d polygon(std::initializer_list<PolygonOutline> outlines, bool sanitized = false)
{
  Polygon2d p;
  for (const auto &o : outlines) p.addOutline(o);
  p.setSanitized(sanitized);
  return p;
}

// Shoelace formula; the modulo closes the outline from the last vertex to the first.
// Counter-clockwise is positive: the unit square sums to 2 and gives 1, and the same square
// clockwise gives -1. An outline without vertices gives 0.
double signedArea(const PolygonOutline &o)
{
  double sum = 0;
  const size_t n = o.vertices.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 &a = o.vertices[i], &b = o.vertices[(i + 1) % n];
    sum += a.x() * b.y() - b.x() * a.y();
  }
  return sum / 2;
}

// Holes run clockwise, so the sum of signed areas is the filled area.
double filledArea(const Polygon2d &p)
{
  double sum = 0;
  for (const auto &o : p.outlines()) sum += signedArea(o);
  return sum;
}

using Result = std::unique_ptr<Polygon2d>;

TEST(ClipperAdapter, CoordinatesAreScaledAndTruncatedTowardZero)
{
  struct Case
  {
    double value;
    cInt expected;
  };
  // The scale is 65536 units to one. 1.00001 becomes 65536.66 and must give 65536, where rounding
  // would give 65537; -1.00001 must give -65536, where rounding down would give -65537. NaN
  // becomes 0, and values beyond the range stop at hiRange with their sign.
  const Case cases[] = {
      {1.00001, 65536}, {-0.000001, 0},      {-1.00001, -65536},    {0.5, 32768},     {2.0 / 65536, 2},
      {NAN, 0},         {INFINITY, hiRange}, {-INFINITY, -hiRange}, {1e300, hiRange},
  };
  for (const auto &c : cases) EXPECT_EQ(ClipperAdapter::toClipperCoordinate(c.value), c.expected) << c.value;
}

TEST(ClipperAdapter, IntegersConvertBackExactly)
{
  PolyTree tree;
  ClipperAdapter::sanitizePaths({{{0, 0}, {65536 * 3 + 1, 0}, {65536 * 3 + 1, 65536}, {0, 65536}}}, tree);
  const Result p(ClipperAdapter::toPolygon2d(tree));
  ASSERT_EQ(p->outlines().size(), 1u);
  bool found = false;
  // Exact comparison is right here: dividing by a power of two loses nothing for a number this
  // small. All vertices are searched because the starting vertex of the result is not fixed.
  for (const Vec2 &v : p->outlines()[0].vertices) found |= v.x() == 3 + 1.0 / 65536;
  EXPECT_TRUE(found);
}

TEST(ClipperAdapter, OnlyUnsanitizedOutlinesAreMadeCounterClockwise)
{
  const PolygonOutline clockwise = outline({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  // The second argument says whether the input counts as sanitized. Orientation is true for a path
  // of positive area, so false means the clockwise order was kept.
  EXPECT_TRUE(Orientation(ClipperAdapter::fromOutline2d(clockwise, false)));
  EXPECT_FALSE(Orientation(ClipperAdapter::fromOutline2d(clockwise, true)));

  const Paths unsanitized = ClipperAdapter::fromPolygon2d(polygon({clockwise}, false));
  const Paths sanitized = ClipperAdapter::fromPolygon2d(polygon({clockwise}, true));
  ASSERT_EQ(unsanitized.size(), 1u);
  ASSERT_EQ(sanitized.size(), 1u);
  EXPECT_TRUE(Orientation(unsanitized[0]));
  EXPECT_FALSE(Orientation(sanitized[0]));
  // The second vertex is still (0, 1), scaled, so the sanitized path also keeps its order of
  // vertices.
  EXPECT_EQ(sanitized[0][1], IntPoint(0, 65536));
}

TEST(ClipperAdapter, SanitizingNestedOutlinesMakesAHole)
{
  // Both rectangles run counter-clockwise, so the hole comes from the nesting and not from the
  // input's winding. The result lists the outer outline first and turns the inner one clockwise,
  // hence -16 for its 4 by 4 area.
  const Result p(ClipperAdapter::sanitize(polygon({rectangle(0, 0, 10, 10), rectangle(3, 3, 7, 7)})));
  EXPECT_TRUE(p->isSanitized());
  EXPECT_EQ(p->convexity, 1);
  ASSERT_EQ(p->outlines().size(), 2u);
  EXPECT_TRUE(p->outlines()[0].positive);
  EXPECT_DOUBLE_EQ(signedArea(p->outlines()[0]), 100);
  EXPECT_FALSE(p->outlines()[1].positive);
  EXPECT_DOUBLE_EQ(signedArea(p->outlines()[1]), -16);
}

TEST(ClipperAdapter, ContoursThinnerThanTheCleaningDistanceDisappear)
{
  // 0.0005 is 32 units after scaling, so the strip does not vanish through truncation to zero
  // height; the clean-up removes it. The second square shows that its neighbours stay.
  const Result p(ClipperAdapter::sanitize(polygon({rectangle(0, 0, 10, 0.0005), rectangle(20, 0, 21, 1)})));
  ASSERT_EQ(p->outlines().size(), 1u);
  EXPECT_DOUBLE_EQ(signedArea(p->outlines()[0]), 1);
}

TEST(ClipperAdapter, UnionKeepsSeparateOutlinesAndMergesOverlaps)
{
  const Polygon2d a = polygon({rectangle(0, 0, 1, 1)});
  const Polygon2d b = polygon({rectangle(5, 5, 6, 6)});
  // Overlaps a in a strip 0.5 wide, so the merged area is 1 + 1 - 0.5.
  const Polygon2d c = polygon({rectangle(0.5, 0, 1.5, 1)});
  const Result apart(ClipperAdapter::apply({&a, &b}, ctUnion));
  ASSERT_TRUE(apart);
  EXPECT_EQ(apart->outlines().size(), 2u);
  EXPECT_DOUBLE_EQ(filledArea(*apart), 2);
  const Result merged(ClipperAdapter::apply({&a, &c}, ctUnion));
  ASSERT_TRUE(merged);
  ASSERT_EQ(merged->outlines().size(), 1u);
  EXPECT_DOUBLE_EQ(filledArea(*merged), 1.5);
  // No operands give a null result rather than an empty polygon, so callers have to test before
  // dereferencing.
  EXPECT_EQ(ClipperAdapter::apply({}, ctUnion), nullptr);
}

TEST(ClipperAdapter, UnionOfPartsUnitesOnlyWhatMeets)
{
  // Glyph-like parts: a square with a square hole, one overlapping it, one touching the
  // second along an edge, one apart, and one without a point.
  const Polygon2d ring = polygon({rectangle(0, 0, 10, 10), outline({{3, 3}, {3, 7}, {7, 7}, {7, 3}})}, true);
  const Polygon2d over = polygon({rectangle(9, 0, 12, 2)});
  const Polygon2d touching = polygon({rectangle(12, 0, 14, 2)});
  const Polygon2d apart = polygon({rectangle(20, 0, 21, 1)});
  const Polygon2d none = polygon({});
  struct Case
  {
    const char *what;
    std::vector<const Polygon2d *> parts;
    size_t outlines;
    double area;
  };
  // The areas: the ring is 100 - 16 = 84, over is 6 and shares 2 with the ring, touching is 4 and
  // shares just the edge x = 12. In the chain, touching and the ring come first and do not meet;
  // over, the last part, has to join them into one group. The ring's hole adds one outline to each
  // case it is in.
  const Case cases[] = {
      {"apart, kept in their order", {&apart, &ring}, 3, 1 + 84},
      {"overlapping, merged", {&ring, &over}, 2, 84 + 6 - 2},
      {"a chain through a touching edge", {&touching, &ring, &over}, 2, 84 + 6 - 2 + 4},
      {"nothing in a part", {&none, &apart}, 1, 1},
  };
  for (const auto &c : cases) {
    const Result parts(ClipperAdapter::applyUnionOfParts(c.parts));
    // The plain union of the same parts is the reference: grouping may not change the number of
    // outlines.
    const Result whole(ClipperAdapter::apply(c.parts, ctUnion));
    ASSERT_TRUE(parts && whole) << c.what;
    EXPECT_EQ(parts->outlines().size(), c.outlines) << c.what;
    EXPECT_DOUBLE_EQ(filledArea(*parts), c.area) << c.what;
    EXPECT_EQ(whole->outlines().size(), c.outlines) << c.what;
    EXPECT_TRUE(parts->isSanitized()) << c.what;
  }
  // Groups come in the order of their first part: the far square's outline first.
  const Result ordered(ClipperAdapter::applyUnionOfParts({&apart, &ring}));
  EXPECT_DOUBLE_EQ(signedArea(ordered->outlines().front()), 1);
  EXPECT_EQ(ClipperAdapter::applyUnionOfParts({&none}), nullptr);
  EXPECT_EQ(ClipperAdapter::applyUnionOfParts({}), nullptr);
}

TEST(ClipperAdapter, UnsanitizedInputsAreResolvedEvenOddBeforeTheOperation)
{
  // Under the non-zero rule of the union alone the inner square would be filled.
  const Polygon2d nested = polygon({rectangle(0, 0, 10, 10), rectangle(3, 3, 7, 7)});
  const Result p(ClipperAdapter::apply({&nested}, ctUnion));
  ASSERT_TRUE(p);
  EXPECT_DOUBLE_EQ(filledArea(*p), 84);
  // A sanitized input keeps its orientations: the clockwise inner outline is a hole.
  Polygon2d oriented = polygon({rectangle(0, 0, 10, 10), outline({{3, 3}, {3, 7}, {7, 7}, {7, 3}})}, true);
  const Result q(ClipperAdapter::apply({&oriented}, ctUnion));
  ASSERT_TRUE(q);
  EXPECT_DOUBLE_EQ(filledArea(*q), 84);
}

TEST(ClipperAdapter, DifferenceSubtractsTheUnionOfAllLaterPolygons)
{
  const Polygon2d base = polygon({rectangle(0, 0, 10, 10)});
  const Polygon2d cut1 = polygon({rectangle(2, 2, 6, 6)});
  const Polygon2d cut2 = polygon({rectangle(4, 4, 8, 8)});
  const Result p(ClipperAdapter::apply({&base, &cut1, &cut2}, ctDifference));
  ASSERT_TRUE(p);
  // The cuts overlap in the 2 by 2 square from 4 to 6, which may be subtracted once only: 100 - 28
  // = 72. They merge into one hole, hence two outlines.
  EXPECT_DOUBLE_EQ(filledArea(*p), 100 - (16 + 16 - 4));
  ASSERT_EQ(p->outlines().size(), 2u);
  EXPECT_TRUE(p->outlines()[0].positive);
  EXPECT_FALSE(p->outlines()[1].positive);

  const Polygon2d all = polygon({rectangle(-1, -1, 11, 11)});
  // Nothing of the base is left, and that is reported as null, not as a polygon without outlines.
  EXPECT_EQ(ClipperAdapter::apply({&base, &all}, ctDifference), nullptr);
}

TEST(ClipperAdapter, IntersectionOfThreeRunsAsAChain)
{
  const Polygon2d a = polygon({rectangle(0, 0, 4, 4)});
  const Polygon2d b = polygon({rectangle(2, 0, 6, 4)});
  const Polygon2d c = polygon({rectangle(0, 1, 6, 3)});
  const Polygon2d far = polygon({rectangle(10, 10, 11, 11)});
  const Result common(ClipperAdapter::apply({&a, &b, &c}, ctIntersection));
  ASSERT_TRUE(common);
  // a and b share x from 2 to 4, and c cuts y to 1 to 3, which leaves 2 by 2.
  EXPECT_DOUBLE_EQ(filledArea(*common), 4);
  // An empty chain still gives a polygon set; two disjoint polygons give none.
  const Result emptyChain(ClipperAdapter::apply({&a, &b, &far}, ctIntersection));
  ASSERT_TRUE(emptyChain);
  EXPECT_TRUE(emptyChain->outlines().empty());
  EXPECT_TRUE(emptyChain->isSanitized());
  // "Nothing in common" thus has two forms, an empty polygon from three operands and null from
  // two, and a caller must handle both.
  EXPECT_EQ(ClipperAdapter::apply({&a, &far}, ctIntersection), nullptr);
}

TEST(ClipperAdapter, ExecuteMergesWithTheGivenFillRule)
{
  // Both paths run the same way, so the winding number inside the inner one is 2: filled under
  // non-zero, giving one contour, but a hole under even-odd, giving two. The coordinates are raw
  // integer units, not scaled ones.
  const Path outer{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  const Path inner{{1, 1}, {3, 1}, {3, 3}, {1, 3}};
  EXPECT_EQ(ClipperAdapter::execute({outer, inner}, ctUnion, pftNonZero).size(), 1u);
  EXPECT_EQ(ClipperAdapter::execute({outer, inner}, ctUnion, pftEvenOdd).size(), 2u);
}

TEST(ClipperAdapter, OffsetGrowsAndShrinks)
{
  const Polygon2d square = polygon({rectangle(0, 0, 10, 10)}, true);
  // The greatest distance between a unit circle and the chords of a regular 30-sided polygon in
  // it. Such a polygon has an area of about 3.119, some 0.02 below pi, which the 0.05 allowed for
  // the round offset covers.
  const double tolerance = 1 - std::cos(M_PI / 30);
  const Result grown(ClipperAdapter::applyOffset(square, 1, jtRound, 2, tolerance));
  ASSERT_EQ(grown->outlines().size(), 1u);
  EXPECT_TRUE(grown->outlines()[0].positive);
  EXPECT_TRUE(grown->isSanitized());
  // Rounded corners: more than the four of a square, area close to 100 + 40 + pi.
  EXPECT_GT(grown->outlines()[0].vertices.size(), 8u);
  EXPECT_NEAR(filledArea(*grown), 140 + M_PI, 0.05);
  const Result mitred(ClipperAdapter::applyOffset(square, 1, jtMiter, 2, tolerance));
  // A mitred right angle reaches 1.41 times the offset, within the limit of 2, so the corners stay
  // sharp and the result is 12 by 12.
  EXPECT_NEAR(filledArea(*mitred), 144, 1e-9);
  // Shrinking by 6 exceeds half the width of 5. Unlike a Boolean operation with no result, this
  // gives an empty polygon and not null.
  const Result shrunk(ClipperAdapter::applyOffset(square, -6, jtRound, 2, tolerance));
  EXPECT_TRUE(shrunk->outlines().empty());
}

TEST(ClipperAdapter, TranslatePathsMovesByTheFirstPointOfPositivePaths)
{
  const Paths a{{{0, 0}, {1, 0}, {0, 1}}};
  // The first path is positive and moves a by (10, 20). The second runs clockwise and the third is
  // empty; neither adds a path.
  const Paths b{{{10, 20}, {11, 20}, {10, 21}}, {{100, 100}, {100, 101}, {101, 100}}, {}};
  Paths target{{{7, 7}}};
  ClipperAdapter::translatePaths(a, b, target);
  // Results are appended: the path already in target stays at index 0.
  ASSERT_EQ(target.size(), 2u);
  EXPECT_EQ(target[1], (Path{{10, 20}, {11, 20}, {10, 21}}));
}

TEST(ClipperAdapter, MinkowskiOfOnePolygonIsAnUnchangedCopy)
{
  // Every property is one that sanitizing would change: the flag, the negative outline and a
  // convexity other than 1. Finding them all again shows that a single operand skips the clipping.
  Polygon2d p = polygon({outline({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, false)}, false);
  p.convexity = 4;
  const Result copy(ClipperAdapter::applyMinkowski({&p}));
  EXPECT_FALSE(copy->isSanitized());
  EXPECT_EQ(copy->convexity, 4);
  ASSERT_EQ(copy->outlines().size(), 1u);
  EXPECT_FALSE(copy->outlines()[0].positive);
  EXPECT_EQ(copy->outlines()[0].vertices, p.outlines()[0].vertices);
}

TEST(ClipperAdapter, MinkowskiSumsOfSquares)
{
  const Polygon2d unit = polygon({rectangle(0, 0, 1, 1)});
  const Result twice(ClipperAdapter::applyMinkowski({&unit, &unit}));
  // A single outline means that the partial sums were merged without a seam or a hole.
  ASSERT_EQ(twice->outlines().size(), 1u);
  EXPECT_DOUBLE_EQ(filledArea(*twice), 4);
  const BoundingBox box = twice->getBoundingBox();
  EXPECT_EQ(box.min(), Vec3(0, 0, 0));
  EXPECT_EQ(box.max(), Vec3(2, 2, 0));
  // Three operands: the running union takes the place of the first.
  const Polygon2d bar = polygon({rectangle(0, 0, 3, 1)});
  const Result three(ClipperAdapter::applyMinkowski({&unit, &unit, &bar}));
  ASSERT_EQ(three->outlines().size(), 1u);
  // Widths and heights add up: 1 + 1 + 3 by 1 + 1 + 1.
  EXPECT_DOUBLE_EQ(filledArea(*three), 5 * 3);
}
} // namespace
