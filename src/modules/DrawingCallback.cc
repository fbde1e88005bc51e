// The glyph outline receiver: curve flattening and the per-glyph outline sets.
#include "DrawingCallback.h"

#include "Polygon2d.h"

// Collects outline points into the current contour, contours into the current glyph's set, and
// finished sets into the result list. moveTo closes the previous contour and finishGlyph the last
// one. Offset and advance are added only when a point is stored.
DrawingCallback::DrawingCallback(unsigned int segments) : segments(segments) {}

// A glyph left unfinished is not handed out, so it is freed here.
DrawingCallback::~DrawingCallback() { delete polygon; }

void DrawingCallback::startGlyph()
{
  delete polygon;
  polygon = new Polygon2d();
  polygon->convexity = 1;
  polygon->setSanitized(true);
}

void DrawingCallback::setGlyphOffset(double x, double y) { glyphOffset = Vec2(x, y); }

void DrawingCallback::addGlyphAdvance(double x, double y) { advance += Vec2(x, y); }

void DrawingCallback::finishGlyph()
{
  if (!polygon) startGlyph();
  // No further moveTo closes the last contour, so it is added here.
  if (!outline.vertices.empty()) {
    polygon->addOutline(outline);
    outline.vertices.clear();
  }
  if (polygon->outlines().empty()) {
    delete polygon;
  }
  else {
    glyphs.push_back(polygon);
  }
  polygon = nullptr;
}

void DrawingCallback::addPoint(const Vec2 &point) { outline.vertices.push_back(point + glyphOffset + advance); }

void DrawingCallback::moveTo(const Vec2 &to)
{
  if (!polygon) startGlyph();
  if (!outline.vertices.empty()) {
    polygon->addOutline(outline);
    outline.vertices.clear();
  }
  addPoint(to);
  // Kept without offset and advance, because addPoint adds them to the curve points computed from
  // it.
  lastPoint = to;
}

void DrawingCallback::lineTo(const Vec2 &to)
{
  addPoint(to);
  lastPoint = to;
}

void DrawingCallback::conicTo(const Vec2 &control, const Vec2 &to)
{
  const double step = 1.0 / segments;
  // Starts at 1 because the curve's start point is already stored. With 2 segments, i = 1 gives t
  // = 0.5: a quarter start, half control and a quarter end.
  for (unsigned int i = 1; i <= segments; ++i) {
    const double t = i * step;
    const double u = 1 - t;
    addPoint(u * u * lastPoint + 2 * u * t * control + t * t * to);
  }
  lastPoint = to;
}

void DrawingCallback::cubicTo(const Vec2 &control1, const Vec2 &control2, const Vec2 &to)
{
  const double step = 1.0 / segments;
  for (unsigned int i = 1; i <= segments; ++i) {
    const double t = i * step;
    const double u = 1 - t;
    addPoint(u * u * u * lastPoint + 3 * u * u * t * control1 + 3 * u * t * t * control2 + t * t * t * to);
  }
  lastPoint = to;
}
