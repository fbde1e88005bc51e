// dxf_dim and dxf_cross with their process-wide result caches, keyed by the arguments
// and by the drawing's modification time and size.
#include "DxfDimFunctions.h"

#include "BuiltinFunction.h"
#include "BuiltinRegistry.h"
#include "Context.h"
#include "DxfData.h"
#include "EvalContext.h"
#include "LibraryPath.h"
#include "MathConstants.h"
#include "Messages.h"

#include <boost/filesystem/operations.hpp>
#include <boost/format.hpp>
#include <boost/unordered_map.hpp>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <locale>
#include <sstream>

namespace {
using MathConstants::pi;

using ResultCache = boost::unordered_map<std::string, ScriptValue>;
// Entries are added and never removed. A drawing that changes on disk gets a new key through its
// time or size, and the entry for its former state stays behind. The two functions need separate
// maps because their results differ in kind: a number here, a point in the other.
ResultCache dimCache;
ResultCache crossCache;

// The arcs of a drawing read for its dimensions are cut at a fixed 36 segments a turn.
const FragmentResolution dimensionResolution{36, 0, 0};

// What one call asked for. Both functions replace the file name with the resolved path before the
// key is built or the drawing is read.
struct DxfArguments
{
  DrawingSource drawing;
  // The dimension asked for by dxf_dim; empty takes the first.
  std::string name;
};

// Arguments count by name alone; other names are skipped without a message, and so is "name" when
// withName is false. If a name is repeated, the later argument is applied last.
DxfArguments collectArguments(const EvalContext *evalctx, bool withName)
{
  DxfArguments a;
  DrawingSource &drawing = a.drawing;
  for (size_t i = 0; i < evalctx->argumentCount(); ++i) {
    const std::string &n = evalctx->argumentName(i);
    if (n == "file") drawing.filename = evalctx->argumentValue(i).toString();
    else if (n == "layer") drawing.layername = evalctx->argumentValue(i).toString();
    else if (n == "origin") {
      double x, y;
      // An origin that is not a pair of numbers leaves the default origin in place.
      if (evalctx->argumentValue(i).getVec2(x, y)) {
        drawing.originX = x;
        drawing.originY = y;
      }
    }
    else if (n == "scale") evalctx->argumentValue(i).getDouble(drawing.scale);
    else if (withName && n == "name") a.name = evalctx->argumentValue(i).toString();
  }
  return a;
}

// Numbers at full precision: arguments that differ anywhere are different calls.
std::string cacheKey(const DxfArguments &a, bool withName)
{
  namespace fs = boost::filesystem;
  const DrawingSource &drawing = a.drawing;
  std::ostringstream key;
  // The classic locale keeps decimal commas and digit grouping out, so equal arguments give equal
  // text under any global locale.
  key.imbue(std::locale::classic());
  // Seventeen significant digits are enough to tell any two different doubles apart.
  key << std::setprecision(17);
  key << drawing.filename << "|" << drawing.layername << "|";
  if (withName) key << a.name << "|";
  key << drawing.originX << "|" << drawing.originY << "|" << drawing.scale << "|";
  boost::system::error_code ec;
  const fs::file_status status = fs::status(drawing.filename, ec);
  // These stand in the key when the path is no regular file or cannot be queried. The error_code
  // overloads report failure without throwing.
  std::time_t mtime = -1;
  uintmax_t size = static_cast<uintmax_t>(-1);
  if (!ec && fs::is_regular_file(status)) {
    boost::system::error_code timeError, sizeError;
    const std::time_t t = fs::last_write_time(drawing.filename, timeError);
    const uintmax_t s = fs::file_size(drawing.filename, sizeError);
    // Time and size are taken together or not at all, so a file that vanishes between the two
    // queries does not leave a half-filled key.
    if (!timeError && !sizeError) {
      mtime = t;
      size = s;
    }
  }
  key << mtime << "|" << size;
  return key.str();
}

double distance(const std::array<double, 2> &p, const std::array<double, 2> &q)
{
  return std::sqrt((q[0] - p[0]) * (q[0] - p[0]) + (q[1] - p[1]) * (q[1] - p[1]));
}

// The dimension's value, or false with the warning printed.
bool dimensionValue(const DxfData &data, const DxfArguments &a, double &value)
{
  // The first match in the drawing's order wins, so later dimensions with the same name cannot be
  // reached.
  const DxfDimension *chosen = nullptr;
  for (const DxfDimension &d : data.dims) {
    if (a.name.empty() || d.name == a.name) {
      chosen = &d;
      break;
    }
  }
  if (!chosen) {
    printMessage(str(boost::format("WARNING: Can't find dimension '%s' in '%s', layer '%s'!") % a.name %
                     a.drawing.filename % a.drawing.layername));
    return false;
  }
  const auto &c = chosen->coords;
  // The low three bits choose the kind of measurement and higher bits are flags: type 70 is 64 +
  // 6, so it takes case 6 with bit 64 set and yields the x coordinate.
  switch (chosen->type & 7) {
  case 0: {
    // Projects the step from c[3] to c[4] onto the direction given by the angle. For a step of (3,
    // 4), angle 0 gives 3 and angle 90 gives 4, where case 1 would give the full length 5.
    const double theta = chosen->angle * pi / 180;
    value = std::fabs((c[4][0] - c[3][0]) * std::cos(theta) + (c[4][1] - c[3][1]) * std::sin(theta));
    return true;
  }
  case 1: value = distance(c[3], c[4]); return true;
  case 2:
    // The angle in degrees between the directions c[5] to c[0] and c[3] to c[4]. Both bearings are
    // taken from the y axis, which cancels out in the difference: (1, 0) and (0, 1) give |90 - 0|
    // = 90.
    value =
        std::fabs(std::atan2(c[0][0] - c[5][0], c[0][1] - c[5][1]) - std::atan2(c[4][0] - c[3][0], c[4][1] - c[3][1])) *
        180 / pi;
    return true;
  case 3:
  case 4: value = distance(c[0], c[5]); return true;
  case 6: value = (chosen->type & 64) ? c[3][0] : c[3][1]; return true;
  // Of the eight possible values, 5 and 7 end here.
  default:
    printMessage(str(boost::format("WARNING: Dimension '%s' in '%s', layer '%s' has unsupported type!") % a.name %
                     a.drawing.filename % a.drawing.layername));
    return false;
  }
}

// Intersects the first two paths that have exactly two points, taken as endless lines, so the
// crossing may lie beyond their ends. x and y are written only on success.
bool crossPoint(const DxfData &data, double &x, double &y)
{
  std::vector<Vec2> p;
  for (const DxfPath &path : data.paths) {
    if (path.indices.size() != 2) continue;
    p.push_back(data.points[path.indices[0]]);
    p.push_back(data.points[path.indices[1]]);
    // Points arrive in pairs, so the count meets 4 exactly.
    if (p.size() == 4) break;
  }
  if (p.size() < 4) return false;
  const Vec2 d1 = p[1] - p[0], d2 = p[3] - p[2];
  const double den = d1.x() * d2.y() - d2.x() * d1.y();
  // Zero means that the lines are parallel or that one of them has no length.
  if (den == 0) return false;
  // t is the position along the first line. For (0,0)-(2,2) and (0,2)-(2,0), den is -8 and t is -4
  // / -8 = 0.5, which gives the point (1, 1).
  const double t = (d2.x() * (p[0].y() - p[2].y()) - (p[0].x() - p[2].x()) * d2.y()) / den;
  x = p[0].x() + t * d1.x();
  y = p[0].y() + t * d1.y();
  return true;
}
} // namespace

