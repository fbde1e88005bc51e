// Planar 3D polygons with holes cut into triangles in exact arithmetic, the tessellation
// of a Nef polyhedron's facets built on it, and two double-precision helpers: a test for
// polygon sets that bound a closed convex solid and a hash of 3D points. Offered to the
// conversions of Nef polyhedra to meshes. CGAL-free; the exact forms are in
// PolygonTessellationExact.h, for the bridge's own sources.
#pragma once

#include "Linalg.h"

#include <array>
#include <cstddef>
#include <vector>

class CGAL_Nef_polyhedron;
class PolySet;

namespace CGALUtils {

// The 2D coordinates a plane is triangulated in: axis 0 keeps (x, y), 1 keeps (y, z),
// 2 keeps (x, z); swap exchanges the two. Chosen so that the triangles come out
// clockwise seen from the side the plane's normal points to.
struct PlaneProjection
{
  int axis = 0;
  bool swap = false;
};

// For the plane a·x + b·y + c·z + d = 0.
PlaneProjection findGoodProjection(double a, double b, double c, double d);

// The outer boundary first, then the holes, all on the plane (a, b, c, d); the points
// are taken exactly. Appends the triangles; false when a point could not be lifted back
// onto the plane (the triangles holding it are left out), true when none is missing.
bool triangulatePolygonWithHoles(const std::vector<std::vector<Vec3>> &boundaries, const Eigen::Vector4d &plane,
                                 std::vector<std::array<Vec3, 3>> &triangles);

// Appends the triangles of every facet of a marked volume; always false.
bool tessellateNefFacets(const CGAL_Nef_polyhedron &N, PolySet &ps);

// True when the polygons bound one closed convex solid, edges shared once each way;
// coplanar neighbours within 0.1 degree count as flat.
bool isConvexPolygonSoup(const std::vector<std::vector<Vec3>> &polygons);

// For unordered containers of points.
struct PointHash
{
  size_t operator()(const Vec3 &p) const;
};

} // namespace CGALUtils
