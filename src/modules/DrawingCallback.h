// The receiver of a glyph outline walk: it flattens the outline's curves into straight
// pieces, places every point by the glyph's offset and the advance of the glyphs before
// it, and makes one outline set per glyph that has contours.
#pragma once

#include "Linalg.h"
#include "PolygonOutline.h"

#include <vector>

class Geometry;
class Polygon2d;

class DrawingCallback
{
public:
  // segments: straight pieces per curve.
  explicit DrawingCallback(unsigned int segments);
  virtual ~DrawingCallback();

  void startGlyph();
  void setGlyphOffset(double x, double y);
  void addGlyphAdvance(double x, double y);
  // Hands the glyph's outline set to the result, or drops it when it has no contour.
  void finishGlyph();

  void moveTo(const Vec2 &to);
  void lineTo(const Vec2 &to);
  void conicTo(const Vec2 &control, const Vec2 &to);
  void cubicTo(const Vec2 &control1, const Vec2 &control2, const Vec2 &to);

  // The finished glyphs; the caller owns them.
  std::vector<const Geometry *> result() const { return glyphs; }

private:
  void addPoint(const Vec2 &point);

  unsigned int segments;
  Vec2 lastPoint = Vec2(0, 0);
  Vec2 glyphOffset = Vec2(0, 0);
  Vec2 advance = Vec2(0, 0);
  PolygonOutline outline;
  Polygon2d *polygon = nullptr;
  std::vector<const Geometry *> glyphs;
};
