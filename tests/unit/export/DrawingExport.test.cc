// The drawing writers on outlines the cases cannot reach through a script: single
// vertices, outlines without vertices, several outlines, number text and the frame.
#include "DrawingExport.h"

#include "Polygon2d.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {
// Compares the complete DXF text, and the path or opening tag of the SVG text, with strings built
// from fixed pieces and one LINE block per expected edge. Outlines go in as plain vertex lists,
// and the writers fill a string stream. The comparison is exact, so a change in spacing, number
// format or order fails. DXF keeps y as given while SVG negates it, which is why a y of 0 is
// expected as -0.
const std::string dxfHead = "  0\nSECTION\n  2\nBLOCKS\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
const std::string dxfTail = "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  0\nENDSEC\n  0\nEOF\n";
const std::string svgTail = "\" stroke=\"black\" fill=\"lightgray\" stroke-width=\"0.5\"/></svg>\n";

std::string dxfLine(const std::string &x0, const std::string &y0, const std::string &x1, const std::string &y1)
{
  // Both x values come before both y values: codes 10 and 11, then 20 and 21.
  return "  0\nLINE\n  8\n0\n 10\n" + x0 + "\n 11\n" + x1 + "\n 20\n" + y0 + "\n 21\n" + y1 + "\n";
}

// Braces nest as outlines, vertices, coordinates; an inner {} is an outline without vertices.
Polygon2d polygon(std::initializer_list<std::vector<Vec2>> outlines)
{
  Polygon2d p;
  for (const auto &vertices : outlines) {
    PolygonOutline o;
    o.vertices = vertices;
    p.addOutline(o);
  }
  return p;
}

std::string dxf(const Polygon2d &p)
{
  std::ostringstream out;
  writeDxf(p, out);
  return out.str();
}

std::string svg(const Polygon2d &p)
{
  std::ostringstream out;
  writeSvg(p, out);
  return out.str();
}

// The text between the path's opening and its closing attributes.
std::string svgPath(const std::string &text)
{
  const std::string open = "<path d=\"\n";
  const size_t start = text.find(open) + open.size();
  // The tail is cut off by its length and not compared, so svgTail must be as long as what the
  // writer puts after the path.
  return text.substr(start, text.size() - svgTail.size() - start);
}

TEST(DrawingExport, AnOutlineOfOneVertexIsALineToItself)
{
  const Polygon2d p = polygon({{{1.5, -2}}});
  // The vertex is both ends of its closing edge, so DXF gets one line of zero length, while SVG
  // gets a bare M and z.
  EXPECT_EQ(dxf(p), dxfHead + dxfLine("1.5", "-2", "1.5", "-2") + dxfTail);
  EXPECT_EQ(svgPath(svg(p)), "M 1.5,2 z\n");
}

TEST(DrawingExport, OutlinesWithoutVerticesWriteNothing)
{
  const Polygon2d p = polygon({{}, {{0, 0}, {1, 0}, {0, 1}}, {}});
  // Three vertices give three lines, the last leading back to the first; the empty outlines on
  // either side add nothing, not even a blank line.
  EXPECT_EQ(dxf(p), dxfHead + dxfLine("0", "0", "1", "0") + dxfLine("1", "0", "0", "1") + dxfLine("0", "1", "0", "0") +
                        dxfTail);
  EXPECT_EQ(svgPath(svg(p)), "M 0,-0 L 1,-0 L 0,-1 z\n");
}

TEST(DrawingExport, EveryOutlineIsWrittenAsStoredIntoOnePath)
{
  // A hole is written like any outline, in its own vertex order.
  Polygon2d p = polygon({{{0, 0}, {4, 0}, {4, 4}}, {{1, 1}, {1, 2}, {2, 2}}});
  EXPECT_EQ(svgPath(svg(p)), "M 0,-0 L 4,-0 L 4,-4 z\nM 1,-1 L 1,-2 L 2,-2 z\n");
  EXPECT_EQ(dxf(p), dxfHead + dxfLine("0", "0", "4", "0") + dxfLine("4", "0", "4", "4") + dxfLine("4", "4", "0", "0") +
                        dxfLine("1", "1", "1", "2") + dxfLine("1", "2", "2", "2") + dxfLine("2", "2", "1", "1") +
                        dxfTail);
}

TEST(DrawingExport, NumbersHaveSixSignificantDigitsAndThreeExponentDigits)
{
  const Polygon2d p = polygon({{{1234567, 0.5}}});
  // 1234567 has seven digits, one more than is kept, so it is rounded and turns to exponent form.
  EXPECT_EQ(dxf(p), dxfHead + dxfLine("1.23457e+006", "0.5", "1.23457e+006", "0.5") + dxfTail);
}

TEST(DrawingExport, TheSvgFrameRoundsTheBoxOutward)
{
  const Polygon2d p = polygon({{{-0.5, -7.25}, {3.1, 2.9}}});
  // The width is 4 - (-1) = 5 and the height 8 - (-3) = 11; the viewBox adds one unit on every
  // side, so it starts at -2 -4 and measures 7 by 13.
  const std::string text = svg(p);
  // left -1, top floor(-2.9) = -3, right 4, bottom ceil(7.25) = 8.
  EXPECT_NE(text.find("<svg width=\"5\" height=\"11\" viewBox=\"-2 -4 7 13\" "
                      "xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\">\n"),
            std::string::npos);
}

} // namespace
