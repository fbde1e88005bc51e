// The DXF and SVG drawing writers.
#include "DrawingExport.h"

#include "NumberFormat.h"
#include "Polygon2d.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <string>

namespace {
// The C library's numeric locale is "C" while a drawing is written, and the user's
// default afterwards, however the writer is left.
class NumericLocaleC
{
public:
  NumericLocaleC() { std::setlocale(LC_NUMERIC, "C"); }
  ~NumericLocaleC() { std::setlocale(LC_NUMERIC, ""); }
  NumericLocaleC(const NumericLocaleC &) = delete;
  NumericLocaleC &operator=(const NumericLocaleC &) = delete;
};

std::string number(double value) { return formatGeneralNumber(value); }
// Not through the stream, whose locale might group digits.
std::string integer(int value) { return std::to_string(value); }

// A rounded bound of the SVG frame. Kept well inside the int range, so that the frame's
// sums cannot overflow; a box without vertices has no finite bound and gives 0.
int frameBound(double value)
{
  constexpr double limit = 1 << 29;
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(value, -limit, limit));
}
} // namespace

void writeDxf(const Polygon2d &polygon, std::ostream &output)
{
  NumericLocaleC locale;
  output << "  0\nSECTION\n  2\nBLOCKS\n  0\nENDSEC\n"
         << "  0\nSECTION\n  2\nENTITIES\n";
  for (const PolygonOutline &outline : polygon.outlines()) {
    const auto &vertices = outline.vertices;
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i) {
      const Vec2 &from = vertices[i];
      const Vec2 &to = vertices[(i + 1) % n];
      output << "  0\nLINE\n"
             << "  8\n0\n"
             << " 10\n"
             << number(from.x()) << "\n"
             << " 11\n"
             << number(to.x()) << "\n"
             << " 20\n"
             << number(from.y()) << "\n"
             << " 21\n"
             << number(to.y()) << "\n";
    }
  }
  output << "  0\nENDSEC\n"
         << "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  0\nENDSEC\n"
         << "  0\nEOF\n";
}

void writeSvg(const Polygon2d &polygon, std::ostream &output)
{
  NumericLocaleC locale;
  const BoundingBox box = polygon.getBoundingBox();
  // The y axis points down in SVG.
  const bool hasBox = !box.isEmpty();
  const int left = hasBox ? frameBound(std::floor(box.min().x())) : 0;
  const int top = hasBox ? frameBound(std::floor(-box.max().y())) : 0;
  const int right = hasBox ? frameBound(std::ceil(box.max().x())) : 0;
  const int bottom = hasBox ? frameBound(std::ceil(-box.min().y())) : 0;
  const int width = right - left;
  const int height = bottom - top;

  output << "<?xml version=\"1.0\" standalone=\"no\"?>\n"
         << "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
         << "<svg width=\"" << integer(width) << "\" height=\"" << integer(height) << "\" viewBox=\""
         << integer(left - 1) << " " << integer(top - 1) << " " << integer(width + 2) << " " << integer(height + 2)
         << "\" xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\">\n"
         << "<title>Brelvane Model</title>\n"
         << "<path d=\"\n";
  for (const PolygonOutline &outline : polygon.outlines()) {
    const auto &vertices = outline.vertices;
    if (vertices.empty()) continue;
    output << "M " << number(vertices[0].x()) << "," << number(-vertices[0].y());
    for (size_t i = 1; i < vertices.size(); ++i) {
      output << " L " << number(vertices[i].x()) << "," << number(-vertices[i].y());
      if (i % 6 == 5) output << "\n";
    }
    output << " z\n";
  }
  output << "\" stroke=\"black\" fill=\"lightgray\" stroke-width=\"0.5\"/></svg>\n";
}
