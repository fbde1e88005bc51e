// The bridge between the 2D outline sets and the polygon clipping library, which does
// every 2D Boolean operation, offset, Minkowski sum and outline clean-up on integer
// coordinates: the scale, the orientation rules on the way in, the clean-up and the
// flags on the way out, and the fill rule of each operation. No state; every new
// Polygon2d returned is a heap object that the caller owns.
#pragma once

#include "Polygon2d.h"

#include <polyclipping/clipper.hpp>

#include <vector>

namespace ClipperAdapter {

// Integer units per model unit, in both directions.
constexpr double CLIPPER_SCALE = 65536.0;

// A coordinate as an integer: scaled and truncated toward zero. Values beyond the
// clipping library's range (and infinities) are held at its limit, NaN at 0, so that
// the library never refuses a path.
ClipperLib::cInt toClipperCoordinate(double value);

// The outline's vertices as one path; unless keepOrientation is set, a path that is
// not counter-clockwise is reversed (the outline's positive flag is not read).
ClipperLib::Path fromOutline2d(const PolygonOutline &outline, bool keepOrientation);
// One path per outline, in order; a sanitized polygon keeps its orientations, an
// unsanitized one has every outline made counter-clockwise.
ClipperLib::Paths fromPolygon2d(const Polygon2d &polygon);
// The tree's contours, depth first, cleaned at 0.001 units; contours that clean down to
// fewer than 3 points are dropped. Marked sanitized.
Polygon2d *toPolygon2d(const ClipperLib::PolyTree &tree);

// Resolves overlaps and self-crossings by the even-odd rule.
void sanitizePaths(const ClipperLib::Paths &paths, ClipperLib::PolyTree &result);
Polygon2d *sanitize(const Polygon2d &polygon);

// The paths as subject of one operation with the given fill rule.
ClipperLib::Paths execute(const ClipperLib::Paths &paths, ClipperLib::ClipType clipType,
                          ClipperLib::PolyFillType fillType);

// The first set is the subject, every later one a clip, with the non-zero rule.
// Null when there is no set, or when the result holds nothing; an intersection of more
// than two sets runs as a chain and returns its result even when it is empty.
Polygon2d *applyToPaths(const std::vector<ClipperLib::Paths> &pathSets, ClipperLib::ClipType clipType);
// As applyToPaths, with unsanitized polygons sanitized first. Every pointer must be set.
Polygon2d *apply(const std::vector<const Polygon2d *> &polygons, ClipperLib::ClipType clipType);
// The union of polygons that mostly lie apart, as the glyphs of a text: only those whose
// boxes meet (directly or through others) are united together, and the results, which
// lie apart, are joined as they are, group after group in the order of their first
// polygon. One union of all would hold every edge along a line in its sweep at once.
Polygon2d *applyUnionOfParts(const std::vector<const Polygon2d *> &polygons);

// Grows (positive delta) or shrinks the polygon; arcTolerance in model units.
Polygon2d *applyOffset(const Polygon2d &polygon, double delta, ClipperLib::JoinType joinType, double miterLimit,
                       double arcTolerance);

// Appends to target every path of a, moved by the first point of every non-empty,
// counter-clockwise path of b.
void translatePaths(const ClipperLib::Paths &a, const ClipperLib::Paths &b, ClipperLib::Paths &target);
// The Minkowski sum of all the polygons (at least one); a single polygon is copied.
Polygon2d *applyMinkowski(const std::vector<const Polygon2d *> &polygons);

} // namespace ClipperAdapter

// The name the rest of the geometry code knows the adapter by as well.
namespace ClipperUtils = ClipperAdapter;
