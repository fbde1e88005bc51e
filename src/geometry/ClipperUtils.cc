// The clipping adapter's conversions and operations.
#include "ClipperUtils.h"

#include "DisjointSets.h"

#include "Messages.h"
#include "NumberFormat.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

using namespace ClipperLib;

namespace ClipperAdapter {

namespace {
// Contours are cleaned at this distance: 0.001 model units.
constexpr double CLEAN_DISTANCE = 0.001 * CLIPPER_SCALE;

// Clamping changes the model, so the user hears of it, but once a run is enough.
std::atomic<bool> clampReported{false};

void reportClamp()
{
  // The exchange tests and sets the flag in one atomic step, so of several threads clamping at
  // once only one prints.
  if (clampReported.exchange(true)) return;
  printMessage("WARNING: 2D coordinates beyond +/-" + formatGeneralNumber(hiRange / CLIPPER_SCALE) +
               " were clamped to that range.");
}

cInt clamped(cInt value)
{
  // A value exactly on the limit passes unchanged and unreported.
  if (value > hiRange) {
    reportClamp();
    return hiRange;
  }
  if (value < -hiRange) {
    reportClamp();
    return -hiRange;
  }
  return value;
}

// Both operands lie within the range, so their sum fits in 64 bits; only the range is checked.
IntPoint sum(const IntPoint &a, const IntPoint &b) { return IntPoint(clamped(a.X + b.X), clamped(a.Y + b.Y)); }

// The library refuses coordinates out of its range, and may fail inside an operation,
// by throwing; an operation that fails reports it and yields its empty result.
template <typename Result, typename Operation> Result guarded(const char *name, Result empty, Operation operation)
{
  // Only the library's own exception is turned into a message. Others, such as a failed
  // allocation, pass through to the caller.
  try {
    return operation();
  }
  catch (const clipperException &e) {
    printMessage(std::string("ERROR: 2D ") + name + " failed: " + e.what());
    return empty;
  }
}

Path toPath(const Polygon2d &polygon, const PolygonOutline &outline)
{
  // In a sanitized polygon the winding tells holes from solid outlines, so it is kept. Otherwise
  // it carries no such meaning and each outline is turned positive.
  return fromOutline2d(outline, polygon.isSanitized());
}

Paths sanitizedPaths(const Paths &paths)
{
  // The detour through a tree loses the nesting but keeps the winding, holes running opposite to
  // their surroundings, which the non-zero fill of the Boolean operations depends on.
  PolyTree tree;
  sanitizePaths(paths, tree);
  Paths result;
  PolyTreeToPaths(tree, result);
  return result;
}
} // namespace

cInt toClipperCoordinate(double value)
{
  if (std::isnan(value)) return 0;
  const double scaled = value * CLIPPER_SCALE;
  // The range is tested in double before the cast, because casting a double that does not fit,
  // infinity included, is undefined. One step past the limit is handed to clamped so that the
  // clamp is also reported.
  if (scaled >= static_cast<double>(hiRange)) return clamped(hiRange + 1);
  if (scaled <= -static_cast<double>(hiRange)) return clamped(-hiRange - 1);
  // The cast truncates toward zero: 2.7 becomes 2 and -2.7 becomes -2.
  return static_cast<cInt>(scaled);
}

Path fromOutline2d(const PolygonOutline &outline, bool keepOrientation)
{
  Path path;
  path.reserve(outline.vertices.size());
  for (const Vec2 &v : outline.vertices) path.emplace_back(toClipperCoordinate(v.x()), toClipperCoordinate(v.y()));
  if (!keepOrientation && !Orientation(path)) ReversePath(path);
  return path;
}

Paths fromPolygon2d(const Polygon2d &polygon)
{
  Paths paths;
  paths.reserve(polygon.outlines().size());
  for (const PolygonOutline &outline : polygon.outlines()) paths.push_back(toPath(polygon, outline));
  return paths;
}

// Walks all contours of the tree, holes included, and flattens them into one polygon that the
// caller owns. It never returns null: an empty tree gives a polygon without outlines, still marked
// sanitized so that later conversions keep its winding.
Polygon2d *toPolygon2d(const PolyTree &tree)
{
  auto *result = new Polygon2d();
  for (const PolyNode *node = tree.GetFirst(); node; node = node->GetNext()) {
    PolygonOutline outline;
    outline.positive = Orientation(node->Contour);
    Path cleaned;
    // Cleaning removes vertices that lie too close together or almost on a line. A sliver can lose
    // so many that no area is left, and is then dropped. The orientation is read from the
    // uncleaned contour for that reason.
    CleanPolygon(node->Contour, cleaned, CLEAN_DISTANCE);
    if (cleaned.size() < 3) continue;
    outline.vertices.reserve(cleaned.size());
    for (const IntPoint &p : cleaned) outline.vertices.emplace_back(p.X / CLIPPER_SCALE, p.Y / CLIPPER_SCALE);
    result->addOutline(outline);
  }
  result->setSanitized(true);
  return result;
}

void sanitizePaths(const Paths &paths, PolyTree &result)
{
  guarded("clean-up", false, [&] {
    Clipper clipper;
    clipper.AddPaths(paths, ptSubject, true);
    // Even-odd filling ignores winding and goes by nesting: inside a square within a larger square
    // a point is enclosed twice, which is even, so the inner square becomes a hole. A third square
    // within that is solid again.
    return clipper.Execute(ctUnion, result, pftEvenOdd, pftEvenOdd);
  });
}

Polygon2d *sanitize(const Polygon2d &polygon)
{
  PolyTree tree;
  sanitizePaths(fromPolygon2d(polygon), tree);
  return toPolygon2d(tree);
}

Paths execute(const Paths &paths, ClipType clipType, PolyFillType fillType)
{
  return guarded("union", Paths(), [&] {
    Clipper clipper;
    clipper.AddPaths(paths, ptSubject, true);
    Paths result;
    // All paths enter as subjects, so fillType alone decides what is filled; the clip rule has
    // nothing to act on.
    clipper.Execute(clipType, result, fillType, pftEvenOdd);
    return result;
  });
}

namespace {

Polygon2d *applyToPathsUnguarded(const std::vector<Paths> &pathSets, ClipType clipType)
{
  Clipper clipper;
  PolyTree tree;
  // The library treats all clip paths as one filled region, so a single pass over A, B and C would
  // give A with (B or C). Intersecting several sets therefore goes pairwise: A with B, then that
  // result with C.
  if (clipType == ctIntersection && pathSets.size() > 2) {
    Paths source = pathSets.front();
    for (size_t i = 1; i < pathSets.size(); ++i) {
      clipper.AddPaths(source, ptSubject, true);
      clipper.AddPaths(pathSets[i], ptClip, true);
      clipper.Execute(ctIntersection, tree, pftNonZero, pftNonZero);
      // Between rounds the result becomes the next subject and the clipper is emptied, or the old
      // paths would take part again. The last round leaves its result in the tree.
      if (i + 1 < pathSets.size()) {
        source.clear();
        PolyTreeToPaths(tree, source);
        clipper.Clear();
      }
    }
    return toPolygon2d(tree);
  }
  clipper.AddPaths(pathSets.front(), ptSubject, true);
  // One pass is enough here: a union adds all sets, and a difference takes the union of the later
  // sets from the first, so the first set's place matters.
  for (size_t i = 1; i < pathSets.size(); ++i) clipper.AddPaths(pathSets[i], ptClip, true);
  clipper.Execute(clipType, tree, pftNonZero, pftNonZero);
  // An empty result is null on this path, while the pairwise intersection above gives a polygon
  // without outlines. Callers have to expect both.
  if (tree.Total() == 0) return nullptr;
  return toPolygon2d(tree);
}

} // namespace

Polygon2d *applyToPaths(const std::vector<Paths> &pathSets, ClipType clipType)
{
  // The code behind this call takes the front set without asking, so an empty list must stop here.
  if (pathSets.empty()) return nullptr;
  return guarded("Boolean operation", static_cast<Polygon2d *>(nullptr),
                 [&] { return applyToPathsUnguarded(pathSets, clipType); });
}

Polygon2d *apply(const std::vector<const Polygon2d *> &polygons, ClipType clipType)
{
  std::vector<Paths> pathSets;
  pathSets.reserve(polygons.size());
  for (const Polygon2d *polygon : polygons) {
    Paths paths = fromPolygon2d(*polygon);
    // The operation fills by non-zero winding, so holes must already run opposite to their
    // outlines. Even-odd clean-up establishes that for input whose winding means nothing.
    if (!polygon->isSanitized()) paths = sanitizedPaths(paths);
    pathSets.push_back(std::move(paths));
  }
  return applyToPaths(pathSets, clipType);
}

namespace {

struct PathBox
{
  cInt minX, minY, maxX, maxY;
  // Tells a box without points from one that holds just the origin.
  bool empty = true;
};

PathBox boxOf(const Paths &paths)
{
  PathBox box{0, 0, 0, 0};
  for (const Path &path : paths) {
    for (const IntPoint &p : path) {
      if (box.empty) box = {p.X, p.Y, p.X, p.Y, false};
      box.minX = std::min(box.minX, p.X);
      box.minY = std::min(box.minY, p.Y);
      box.maxX = std::max(box.maxX, p.X);
      box.maxY = std::max(box.maxY, p.Y);
    }
  }
  return box;
}

} // namespace

// Unions only polygons whose boxes meet, directly or through a chain of others. Boxes of different
// groups do not touch, so the groups' outlines can simply be put together. Null when nothing
// remains or an operation fails.
Polygon2d *applyUnionOfParts(const std::vector<const Polygon2d *> &polygons)
{
  std::vector<Paths> pathSets;
  std::vector<PathBox> boxes;
  for (const Polygon2d *polygon : polygons) {
    Paths paths = fromPolygon2d(*polygon);
    if (!polygon->isSanitized()) paths = sanitizedPaths(paths);
    boxes.push_back(boxOf(paths));
    pathSets.push_back(std::move(paths));
  }
  // Groups of boxes that meet, touching included, by a sweep along x.
  DisjointSets sets(pathSets.size());
  std::vector<size_t> byLeft;
  for (size_t i = 0; i < pathSets.size(); ++i) {
    if (!boxes[i].empty) byLeft.push_back(i);
  }
  std::stable_sort(byLeft.begin(), byLeft.end(), [&](size_t a, size_t b) { return boxes[a].minX < boxes[b].minX; });
  std::vector<size_t> active;
  for (size_t i : byLeft) {
    const PathBox &box = boxes[i];
    // Boxes come in order of their left edge, so one that ends before this box also ends before
    // all later ones. With x ranges 0 to 10, 10 to 20 and 25 to 30, the first is still active for
    // the second, since the test is strict, and both are gone for the third.
    active.erase(std::remove_if(active.begin(), active.end(), [&](size_t j) { return boxes[j].maxX < box.minX; }),
                 active.end());
    for (size_t j : active) {
      // The active boxes already overlap this one in x, so only y is left to test.
      if (boxes[j].minY <= box.maxY && box.minY <= boxes[j].maxY) sets.join(i, j);
    }
    active.push_back(i);
  }
  // Polygons without a point take no part.
  std::vector<std::vector<size_t>> groups;
  std::vector<size_t> groupOfRoot(pathSets.size(), size_t(-1));
  for (size_t i = 0; i < pathSets.size(); ++i) {
    if (boxes[i].empty) continue;
    const size_t root = sets.find(i);
    // Groups are numbered by their first member in input order, so the output order does not
    // depend on which member the sets choose as root.
    if (groupOfRoot[root] == size_t(-1)) {
      groupOfRoot[root] = groups.size();
      groups.emplace_back();
    }
    groups[groupOfRoot[root]].push_back(i);
  }
  return guarded("Boolean operation", static_cast<Polygon2d *>(nullptr), [&]() -> Polygon2d * {
    auto result = std::make_unique<Polygon2d>();
    for (const auto &group : groups) {
      std::vector<Paths> sets;
      for (size_t i : group) sets.push_back(pathSets[i]);
      std::unique_ptr<Polygon2d> united(applyToPathsUnguarded(sets, ctUnion));
      if (!united) continue;
      for (const auto &outline : united->outlines()) result->addOutline(outline);
    }
    if (result->outlines().empty()) return nullptr;
    result->setSanitized(true);
    return result.release();
  });
}

Polygon2d *applyOffset(const Polygon2d &polygon, double delta, JoinType joinType, double miterLimit,
                       double arcTolerance)
{
  PolyTree tree;
  guarded("offset", false, [&] {
    const Paths paths = fromPolygon2d(polygon);
    // Every offset point is a vertex moved by up to delta: a delta that would carry the
    // farthest vertex out of the range is reduced to the range's edge.
    cInt farthest = 0;
    for (const Path &path : paths) {
      for (const IntPoint &p : path) farthest = std::max({farthest, std::abs(p.X), std::abs(p.Y)});
    }
    // A little is kept back for the rounding of arc and miter points.
    const double limit = std::fmax(0.0, static_cast<double>(hiRange - farthest) * 0.999 - 1024);
    double scaled = delta * CLIPPER_SCALE;
    if (std::fabs(scaled) > limit) {
      // The sign is kept, so an inward offset is limited like an outward one. With 2000000 units
      // between the farthest vertex and the range's edge, the limit is 1998000 - 1024 = 1996976.
      reportClamp();
      scaled = std::copysign(limit, scaled);
    }
    // The arc tolerance is a length and is scaled like the coordinates; the miter limit is a ratio
    // and is not.
    ClipperOffset offset(miterLimit, arcTolerance * CLIPPER_SCALE);
    offset.AddPaths(paths, joinType, etClosedPolygon);
    offset.Execute(tree, scaled);
    return true;
  });
  return toPolygon2d(tree);
}

// Appends to the target one copy of all of a for each positive outline of b, moved by that
// outline's first vertex. What the target already holds stays.
void translatePaths(const Paths &a, const Paths &b, Paths &target)
{
  for (const Path &pathB : b) {
    if (pathB.empty() || !Orientation(pathB)) continue;
    const IntPoint &shift = pathB.front();
    for (const Path &pathA : a) {
      Path moved = pathA;
      for (IntPoint &p : moved) p = sum(p, shift);
      target.push_back(std::move(moved));
    }
  }
}

namespace {

Polygon2d *applyMinkowskiUnguarded(const std::vector<const Polygon2d *> &polygons)
{
  Clipper clipper;
  Paths lhs = fromPolygon2d(*polygons.front());
  for (size_t i = 1; i < polygons.size(); ++i) {
    const Paths rhs = fromPolygon2d(*polygons[i]);
    Paths terms;
    // The band that each outline of the left side sweeps along each outline of the right.
    for (const Path &r : rhs) {
      for (const Path &l : lhs) {
        const size_t nr = r.size();
        const size_t nl = l.size();
        auto point = [&](size_t s, size_t t) {
          const IntPoint &pr = r[s % nr];
          const IntPoint &pl = l[t % nl];
          return sum(pr, pl);
        };
        for (size_t s = 0; s < nr; ++s) {
          for (size_t t = 0; t < nl; ++t) {
            // The parallelogram spanned by one edge of each outline, the modulo closing both
            // outlines. Edges (0,0) to (2,0) and (0,0) to (0,1) give (0,0), (2,0), (2,1), (0,1).
            Path quad{point(s, t), point(s + 1, t), point(s + 1, t + 1), point(s, t + 1)};
            // All quads must wind the same way: under non-zero filling, overlapping quads of
            // opposite winding would cancel and leave a gap.
            if (!Orientation(quad)) ReversePath(quad);
            terms.push_back(std::move(quad));
          }
        }
      }
    }
    // The interiors the bands leave open.
    translatePaths(lhs, rhs, terms);
    // Both directions are needed, as either operand may be the larger: only moved copies of the
    // larger one fill the middle that its band leaves open.
    translatePaths(rhs, lhs, terms);
    clipper.Clear();
    clipper.AddPaths(terms, ptSubject, true);
    // Unioned after every operand, so the terms do not multiply across operands.
    if (i + 1 < polygons.size()) {
      // The union so far becomes the left side for the next operand. After the last operand the
      // terms stay in the clipper for the final union into the tree.
      lhs.clear();
      clipper.Execute(ctUnion, lhs, pftNonZero, pftNonZero);
    }
  }
  PolyTree tree;
  clipper.Execute(ctUnion, tree, pftNonZero, pftNonZero);
  return toPolygon2d(tree);
}

} // namespace

Polygon2d *applyMinkowski(const std::vector<const Polygon2d *> &polygons)
{
  // The list must not be empty. A single polygon is copied without any union or cleaning.
  if (polygons.size() == 1) return new Polygon2d(*polygons.front());
  Polygon2d *result =
      guarded("Minkowski sum", static_cast<Polygon2d *>(nullptr), [&] { return applyMinkowskiUnguarded(polygons); });
  // Null can only mean a failure that was already reported; the caller then gets an empty polygon,
  // so this function never returns null.
  if (result) return result;
  auto *empty = new Polygon2d();
  empty->setSanitized(true);
  return empty;
}

} // namespace ClipperAdapter
