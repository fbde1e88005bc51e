// Triangulating a region of the plane from its borders alone, exactly: a constrained
// triangulation of the border points, its faces inside an odd number of borders kept. Internal to the bridge: it includes CGAL.
#pragma once

#include "CGALExact.h"

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace CGALUtils {

using PlanarPoint = CGAL_Kernel3::Point_2;

// Any triangles, or the constrained Delaunay ones: no needle spans the region, so a
// surface that goes into further Booleans meets fewer of the other operand's faces.
enum class RegionShape { Any, Delaunay };

// The triangles of the region, counter-clockwise, as indices into points; edges are the
// borders as index pairs. False, triangles untouched, when two points coincide. Borders
// that cross throw CGAL's failure: no point is ever added.
bool triangulateRegion(const std::vector<PlanarPoint> &points, const std::vector<std::pair<size_t, size_t>> &edges,
                       std::vector<std::array<size_t, 3>> &triangles, RegionShape shape = RegionShape::Any);

} // namespace CGALUtils