ScriptValue builtinDxfDim(const Context *ctx, const EvalContext *evalctx)
{
  DxfArguments a = collectArguments(evalctx, true);
  // Must precede cacheKey, which queries the file under this name and puts the name in the key.
  a.drawing.filename = lookupImportedFile(a.drawing.filename, evalctx->documentPath, ctx->documentPath);
  const std::string key = cacheKey(a, true);
  const auto cached = dimCache.find(key);
  if (cached != dimCache.end()) return cached->second;

  const DxfData data(a.drawing, dimensionResolution);
  double value;
  // A failure is not cached, so each repeated call reads the drawing again and prints its warning
  // again.
  if (!dimensionValue(data, a, value)) return ScriptValue();
  const ScriptValue result(value);
  dimCache.emplace(key, result);
  return result;
}

ScriptValue builtinDxfCross(const Context *ctx, const EvalContext *evalctx)
{
  DxfArguments a = collectArguments(evalctx, false);
  // Resolved through the calling context alone, whereas dxf_dim also passes the document path of
  // the evaluation context.
  a.drawing.filename = ctx->absolute_path_of(a.drawing.filename);
  const std::string key = cacheKey(a, false);
  const auto cached = crossCache.find(key);
  // A hit skips reading the drawing; only the file's time and size have been queried by then.
  if (cached != crossCache.end()) return cached->second;

  const DxfData data(a.drawing, dimensionResolution);
  double x, y;
  if (!crossPoint(data, x, y)) {
    printMessage(str(boost::format("WARNING: Can't find cross in '%s', layer '%s'!") % a.drawing.filename %
                     a.drawing.layername));
    return ScriptValue();
  }
  const ScriptValue result(ScriptValue::List{ScriptValue(x), ScriptValue(y)});
  crossCache.emplace(key, result);
  return result;
}

void addBuiltinDxfFunctions()
{
  BuiltinRegistry::registerFunction("dxf_dim", new BuiltinFunction(&builtinDxfDim));
  BuiltinRegistry::registerFunction("dxf_cross", new BuiltinFunction(&builtinDxfCross));
}
