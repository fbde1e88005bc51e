// What the geometry evaluator asks of the CGAL bridge for 3D results: folding the
// children of a node with a Boolean operation as exact Nef polyhedra, the convex hull
// of all children, and making a Nef polyhedron from a mesh or a 2D outline set.
// CGAL-free: callers outside the bridge include this without CGAL's headers.
#pragma once

#include "ChildList.h"
#include "CsgOperation.h"
#include "Geometry.h"
#include "Linalg.h"

#include <vector>

class CGAL_Nef_polyhedron;
class PolySet;
class Polygon2d;

namespace CGALUtils {

// Folds the children with the operation (union, intersection, difference, or the exact
// Minkowski sum) and puts the result's polyhedron and convexity into dest; dest stays
// as it was when there is no result. CGAL failures are reported and the fold goes on:
// a failed union drops that child, any other failed step keeps the running result. A
// mesh whose surface crosses itself enters as the union of its closed shells when it is
// made of such shells, else it is left out with a warning.
void applyOperation(const ChildList &children, CGAL_Nef_polyhedron &dest, CsgOperation op);

// Appends the convex hull of every vertex of every child to result; false, with result
// unchanged, when there are fewer than four distinct points.
bool hull(const ChildList &children, PolySet &result);

// The extreme points of the 2D convex hull, counter-clockwise (CGAL's 2D hull); empty
// for no points. For the evaluator's 2D hull, which must not include CGAL itself.
std::vector<Vec2> hull2d(const std::vector<Vec2> &points);

// A new Nef polyhedron owned by the caller: from a mesh always an object (empty when
// nothing could be built), from a 2D outline set through its tessellation (null when
// that fails), null for any other geometry.
CGAL_Nef_polyhedron *nefFromGeometry(const Geometry &geom);
CGAL_Nef_polyhedron *nefFromPolySet(const PolySet &ps);

// The Minkowski sum of the children (3D or empty results, at least two): a new PolySet
// or Nef polyhedron owned by the caller, or null when no pair of convex parts has volume.
Geometry *minkowski(const ChildList &children);

// The section of the solid with the plane z = 0 (cut) or its shadow on that plane: a new
// outline set owned by the caller, or null when there is none or it failed.
Polygon2d *project(const CGAL_Nef_polyhedron &N, bool cut);

// Sets CGAL's failure behaviour to aborting, as the programs run outside the guarded
// regions; the driver calls it once at start-up.
void abortOnFailure();

} // namespace CGALUtils
