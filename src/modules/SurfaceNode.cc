// Height files and the mesh of the surface node.
#include "SurfaceNode.h"
#include "PlatformServices.h"

#include "LibraryPath.h"
#include "Messages.h"
#include "PolySet.h"
#include "TextTrim.h"
#include "Visitor.h"

#include <algorithm>
#include <boost/format.hpp>
#include <boost/lexical_cast.hpp>
#include <cmath>
#include <fstream>
#include <limits>
#include <lodepng.h>
#include <sstream>

namespace {
// Reads a grid of heights and builds a mesh over it. createGeometry asks readHeightData for the
// cells; that takes the image path or the text path by the file's content, and both fill the same
// kind of map. The mesh is then laid out in grid units, the column along x and the line along y,
// and its top, walls and bottom share their edge points.
const char *const castError = "bad lexical cast: source type value could not be interpreted as target";

std::vector<std::string> tokens(const std::string &line)
{
  std::vector<std::string> result;
  size_t start = line.find_first_not_of(" \t");
  while (start != std::string::npos) {
    const size_t end = line.find_first_of(" \t", start);
    result.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
    start = end == std::string::npos ? end : line.find_first_not_of(" \t", end);
  }
  return result;
}
// The mean of a cell's four corners. Heights near the largest double overflow the plain
// sum; quartering first cannot, and gives the same value wherever the sum is finite
// (halving is exact there), so it is taken only then.
double cellCentre(double a, double b, double d, double e)
{
  const double mean = (a + b + d + e) / 4;
  return std::isfinite(mean) ? mean : a / 4 + b / 4 + d / 4 + e / 4;
}
} // namespace

bool isPngData(const std::vector<unsigned char> &bytes)
{
  static const unsigned char signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  return bytes.size() >= 8 && std::equal(signature, signature + 8, bytes.begin());
}

SurfaceNode::SurfaceNode(const ModuleInstantiation *mi) : LeafNode(mi)
{
  NodeBaseLink<SurfaceNode, LeafNode>::install();
}

VisitResult SurfaceNode::accept(State &state, Visitor &visitor) const { return visitor.visit(state, *this); }

std::string SurfaceNode::name() const { return "surface"; }

std::string SurfaceNode::toString() const
{
  std::ostringstream text;
  text << name() << "(file = ";
  writeQuotedRelativePath(text, filename);
  text << ", center = " << (center ? "true" : "false") << ", invert = " << (invert ? "true" : "false") << ")";
  return text.str();
}

HeightData SurfaceNode::readHeightData(const std::string &path) const
{
  std::vector<unsigned char> bytes;
  // Anything but a regular file goes to the DAT reader, which refuses it with its message.
  if (!isRegularFile(path) || lodepng::load_file(bytes, path) != 0) bytes.clear();
  if (!isPngData(bytes)) return readDatFile(path);
  HeightData data;
  std::vector<unsigned char> pixels;
  unsigned width = 0, height = 0;
  if (lodepng::decode(pixels, width, height, bytes, LCT_RGBA, 8) != 0) {
    printMessage(str(boost::format("ERROR: Can't read PNG image '%s'") % path));
    return data;
  }
  convertImage(data, pixels, width, height);
  return data;
}

void SurfaceNode::convertImage(HeightData &data, const std::vector<unsigned char> &pixels, unsigned width,
                               unsigned height) const
{
  const size_t count = static_cast<size_t>(width) * height;
  auto luminance = [&](size_t i) {
    // Each pixel has four bytes; the fourth, alpha, is not used, so a transparent pixel still
    // counts with its colour.
    const unsigned char *p = &pixels[4 * i];
    return 0.2126L * p[0] + 0.7152L * p[1] + 0.0722L * p[2];
  };
  long double lowest = 100000, highest = 0;
  for (size_t i = 0; i < count; ++i) {
    lowest = std::min(lowest, luminance(i));
    highest = std::max(highest, luminance(i));
  }
  // An image of one luminance has no range to scale: every height is then 0.
  const long double scale = highest > lowest ? 100 / (highest - lowest) : 0;
  for (unsigned r = 0; r < height; ++r) {
    for (unsigned c = 0; c < width; ++c) {
      const double h = static_cast<double>((luminance(size_t(r) * width + c) - lowest) * scale);
      data[{int32_t(height - 1 - r), int32_t(c)}] = invert ? 100 - h : h;
    }
  }
}

