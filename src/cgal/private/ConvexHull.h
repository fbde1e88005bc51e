// The convex hull of points of doubles in one form for one set of points: CGAL's hull
// triangulates the coplanar corners of a facet in an order that follows memory addresses,
// so the hull's coplanar triangles are merged into its facets and each facet is laid out
// again from its corners alone. Internal to the bridge: it includes CGAL.
#pragma once

#include "CGALExact.h"

#include <vector>

namespace CGALUtils {

struct HullFaces
{
  std::vector<InexactPoint> vertices;     // sorted by coordinates
  std::vector<std::vector<size_t>> faces; // outward, indices into vertices
};

// The hull of the points (in any order, repeats allowed): triangles when the points
// span a volume, the faces CGAL makes of them when they all lie in one plane. False, with
// hull empty, when there are fewer than four distinct points.
bool convexHull(std::vector<InexactPoint> points, HullFaces &hull);

// The hull's faces as polygons of a PolySet.
void appendHull(const HullFaces &hull, PolySet &ps);

} // namespace CGALUtils
