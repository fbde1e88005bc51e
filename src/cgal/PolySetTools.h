// Face operations on meshes that work on doubles: splitting polygons into triangles
// (for the second attempt at a Nef polyhedron and for STL output) and dropping z to
// turn a mesh into 2D outlines (for shadows). CGAL-free; the triangulation is CGAL's.
#pragma once

#include "GridSnapper.h"
#include "Linalg.h"
#include "PolySet.h"

#include <vector>

class Polygon2d;

namespace PolySetTools {

// The distinct corners as the exact conversions take them: each polygon's corners in
// reverse order, a corner within a grid step of one already taken sharing its vertex.
// The grid then maps every corner of the mesh to its index.
std::vector<Vec3> snappedCorners(const PolySet &ps, GridSnapper3<int> &grid);

// Appends the triangles of every polygon of in to out. Polygons with fewer than three
// points or no plane are skipped with a warning, so are those CGAL cannot triangulate.
void triangulateFaces(const PolySet &in, PolySet &out);

// Appends the triangles of one polygon, triangulated in its projection onto the
// coordinate plane given by axis (0 to 2), with the polygon's own winding and vertices.
// True on success; false when CGAL failed (the message is printed and nothing is appended).
bool triangulatePolygon(const PolySet::Polygon &polygon, std::vector<PolySet::Polygon> &triangles, int axis);

// 0: (x, y), z dropped; 1: (y, z); 2: (x, z); 3: the polygon spans no plane. The plane
// chosen is the one the normal of the first three non-collinear vertices is closest to.
int findProjectionAxis(const PolySet::Polygon &polygon);

Vec2 projectVertex(const Vec3 &v, int axis);

// A new outline set owned by the caller: one positive outline per polygon, the (x, y)
// of its vertices in order, nothing merged; not marked sanitized.
Polygon2d *projectToPolygon2d(const PolySet &ps);

} // namespace PolySetTools