HeightData SurfaceNode::readDatFile(const std::string &path) const
{
  HeightData data;
  std::ifstream in;
  if (isRegularFile(path)) in.open(path);
  if (!in.is_open()) {
    printMessage(str(boost::format("WARNING: Can't open DAT file '%s'.") % path));
    return data;
  }
  int32_t lineNumber = 0;
  std::string line;
  while (std::getline(in, line)) {
    line = trimmed(line);
    if (line.empty() || line[0] == '#') continue;
    int32_t column = 0;
    for (const std::string &token : tokens(line)) {
      double value;
      // A NaN or infinite height would reach the mesh and the exact arithmetic; it
      // ends the reading like any other token that is not a number. The warning does
      // not depend on whether a line break follows the last line.
      if (!boost::conversion::try_lexical_convert(token, value) || !std::isfinite(value)) {
        printMessage(str(boost::format("WARNING: Illegal value in '%s': %s") % path % castError));
        return data;
      }
      data[{lineNumber, column}] = value;
      ++column;
    }
    ++lineNumber;
  }
  return data;
}

Geometry *SurfaceNode::createGeometry() const
{
  HeightData data = readHeightData(filename);
  auto *p = new PolySet(3, boost::indeterminate);
  p->convexity = convexity;

  int lines = 0, columns = 0;
  double lowest = std::numeric_limits<double>::max();
  for (const auto &cell : data) {
    lines = std::max(lines, cell.first.first + 1);
    columns = std::max(columns, cell.first.second + 1);
    lowest = std::min(lowest, cell.second);
  }
  const double z0 = data.empty() ? std::numeric_limits<double>::max() : lowest - 1;
  const double ox = center ? (1 - columns) / 2.0 : 0;
  const double oy = center ? (1 - lines) / 2.0 : 0;
  auto h = [&](int l, int c) { return data[{l, c}]; };
  // A wall corner at the height of the bottom falls on the bottom corner below it: on
  // the lowest height where 1 is below its last place (z0 is that height then), or on a
  // missing cell read as 0 over a bottom at 0. The wall then has that corner once (a
  // triangle) or, with both top corners there, is left out: a face through one point
  // twice is one no triangulation takes, and the mesh stays closed.
  auto quad = [&](std::initializer_list<Vec3> corners) {
    std::vector<Vec3> face;
    for (const Vec3 &v : corners) {
      if (face.empty() || v != face.back()) face.push_back(v);
    }
    while (face.size() > 1 && face.back() == face.front()) face.pop_back();
    if (face.size() < 3) return;
    p->beginPolygon();
    for (const Vec3 &v : face) p->addVertex(v);
  };

  for (int l = 1; l < lines; ++l) {
    for (int c = 1; c < columns; ++c) {
      const double x = c + ox, y = l + oy;
      const double a = h(l - 1, c - 1), b = h(l - 1, c), d = h(l, c - 1), e = h(l, c);
      const Vec3 m(x - 0.5, y - 0.5, cellCentre(a, b, d, e));
      quad({{x - 1, y - 1, a}, {x, y - 1, b}, m});
      quad({{x, y - 1, b}, {x, y, e}, m});
      quad({{x, y, e}, {x - 1, y, d}, m});
      quad({{x - 1, y, d}, {x - 1, y - 1, a}, m});
    }
  }
  if (lines > 1) {
    const double xr = columns - 1 + ox;
    for (int l = 1; l < lines; ++l) {
      quad({{ox, l - 1 + oy, z0}, {ox, l - 1 + oy, h(l - 1, 0)}, {ox, l + oy, h(l, 0)}, {ox, l + oy, z0}});
      quad({{xr, l + oy, z0},
            {xr, l + oy, h(l, columns - 1)},
            {xr, l - 1 + oy, h(l - 1, columns - 1)},
            {xr, l - 1 + oy, z0}});
    }
  }
  if (columns > 1) {
    const double yb = lines - 1 + oy;
    for (int c = 1; c < columns; ++c) {
      quad({{c + ox, oy, z0}, {c + ox, oy, h(0, c)}, {c - 1 + ox, oy, h(0, c - 1)}, {c - 1 + ox, oy, z0}});
      quad({{c - 1 + ox, yb, z0},
            {c - 1 + ox, yb, h(lines - 1, c - 1)},
            {c + ox, yb, h(lines - 1, c)},
            {c + ox, yb, z0}});
    }
  }
  p->beginPolygon();
  for (int l = 1; l <= lines - 1; ++l) p->addVertex(ox, l + oy, z0);
  for (int c = 1; c <= columns - 1; ++c) p->addVertex(c + ox, lines - 1 + oy, z0);
  for (int l = lines - 2; l >= 0; --l) p->addVertex(columns - 1 + ox, l + oy, z0);
  for (int c = columns - 2; c >= 0; --c) p->addVertex(c + ox, oy, z0);
  return p;
}
