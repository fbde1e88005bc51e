// The outline receiver: where curve pieces land, how contours split into outlines and
// how the glyph offset and the accumulated advance place every point.
#include "DrawingCallback.h"

#include "Polygon2d.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
std::vector<std::unique_ptr<const Polygon2d>> take(const DrawingCallback &callback)
{
  std::vector<std::unique_ptr<const Polygon2d>> glyphs;
  for (const Geometry *g : callback.result()) glyphs.emplace_back(dynamic_cast<const Polygon2d *>(g));
  return glyphs;
}

void expectPoints(const PolygonOutline &outline, const std::vector<Vec2> &expected)
{
  ASSERT_EQ(outline.vertices.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(outline.vertices[i].x(), expected[i].x(), 1e-12) << i;
    EXPECT_NEAR(outline.vertices[i].y(), expected[i].y(), 1e-12) << i;
  }
  EXPECT_TRUE(outline.positive);
}

TEST(DrawingCallback, CurvesAddOnePointPerSegment)
{
  struct Case
  {
    unsigned int segments;
    bool cubic;
    std::vector<Vec2> points;
  };
  // From (0, 0) over control points to (2, 0); the control points lift the curve.
  const Case cases[] = {
      {2, false, {{0, 0}, {1, 1}, {2, 0}}},  // conic: t = 0.5 is (1, 1)
      {0, false, {{0, 0}, {3, 0}}},          // no piece: the line starts from the end
      {2, true, {{0, 0}, {1, 1.5}, {2, 0}}}, // cubic: t = 0.5 is (1, 1.5)
      {4, false, {{0, 0}, {0.5, 0.75}, {1, 1}, {1.5, 0.75}, {2, 0}}},
  };
  for (const Case &c : cases) {
    DrawingCallback callback(c.segments);
    callback.startGlyph();
    callback.moveTo(Vec2(0, 0));
    if (c.cubic) callback.cubicTo(Vec2(0, 2), Vec2(2, 2), Vec2(2, 0));
    else callback.conicTo(Vec2(1, 2), Vec2(2, 0));
    if (c.segments == 0) callback.lineTo(Vec2(3, 0));
    callback.finishGlyph();
    const auto glyphs = take(callback);
    ASSERT_EQ(glyphs.size(), 1u) << c.segments;
    ASSERT_EQ(glyphs[0]->outlines().size(), 1u);
    expectPoints(glyphs[0]->outlines()[0], c.points);
  }
}

TEST(DrawingCallback, ContoursOffsetsAndAdvances)
{
  DrawingCallback callback(2);
  callback.startGlyph();
  callback.setGlyphOffset(10, 20);
  callback.moveTo(Vec2(0, 0));
  callback.lineTo(Vec2(1, 0));
  callback.moveTo(Vec2(5, 5));
  callback.lineTo(Vec2(6, 5));
  callback.addGlyphAdvance(3, 1);
  callback.finishGlyph();

  // A glyph without contours (a space) is dropped, but its advance still counts.
  callback.startGlyph();
  callback.setGlyphOffset(0, 0);
  callback.addGlyphAdvance(2, 0);
  callback.finishGlyph();

  callback.startGlyph();
  callback.setGlyphOffset(0, 0);
  callback.moveTo(Vec2(0, 0));
  // The curve starts at the contour's point, not at the placed point.
  callback.conicTo(Vec2(1, 1), Vec2(2, 0));
  callback.finishGlyph();

  const auto glyphs = take(callback);
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_TRUE(glyphs[0]->isSanitized());
  EXPECT_EQ(glyphs[0]->convexity, 1);
  ASSERT_EQ(glyphs[0]->outlines().size(), 2u);
  expectPoints(glyphs[0]->outlines()[0], {{10, 20}, {11, 20}});
  expectPoints(glyphs[0]->outlines()[1], {{15, 25}, {16, 25}});
  ASSERT_EQ(glyphs[1]->outlines().size(), 1u);
  expectPoints(glyphs[1]->outlines()[0], {{5, 1}, {6, 1.5}, {7, 1}});
}
} // namespace
