// The surface of an exact polyhedron brought out in doubles for the mesh writers,
// which must not include CGAL. The conversions print the writers' messages about
// invalid objects and CGAL failures themselves.
#pragma once

#include "Linalg.h"

#include <array>
#include <cstddef>
#include <vector>

class CGAL_Nef_polyhedron;

namespace NefSurface {

// One triangle for STL: its corners as doubles and the unit normal of the exact
// corners, (1, 0, 0) when they are collinear.
struct Triangle
{
  std::array<Vec3, 3> corners;
  Vec3 normal;
};

// The triangles of the surface (our own conversion) in the canonical order of
// CanonicalMesh.h, each starting at its smallest corner.
// False when nothing can be written; an empty object gives no triangles and true.
bool stlTriangles(const CGAL_Nef_polyhedron &N, std::vector<Triangle> &triangles);

// A polyhedral surface laid out in the canonical order of CanonicalMesh.h: vertices
// sorted by their exact coordinates, each facet as vertex indices along its border from
// its smallest vertex, facets sorted.
struct Mesh
{
  std::vector<Vec3> vertices;
  std::vector<std::vector<size_t>> facets;
};

// What a facet of the mesh is: the solid's planar facets as polygons (a facet with a
// hole as triangles), or triangles only.
enum class Facets { Polygons, Triangles };

// False (after the message) for an object that is not a 2-manifold or a CGAL failure;
// an empty object gives an empty mesh and true.
bool polyhedronMesh(const CGAL_Nef_polyhedron &N, Facets kind, Mesh &mesh);

} // namespace NefSurface
