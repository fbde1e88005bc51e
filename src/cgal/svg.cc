// The fixed pieces of the SVG debug drawings.
#include "svg.h"

#include <sstream>

namespace {
// Stands for the stroke width in the style sheet until svgStyle fills it in.
const std::string strokeWidthMark = "__STROKEW__";

// Works in place and replaces every occurrence. An empty from matches at each position, so the
// loop would not end: callers must pass a non-empty one.
void replaceAll(std::string &text, const std::string &from, const std::string &to)
{
  // The search resumes behind the inserted text, so to may itself contain from: turning "a" into
  // "aa" stops after one replacement.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}
} // namespace

std::string svgHeader(int width, int height)
{
  std::ostringstream out;
  out << "<svg width='" << width << "px' height='" << height << "px'"
      << " xmlns='http://www.w3.org/2000/svg' version='1.1'>";
  return out.str();
}

std::string svgBorder()
{
  std::ostringstream out;
  const int w = svgCanvasWidth;
  const int h = svgCanvasHeight;
  out << " <!-- border -->\n"
      << "  <polyline points='0,0 " << w << ",0 " << w << "," << h << " 0," << h << "'"
      << " style='fill:none;stroke:black' />\n"
      << " <!-- /border -->";
  return out.str();
}

std::string svgAxes()
{
  // One unbroken line draws three strokes by returning to the centre 10,465 after each: the
  // vertical from 455 to 475, the horizontal from 18 to 2, the diagonal from 14,461 to 6,469.
  return " <!-- axes -->\n"
         "  <polyline points='10,455 10,475 10,465 18,465 2,465 10,465 14,461 6,469 10,465'"
         " style='fill:none;stroke:black;' />\n"
         " <!-- /axes -->";
}

std::string svgStyle(const std::string &strokeWidth)
{
  // The classes with b1 in their name draw gold, those with b0 green.
  static const char *const classes[][2] = {
      {"halfedge_f0_b1_m0", "gold"},  {"halfedge_f0_b1_m1", "gold"},  {"halfedge_f0_b0_m0", "green"},
      {"halfedge_f0_b0_m1", "green"}, {"halfedge_f1_b1_m0", "gold"},  {"halfedge_f1_b1_m1", "gold"},
      {"halfedge_f1_b0_m0", "green"}, {"halfedge_f1_b0_m1", "green"},
  };
  std::string style = "\t<style type='text/css'>\n";
  for (const auto &entry : classes) {
    style +=
        std::string("\t.") + entry[0] + " { stroke: " + entry[1] + "; stroke-width: " + strokeWidthMark + "px } \n";
  }
  style += "\t</style>";
  // One pass fills all eight rules. The unit is already in the text, so strokeWidth is the bare
  // number: "1" gives "stroke-width: 1px".
  replaceAll(style, strokeWidthMark, strokeWidth);
  return style;
}

// The text goes in as it stands, so ampersands and angle brackets must arrive already escaped.
std::string svgLabel(const std::string &text)
{
  return "   <text fill='black' x='20' y='40' font-size='24'>" + text + "</text>";
}
