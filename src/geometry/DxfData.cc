// Reading of DXF drawings: the group-code/value pairs, the entities made of them, the
// chaining of segments into paths and the orientation of closed paths.
#include "DxfData.h"
#include "PlatformServices.h"

#include "Dependencies.h"
#include "GeometryHelpers.h"
#include "GridSnapper.h"
#include "LibraryPath.h"
#include "MathConstants.h"
#include "MatrixText.h"
#include "Messages.h"
#include "NumberFormat.h"
#include "Polygon2d.h"
#include "TextTrim.h"

#include <algorithm>
#include <boost/format.hpp>
#include <boost/lexical_cast.hpp>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

namespace {
using MathConstants::pi;
constexpr double twoPi = 2 * pi;

// Limits that keep the arc and ellipse loops short whatever a file says: angles (in
// degrees; ellipse parameters in the radian equivalent) and radii beyond them, and arcs
// that would need more segments than the count limit, are refused.
constexpr double angleLimit = 1e6;
// Compared with the absolute value after the drawing scale has been applied, so a large scale can
// push an ordinary radius over it.
constexpr double radiusLimit = 1e12;
// Checked while the count is still a double; this keeps the later conversion to int in range.
constexpr double segmentCountLimit = 1e7;

// One straight segment as two indices into DxfData::points, start first. The flag is set once
// buildPath has put the segment into a path; segments held in a block's list leave it unset.
struct DxfLine
{
  std::array<int, 2> idx;
  bool disabled = false;
};

// A finite number written as the whole text; "nan" and "inf" are refused here so that
// they never reach the grid or the clipping code.
bool toFiniteDouble(const std::string &text, double &value)
{
  double v;
  // A refused text leaves value untouched, so a caller that stops here stores nothing.
  if (!boost::conversion::try_lexical_convert(text, v) || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool isFinite(double a, double b, double c, double d)
{
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// Turns the pair stream into segments and the segments into paths of the DxfData it is given. A
// code 0 pair closes the entity collected so far; its make function reduces it to calls of
// addSegment, which files each segment under the drawing or under the current block. joinPaths may
// run only after read, as it needs the complete segment list and the grid cells that addSegment
// filled.
class DxfReader
{
public:
  DxfReader(DxfData &data, const DrawingSource &source, const FragmentResolution &resolution)
      : data(data), resolution(resolution), filename(source.filename), layerFilter(source.layername),
        xorigin(source.originX), yorigin(source.originY), scale(source.scale), grid(GRID_STEP_COARSE)
  {}

  void read(std::istream &in);
  void reportUnsupported() const;
  void joinPaths();

private:
  using Cell = std::vector<int>;

  void handlePair(int code, const std::string &value);
  // Returns false after a warning when the number is unusable; neither coords nor the lists have
  // then changed.
  bool storeCoordinate(int code, const std::string &value);
  // Finishes the entity under construction; false after a "not enough" warning.
  bool finishEntity(const std::string &nextName);
  void startEntity(const std::string &typeName);

  bool makeLine(const std::string &nextName);
  bool makePolyline(const std::string &nextName);
  bool makeCircle(const std::string &nextName);
  bool makeArc(const std::string &nextName);
  bool makeEllipse(const std::string &nextName);
  bool makeInsert(const std::string &nextName);
  void countUnsupported();

  bool hasPoints(size_t count, const std::string &nextName);
  // Block contents stay in the file's units, because makeInsert applies the drawing scale when it
  // places the block. Scaling lengths here too would apply it twice.
  double lengthScale() const { return inBlocks ? 1.0 : scale; }
  bool acceptRadius(double r);
  bool acceptAngle(double a, double limit);
  void illegalValue(const std::string &text) const;
  void addSegment(double x1, double y1, double x2, double y2);

  bool isOpenEnd(int segment, int end);
  void buildPath(int segment, int end, bool closed);

  DxfData &data;
  const FragmentResolution resolution;
  const std::string filename;
  const std::string layerFilter;
  const double xorigin, yorigin, scale;

  // Each cell lists the segments, as indices into lines, that have an end there. This is how
  // neighbours are found, since segments that meet do not share point indices.
  GridSnapper2<Cell> grid;
  std::vector<DxfLine> lines;
  // The segments not yet in a path. Kept in step with DxfLine::disabled by buildPath; being
  // ordered, it makes the choice of the next starting segment repeatable.
  std::set<int> enabledLines;
  // Segments by block name. Their indices also refer to data.points, so block geometry adds points
  // there even when no INSERT uses it.
  std::unordered_map<std::string, std::vector<DxfLine>> blocks;
  // Ordered by name so that the report does not depend on a hash order.
  std::map<std::string, int> unsupportedEntities;

  // The entity under construction.
  std::string type, layer, text, name;
  // Indexed by pair, then axis: codes 10 to 16 fill the x of rows 0 to 6, codes 20 to 26 the y.
  std::array<std::array<double, 2>, 7> coords{};
  // Values of codes 10 and 11, and of 20 and 21, in file order. Unlike coords, which keeps the
  // last value of a code, they hold every vertex of a polyline.
  std::vector<double> xs, ys;
  // The meaning depends on the entity: 40 is a radius, an ellipse's axis ratio or a dimension's
  // length; 41 and 42 are an ellipse's parameter range or an INSERT's axis factors; 50 and 51 are
  // an arc's angles, with 50 also the rotation of an INSERT and the angle of a dimension.
  double g40 = 0, g41 = 0, g42 = 0, g50 = 0, g51 = 0;
  int g70 = 0;
  // Set once a segment of the entity has been refused, so that it warns once.
  bool refusedSegment = false;

  // Both change only when a SECTION entity is finished, so they hold until the next section has
  // given its name. Sections of other names clear both, and addSegment then drops whatever is
  // made.
  bool inEntities = false, inBlocks = false;
  std::string blockName;
};

void DxfReader::illegalValue(const std::string &value) const
{
  printMessage(str(boost::format("WARNING: Illegal value %s in '%s'") % value % filename));
}

void DxfReader::read(std::istream &in)
{
  std::string codeLine, valueLine;
  while (true) {
    std::getline(in, codeLine);
    std::getline(in, valueLine);
    // Already false for good() when the last value line has no newline, so that pair is still
    // handled before the loop ends. After a final newline, the next round reads an empty code line
    // instead and stops without a warning.
    const bool atEnd = !in.good();
    const std::string codeText = trimmed(codeLine);
    int code;
    // A bad code ends the reading, since codes and values can no longer be told apart. The
    // segments made so far are kept and still joined.
    if (!boost::conversion::try_lexical_convert(codeText, code)) {
      if (!atEnd) printMessage(str(boost::format("WARNING: Illegal ID '%s' in `%s'") % codeText % filename));
      break;
    }
    handlePair(code, trimmed(valueLine));
    if (atEnd) break;
  }
}

bool DxfReader::storeCoordinate(int code, const std::string &value)
{
  double v;
  if (!toFiniteDouble(value, v)) {
    illegalValue(value);
    return false;
  }
  const bool isX = code < 20;
  const int pair = code - (isX ? 10 : 20);
  double coord = v, listValue = v;
  if (!inBlocks) {
    const double origin = isX ? xorigin : yorigin;
    // These pairs are treated as positions. The others take only the scale, which is what an
    // ellipse needs: its pair 1 is the major axis as a vector from the centre, and shifting it
    // would change its length and direction.
    const bool shifted = pair == 0 || pair == 3 || pair == 4 || pair == 5;
    coord = shifted ? (v - origin) * scale : v * scale;
    // The lists are shifted for pair 1 as well, because there it is the end point of a LINE. With
    // origin 10 and scale 2, code 11 with value 15 puts 30 into coords but 10 into xs.
    listValue = (v - origin) * scale;
  }
  const bool inList = pair <= 1;
  // A finite number can overflow once scaled, so the results are tested again before anything is
  // stored.
  if (!std::isfinite(coord) || (inList && !std::isfinite(listValue))) {
    illegalValue(value);
    return false;
  }
  coords[pair][isX ? 0 : 1] = coord;
  if (inList) (isX ? xs : ys).push_back(listValue);
  return true;
}

void DxfReader::handlePair(int code, const std::string &value)
{
  if ((code >= 10 && code <= 16) || (code >= 20 && code <= 26)) {
    storeCoordinate(code, value);
    return;
  }
  double number;
  switch (code) {
  case 0:
    finishEntity(value);
    // A failed entity is dropped here as well: the pairs that follow belong to the
    // next entity and must not be added to the failed one and made again.
    startEntity(value);
    return;
  case 1: text = value; return;
  case 2: name = value; return;
  case 8: layer = value; return;
  case 40:
  case 41:
  case 42:
  case 50:
  case 51:
    // The field keeps its earlier value, which is the default from startEntity unless the code
    // appeared before.
    if (!toFiniteDouble(value, number)) {
      illegalValue(value);
      return;
    }
    (code == 40 ? g40 : code == 41 ? g41 : code == 42 ? g42 : code == 50 ? g50 : g51) = number;
    return;
  case 70:
    if (!boost::conversion::try_lexical_convert(value, g70)) illegalValue(value);
    return;
  default: return;
  }
}

void DxfReader::startEntity(const std::string &typeName)
{
  type = typeName;
  layer.clear();
  text.clear();
  name.clear();
  coords = {};
  xs.clear();
  ys.clear();
  g70 = 0;
  // An INSERT without axis factors is placed at its own size; a default of 0 would collapse it to
  // a point.
  g41 = g42 = typeName == "INSERT" ? 1 : 0;
  g40 = g50 = g51 = 0;
  refusedSegment = false;
}

bool DxfReader::hasPoints(size_t count, const std::string &nextName)
{
  // Both lists are tested because a file may give x values without their y values. The make
  // functions index the lists on the strength of this check.
  if (xs.size() >= count && ys.size() >= count) return true;
  printMessage(str(boost::format("WARNING: not enough input values for %s in '%s'") % nextName % filename));
  return false;
}

bool DxfReader::acceptRadius(double r)
{
  if (std::isfinite(r) && std::fabs(r) <= radiusLimit) return true;
  illegalValue(formatGeneralNumber(r));
  return false;
}

bool DxfReader::acceptAngle(double a, double limit)
{
  if (std::fabs(a) <= limit) return true;
  illegalValue(formatGeneralNumber(a));
  return false;
}

bool DxfReader::finishEntity(const std::string &nextName)
{
  // The section's name comes in a code 2 pair after the SECTION pair, so it is known only now,
  // when the next entity begins. The first code 0 of a file arrives here with an empty type and no
  // flag set, and so counts nothing.
  if (type == "SECTION") {
    inEntities = name == "ENTITIES";
    inBlocks = name == "BLOCKS";
    return true;
  }
  if (type == "LINE") return makeLine(nextName);
  if (type == "LWPOLYLINE") return makePolyline(nextName);
  if (type == "CIRCLE") return makeCircle(nextName);
  if (type == "ARC") return makeArc(nextName);
  if (type == "ELLIPSE") return makeEllipse(nextName);
  if (type == "INSERT") return makeInsert(nextName);
  if (type == "DIMENSION" && (layerFilter.empty() || layer == layerFilter)) {
    DxfDimension dim;
    dim.type = g70;
    // Rows 0, 3, 4 and 5 are shifted and scaled positions, the remaining rows merely scaled,
    // unless the dimension lies in a block, where all are as written.
    dim.coords = coords;
    dim.angle = g50;
    dim.length = g40 * lengthScale();
    dim.name = text;
    data.dims.push_back(dim);
    return true;
  }
  // Set when the entity after BLOCK begins, which is early enough: that entity's segments are not
  // made until it is finished in turn.
  if (type == "BLOCK") blockName = name;
  else if (type == "ENDBLK") blockName.clear();
  else if (type != "ENDSEC") countUnsupported();
  return true;
}

void DxfReader::countUnsupported()
{
  if (inBlocks || (inEntities && (layerFilter.empty() || layer == layerFilter))) ++unsupportedEntities[type];
}

bool DxfReader::makeLine(const std::string &nextName)
{
  if (!hasPoints(2, nextName)) return false;
  addSegment(xs[0], ys[0], xs[1], ys[1]);
  return true;
}

bool DxfReader::makePolyline(const std::string &nextName)
{
  // The longer list sets the count, so that a missing x or y is noticed. With 4 x values and 3 y
  // values, two segments are added and the third step warns; those two stay.
  const size_t n = std::max(xs.size(), ys.size());
  for (size_t i = 0; i + 1 < n; ++i) {
    if (!hasPoints(i + 2, nextName)) return false;
    addSegment(xs[i], ys[i], xs[i + 1], ys[i + 1]);
  }
  // The lowest bit marks a closed polyline. Asking for at least one point keeps n - 1 from
  // wrapping around when there are no vertices.
  if (g70 & 1) {
    if (!hasPoints(std::max<size_t>(n, 1), nextName)) return false;
    addSegment(xs[n - 1], ys[n - 1], xs[0], ys[0]);
  }
  return true;
}

bool DxfReader::makeCircle(const std::string &nextName)
{
  if (!hasPoints(1, nextName)) return false;
  const double cx = xs[0], cy = ys[0];
  const double r = g40 * lengthScale();
  // True although nothing is drawn: false is kept for too few points, and the warning has been
  // given already.
  if (!acceptRadius(r)) return true;
  const int n = fragmentCountForRadius(r, resolution);
  for (int i = 0; i < n; ++i) {
    // The last end lies at a full turn, where the sine is not exactly 0. Snapping in addSegment
    // brings it together with the first point, so that the circle can close.
    const double a1 = twoPi * i / n, a2 = twoPi * (i + 1) / n;
    addSegment(cx + r * std::cos(a1), cy + r * std::sin(a1), cx + r * std::cos(a2), cy + r * std::sin(a2));
  }
  return true;
}

bool DxfReader::makeArc(const std::string &nextName)
{
  if (!hasPoints(1, nextName)) return false;
  const double cx = xs[0], cy = ys[0];
  const double r = g40 * lengthScale();
  if (!acceptRadius(r) || !acceptAngle(g50, angleLimit) || !acceptAngle(g51, angleLimit)) return true;
  const int n = fragmentCountForRadius(r, resolution);
  const double start = g50;
  // An arc runs counter-clockwise from start to stop, so a smaller end angle belongs to a later
  // turn: 350 to 10 becomes 350 to 370. The angle limit bounds the number of steps.
  double stop = g51;
  while (start > stop) stop += 360;
  // Angles mean the same modulo a turn: an arc never needs more than one turn of
  // segments, however many turns its end angle is written with.
  if (stop - start > 360) {
    // From 0 to 450 leaves a sweep of 90, while 0 to 720 leaves 0 and is drawn as one full turn.
    const double sweep = std::fmod(stop - start, 360);
    stop = start + (sweep == 0 ? 360 : sweep);
  }
  // The circle's fragment count in proportion to the sweep, rounded up: 20 degrees at 36 fragments
  // per turn gives 2 segments. Equal angles give 0 and draw nothing.
  const double count = std::ceil((stop - start) * n / 360);
  if (count > segmentCountLimit) {
    illegalValue(formatGeneralNumber(g51));
    return true;
  }
  const int m = static_cast<int>(count);
  const double sweep = stop - start;
  for (int i = 0; i < m; ++i) {
    const double a1 = (start + i * sweep / m) * pi / 180;
    const double a2 = (start + (i + 1) * sweep / m) * pi / 180;
    addSegment(cx + r * std::cos(a1), cy + r * std::sin(a1), cx + r * std::cos(a2), cy + r * std::sin(a2));
  }
  return true;
}

bool DxfReader::makeEllipse(const std::string &nextName)
{
  if (!hasPoints(2, nextName)) return false;
  const double parameterLimit = angleLimit * pi / 180;
  if (!acceptAngle(g41, parameterLimit) || !acceptAngle(g42, parameterLimit)) return true;
  const double start = g41;
  double stop = g42;
  while (start > stop) stop += twoPi;
  const double cx = xs[0], cy = ys[0];
  // Taken from coords and not from the lists, whose second entry has the origin subtracted.
  const double ax = coords[1][0], ay = coords[1][1];
  const double major = std::sqrt(ax * ax + ay * ay);
  // A major axis of length zero would make every point NaN.
  if (!(major > 0) || !acceptRadius(major)) {
    if (!(major > 0)) illegalValue(formatGeneralNumber(major));
    return true;
  }
  // Rounding can take the ratio just past 1, where acos yields NaN, hence the clamp. acos covers
  // only the upper half turn, so a downward axis is mirrored: (0, -2) gives 90 degrees, then 270.
  double rotation = std::acos(std::max(-1.0, std::min(1.0, ax / major)));
  if (ay < 0) rotation = twoPi - rotation;
  // Code 40 is a ratio here, so it takes no scale of its own; major already carries it.
  const double minor = major * g40;
  const int n = fragmentCountForRadius(major, resolution);
  const double sweep = stop - start;
  const double count = std::ceil(n * sweep / twoPi);
  if (count > segmentCountLimit) {
    illegalValue(formatGeneralNumber(g42));
    return true;
  }
  const int m = static_cast<int>(count);
  // Equal parameters give no segments, and the loop below would divide by zero.
  if (m <= 0) return true;
  const double c = std::cos(rotation), s = std::sin(rotation);
  double px = 0, py = 0;
  for (int i = 0; i <= m; ++i) {
    const double t = start + i * sweep / m;
    const double ex = major * std::cos(t), ey = minor * std::sin(t);
    const double x = cx + c * ex - s * ey, y = cy + s * ex + c * ey;
    if (i > 0) addSegment(px, py, x, y);
    px = x;
    py = y;
  }
  return true;
}

bool DxfReader::makeInsert(const std::string &nextName)
{
  if (!hasPoints(1, nextName)) return false;
  // A block must have been read before the INSERT that names it. An unknown name, or a block that
  // yielded no segments, places nothing and gives no warning.
  const auto found = blocks.find(name);
  if (found == blocks.end()) return true;
  // A copy: a block that inserts itself would otherwise grow the list being read.
  const std::vector<DxfLine> blockLines = found->second;
  const double x0 = xs[0], y0 = ys[0];
  const double sx = g41, sy = g42;
  const double theta = g50 * pi / 180;
  const double c = std::cos(theta), s = std::sin(theta);
  // Axis factors first, then the rotation, the drawing scale and the insertion point, which in the
  // ENTITIES section was scaled when it was stored. With factor 2, rotation 90, scale 3 and
  // insertion at (5, 0), the block point (1, 0) lands on (5, 6).
  auto mapped = [&](int index) {
    const Vec2 p = data.points[index];
    return Vec2((c * sx * p.x() - s * sy * p.y()) * scale + x0, (s * sx * p.x() + c * sy * p.y()) * scale + y0);
  };
  for (const DxfLine &line : blockLines) {
    const Vec2 p1 = mapped(line.idx[0]), p2 = mapped(line.idx[1]);
    addSegment(p1.x(), p1.y(), p2.x(), p2.y());
  }
  return true;
}

void DxfReader::addSegment(double x1, double y1, double x2, double y2)
{
  if (!inEntities && !inBlocks) return;
  // For an INSERT this is the layer of the INSERT itself, as the layers of a block's own entities
  // are not kept.
  if (inEntities && !layerFilter.empty() && layer != layerFilter) return;
  if (!isFinite(x1, y1, x2, y2)) {
    // Finite inputs can still overflow (huge scale factors); such a segment is dropped.
    if (!refusedSegment) {
      for (double v : {x1, y1, x2, y2}) {
        if (!std::isfinite(v)) {
          illegalValue(formatGeneralNumber(v));
          break;
        }
      }
    }
    refusedSegment = true;
    return;
  }
  // Snapped before they are stored, so that ends which differ by rounding alone can meet in one
  // cell.
  grid.snap(x1, y1);
  grid.snap(x2, y2);
  if (inEntities) {
    // Each segment gets two points of its own, even where it touches another: two joined segments
    // make four points.
    const int i2 = data.addPoint(x2, y2);
    const int i1 = data.addPoint(x1, y1);
    const int index = static_cast<int>(lines.size());
    lines.push_back(DxfLine{{i1, i2}});
    // Block segments are not entered in the grid; they take part in joining only as the copies
    // that makeInsert adds.
    grid.snap(x1, y1).push_back(index);
    grid.snap(x2, y2).push_back(index);
  }
  else if (inBlocks && !blockName.empty()) {
    const int i2 = data.addPoint(x2, y2);
    const int i1 = data.addPoint(x1, y1);
    blocks[blockName].push_back(DxfLine{{i1, i2}});
  }
}

// One warning for each entity type with its count, given after reading, so a drawing full of one
// unsupported type does not flood the messages.
void DxfReader::reportUnsupported() const
{
  for (const auto &entry : unsupportedEntities) {
    std::ostringstream quoted;
    writeQuotedRelativePath(quoted, filename);
    if (layerFilter.empty()) {
      printMessage(str(boost::format("WARNING: Unsupported DXF Entity '%s' (%x) in %s.") % entry.first % entry.second %
                       quoted.str()));
    }
    else {
      printMessage(str(boost::format("WARNING: Unsupported DXF Entity '%s' (%x) in layer '%s' of %s.") % entry.first %
                       entry.second % layerFilter % quoted.str()));
    }
  }
}

// An end is open when no other unused segment has an end in its cell. The answer changes as paths
// are built, because used segments no longer count.
bool DxfReader::isOpenEnd(int segment, int end)
{
  Vec2 p = data.points[lines[segment].idx[end]];
  const Cell &cell = grid.snap(p.x(), p.y());
  for (int other : cell) {
    if (other != segment && !lines[other].disabled) return false;
  }
  return true;
}

// Follows unused segments from the given end until none continues. A closed path therefore names
// its starting place twice, by different indices: a square of 4 segments gives 5 entries.
// orientPaths and toPolygon2d rely on this.
void DxfReader::buildPath(int segment, int end, bool closed)
{
  data.paths.emplace_back();
  const size_t pathIndex = data.paths.size() - 1;
  data.paths[pathIndex].is_closed = closed;
  data.paths[pathIndex].indices.push_back(lines[segment].idx[end]);
  while (true) {
    const int qIndex = lines[segment].idx[1 - end];
    data.paths[pathIndex].indices.push_back(qIndex);
    // Must come before the search below, or a segment of zero length would find itself again and
    // the walk would not end.
    lines[segment].disabled = true;
    enabledLines.erase(segment);
    Vec2 q = data.points[qIndex];
    // A copy: samePoint may add cells to the grid.
    const Cell cell = grid.snap(q.x(), q.y());
    // Where several segments meet, the first unused one in the cell is taken, which is the one
    // added earliest.
    int next = -1, nextEnd = 0;
    for (int candidate : cell) {
      if (lines[candidate].disabled) continue;
      for (int e = 0; e < 2; ++e) {
        const Vec2 &p = data.points[lines[candidate].idx[e]];
        if (grid.samePoint(p.x(), p.y(), q.x(), q.y())) {
          next = candidate;
          nextEnd = e;
          break;
        }
      }
      if (next >= 0) break;
    }
    if (next < 0) return;
    segment = next;
    end = nextEnd;
  }
}

void DxfReader::joinPaths()
{
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) enabledLines.insert(i);
  bool found = true;
  // Open chains go first, each started at a loose end so that it is walked in full; started in the
  // middle, it would fall into two paths. Once no loose end is left, the remaining segments are
  // walked as closed paths.
  while (found && !enabledLines.empty()) {
    found = false;
    for (int segment : enabledLines) {
      for (int end = 0; end < 2 && !found; ++end) {
        if (isOpenEnd(segment, end)) {
          buildPath(segment, end, false);
          found = true;
        }
      }
      // buildPath erases from the set being iterated, so the iteration must stop here and begin
      // anew.
      if (found) break;
    }
  }
  while (!enabledLines.empty()) buildPath(*enabledLines.begin(), 0, true);
}
} // namespace

DxfData::DxfData(double fn, double fs, double fa, const std::string &filename, const std::string &layername,
                 double xorigin, double yorigin, double scale)
    : DxfData(DrawingSource{filename, layername, xorigin, yorigin, scale}, FragmentResolution{fn, fs, fa})
{}

DxfData::DxfData(const DrawingSource &source, const FragmentResolution &resolution)
{
  const std::string &filename = source.filename;
  // Recorded before the file is opened, so a drawing that is missing now still counts as a
  // dependency.
  recordDependency(filename);
  std::ifstream in;
  if (isRegularFile(filename)) in.open(filename);
  if (!in.is_open()) {
    // The object stays empty, and toPolygon2d then returns null.
    printMessage(str(boost::format("WARNING: Can't open DXF file '%s'.") % filename));
    return;
  }
  DxfReader reader(*this, source, resolution);
  reader.read(in);
  reader.reportUnsupported();
  reader.joinPaths();
  orientPaths();
}

// Appends without looking for an equal point, so indices handed out earlier stay valid.
int DxfData::addPoint(double x, double y)
{
  points.emplace_back(x, y);
  return static_cast<int>(points.size()) - 1;
}

void DxfData::orientPaths()
{
  for (DxfPath &path : paths) {
    if (!path.is_closed) break;
    path.is_inner = true;
    const int n = static_cast<int>(path.indices.size());
    int k = 0;
    // The leftmost vertex is a corner of the outer hull, so the turn there tells the direction of
    // the whole path, whatever dents it has elsewhere.
    for (int i = 1; i < n; ++i) {
      if (points[path.indices[i]].x() < points[path.indices[k]].x()) k = i;
    }
    // The last entry repeats the place of the first, so the true neighbour before entry 0 is n -
    // 2: entry 3 for a square with 5 entries.
    const int prev = k == 0 ? n - 2 : k - 1;
    const int next = k == n - 1 ? 1 : k + 1;
    const Vec2 &p = points[path.indices[k]];
    const Vec2 &a = points[path.indices[prev]];
    const Vec2 &c = points[path.indices[next]];
    // With x as the first argument, the angle is measured from the y axis. Both neighbours lie at
    // or right of p, so the angles stay between 0 and pi and can be compared directly.
    const double angleA = std::atan2(a.x() - p.x(), a.y() - p.y());
    const double angleC = std::atan2(c.x() - p.x(), c.y() - p.y());
    // For the square (0,0), (1,0), (1,1), (0,1), p is (0,0), angleA is 0 and angleC is pi/2, so
    // this counter-clockwise path is reversed to clockwise.
    if (angleC > angleA) std::reverse(path.indices.begin(), path.indices.end());
  }
}

// The caller owns the result, which is null when there are no paths. Open paths become outlines
// too, closed by the outline itself.
Polygon2d *DxfData::toPolygon2d() const
{
  if (paths.empty()) return nullptr;
  auto *polygon = new Polygon2d();
  polygon->convexity = 1;
  for (const DxfPath &path : paths) {
    PolygonOutline outline;
    const int n = static_cast<int>(path.indices.size());
    const int last = path.is_closed ? 1 : 0;
    // Read backwards, so a path stored clockwise comes out counter-clockwise. A closed path leaves
    // out entry 0, whose place the last entry has already given; a square's 5 entries yield 4
    // vertices.
    for (int i = n - 1; i >= last; --i) outline.vertices.push_back(points[path.indices[i]]);
    polygon->addOutline(outline);
  }
  return polygon;
}

std::string DxfData::dump() const
{
  std::ostringstream out;
  out << "DxfData";
  out << "\n num points: " << points.size();
  out << "\n num paths: " << paths.size();
  out << "\n num dims: " << dims.size();
  out << "\n points: ";
  for (const Vec2 &p : points) out << "\n  x y: " << matrixText({p.x(), p.y()}, " ");
  out << "\n paths: ";
  for (size_t i = 0; i < paths.size(); ++i) {
    out << "\n  path:" << i;
    out << "\n  is_closed: " << (paths[i].is_closed ? 1 : 0);
    out << "\n  is_inner: " << (paths[i].is_inner ? 1 : 0);
    for (size_t k = 0; k < paths[i].indices.size(); ++k) out << "\n  index[" << k << "]==" << paths[i].indices[k];
  }
  out << "\nDxfData end";
  return out.str();
}
