// Closed exact triangle meshes: the normal form of a 3D Boolean result. A mesh of doubles
// becomes one here (and only here), two of them are combined by CGAL's corefinement, and
// a Nef polyhedron is made of one only when a consumer needs it. Internal to the bridge:
// it includes CGAL.
#pragma once

#include "CGALExact.h"

#include <CGAL/Surface_mesh.h>

#include <array>
#include <memory>
#include <set>
#include <vector>

using ExactSurfaceMesh = CGAL::Surface_mesh<CGAL_Point_3>;

// Always closed, outward oriented, free of self-intersections and 2-manifold: every
// function that makes one sees to that, or makes none. A face is marked as the Nef
// Booleans mark their facets: unmarked when it comes from the surface of a subtracted
// operand (the renderer colours those apart).
struct ExactMesh
{
  ExactSurfaceMesh surface;

  using Marks = ExactSurfaceMesh::Property_map<ExactSurfaceMesh::Face_index, bool>;
  // The marks, added (every face marked) when there are none yet.
  Marks marks() { return surface.add_property_map<ExactSurfaceMesh::Face_index, bool>("f:mark", true).first; }
  Marks marks() const;
};

namespace CGALUtils {

enum class MeshOperation { Union, Intersection, Difference };

// The one way from a mesh of doubles to an exact mesh: vertices as the Nef conversion
// takes them (the convex hull for a convex mesh, else snapped to the fine grid), faces
// split into triangles. Null when the result would not be such a mesh, or when the Nef
// conversion has something to say about it (a face that is not planar), so that the
// caller takes the Nef path.
std::shared_ptr<const ExactMesh> exactMeshFromPolySet(const PolySet &ps);

// A mesh's polygons as triangles over its corners, snapped to the fine grid as the Nef
// conversion snaps them (the snapped doubles are exact).
struct TriangleSoup
{
  std::vector<InexactPoint> points;
  std::vector<std::array<size_t, 3>> triangles;
  bool leftOut = false; // a polygon was left out: corners repeated, fewer than three, or on one line
};

// Fills soup; false when a polygon is not planar or cannot be split into triangles over
// its own corners (the Nef conversion then has its say). Prints nothing.
bool triangleSoup(const PolySet &ps, TriangleSoup &soup);

// Whether the Booleans may take the closed surface: a triangle mesh, 2-manifold, free of
// self-intersections and bounding a volume. Its shells are oriented by nesting, outer
// ones outward, as the Nef conversion marks volumes by nesting whatever the orientation.
bool makeSound(ExactSurfaceMesh &m);

// The Boolean of two exact meshes into result; false, result untouched, when the
// corefinement does not give such a mesh (the caller then takes the Nef path).
bool meshBoolean(const ExactMesh &a, const ExactMesh &b, MeshOperation op, std::shared_ptr<const ExactMesh> &result);

// The union of meshes (at least two) that are all upright prisms over one height range
// (every corner at the lowest or highest z, every other face vertical, every face marked),
// made as the prism over the union of their cross-sections. Null when they are not all
// such prisms, or when the union's cross-section meets itself at a corner (which would
// not be a 2-manifold): the caller then unites them as any others.
std::shared_ptr<const ExactMesh> prismUnion(const std::vector<const ExactMesh *> &operands);

// a less b when both are upright prisms (as for prismUnion) and b spans at least a's
// height range: the prism over a's cross-section less b's, its walls from b unmarked.
// Null when they are not such prisms, or the difference's section meets itself at a
// corner: the caller then takes corefinement.
std::shared_ptr<const ExactMesh> prismDifference(const ExactMesh &a, const ExactMesh &b);

// a and b when both are upright prisms: the prism over the intersection of their
// cross-sections between the higher bottom and the lower top (nothing when those do not
// leave a height). Null as for prismDifference.
std::shared_ptr<const ExactMesh> prismIntersection(const ExactMesh &a, const ExactMesh &b);

// Gives the surface the facets of its solid's Nef polyhedron (see PlanarFacets.h): the
// facets of the seed faces (of all faces when seeds is null) that are more triangles
// than their borders need are triangulated anew from their borders alone, so that no
// vertex is left inside a facet or in the middle of a straight edge between two. A facet
// that cannot be redone so stays as it was, and the whole surface does when a facet
// that lost a corner cannot.
void simplifySurface(ExactMesh &mesh, const std::vector<ExactSurfaceMesh::Face_index> *seeds);

// The one way from an exact mesh to a Nef polyhedron; owned by the caller. Its facets
// are all marked.
CGAL_Nef_polyhedron3 *nefFromExactMesh(const ExactMesh &mesh);

// The halffacets (both sides, by address, for look-up only) of the Nef polyhedron made
// from the mesh that hold an unmarked face of the mesh.
std::set<const void *> unmarkedFacets(const ExactMesh &mesh, const CGAL_Nef_polyhedron3 &nef);

// The exact box of the vertices; (0,0,0)-(0,0,0) for none.
CGAL_Iso_cuboid_3 boundingBox(const ExactMesh &mesh);
} // namespace CGALUtils
