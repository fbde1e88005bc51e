// The planar facets of an exact surface, as the Nef polyhedron of its solid has them:
// neighbouring coplanar faces of one mark make one facet, and a vertex in the middle of
// a straight edge between the same two facets is a corner of neither. The Booleans
// rebuild their results from these facets, and the polygon writers write them. Internal
// to the bridge: it includes CGAL.
#pragma once

#include "ExactMesh.h"
#include "PlanarTriangulation.h"

#include <array>
#include <cstddef>
#include <vector>

namespace CGALUtils {

struct PlanarFacet
{
  std::vector<ExactSurfaceMesh::Face_index> faces;
  // The borders along the facet's orientation, the outer one and those of its holes in
  // no particular order; dropped vertices are left out.
  std::vector<std::vector<ExactSurfaceMesh::Vertex_index>> loops;
  bool mark = true;
  bool dropped = false; // a corner of a face is no corner of the facet

  // Whether the faces are no more triangles than the borders need (none inside, none
  // dropped), so that a new triangulation would not be smaller.
  bool fewestTriangles() const;
  // A single border that passes no vertex twice: the facet is one polygon.
  bool isPolygon() const;
  // The normal of the facet's plane (of its first face), the way it faces.
  CGAL_Kernel3::Vector_3 normal(const ExactSurfaceMesh &m) const;
};

// The facets of the seed faces, or of every face when seeds is null, with the facets
// around their border vertices that decide which of those are dropped. Faces of
// different marks are different facets, as in the Nef polyhedron, where a subtracted
// operand's surface is not part of the set while the kept operand's is. Exact
// predicates only.
std::vector<PlanarFacet> planarFacets(const ExactMesh &mesh, const std::vector<ExactSurfaceMesh::Face_index> *seeds);

// The triangles of a facet from its borders alone (loops of indices into points, all in
// one plane, running counter-clockwise around normal for the outer one), oriented along
// normal; the same borders give the same triangles whatever their order. False,
// triangles untouched, when the borders cannot be triangulated so.
bool triangulateFacet(const std::vector<CGAL_Point_3> &points, const std::vector<std::vector<size_t>> &loops,
                      const CGAL_Kernel3::Vector_3 &normal, std::vector<std::array<size_t, 3>> &triangles,
                      RegionShape shape = RegionShape::Any);

} // namespace CGALUtils
