// The surface of an exact solid as exact polygons for the polygon writers: the planar
// facets of an exact mesh, or the facets of a Nef polyhedron, each one polygon, or
// triangles where it is no single polygon (a facet with a hole). Both give the same
// polygons for the same solid. Internal to the bridge: it includes CGAL.
#pragma once

#include "ExactMesh.h"

#include <cstddef>
#include <vector>

namespace CGALUtils {

// Points (each once) and facets as indices along their borders, oriented outward.
struct ExactPolygons
{
  std::vector<CGAL_Point_3> points;
  std::vector<std::vector<size_t>> facets;
};

// The mesh's planar facets, or with triangles set the mesh's own triangles.
void meshPolygons(const ExactMesh &mesh, bool triangles, ExactPolygons &out);

// The facets of the first shell of every bounded volume, oriented out of the marked
// volumes; with triangles set each facet triangulated. N must be simple. A facet that
// cannot be triangulated raises CGAL's failure.
void nefPolygons(const CGAL_Nef_polyhedron3 &N, bool triangles, ExactPolygons &out);

} // namespace CGALUtils
