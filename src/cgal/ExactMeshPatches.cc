// A Boolean result brought to the surface the Nef polyhedron of its solid has: every
// planar facet that is more triangles than its borders need (faces the corefinement
// split, vertices in the middle of a straight edge) triangulated anew from its borders
// alone. Corefinement splits the faces it meets; without this, objects standing on one
// plane would split each other's faces again at every union, and the written files
// would keep corners that the solid does not have.
#include "ExactMesh.h"
#include "PlanarFacets.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

namespace CGALUtils {

namespace {

using VertexIndex = ExactSurfaceMesh::Vertex_index;
using FaceIndex = ExactSurfaceMesh::Face_index;

// The facet's new triangles over mesh vertices; false when they cannot be made.
bool retriangulate(const ExactSurfaceMesh &m, const PlanarFacet &facet, std::vector<std::array<VertexIndex, 3>> &out)
{
  // One point for each vertex: a border that touches itself or another (a hole whose
  // rim meets the facet's edge) passes a vertex twice.
  std::vector<CGAL_Point_3> points;
  std::vector<VertexIndex> vertexOf;
  std::vector<std::vector<size_t>> loops;
  std::unordered_map<VertexIndex, size_t> pointOf;
  for (const auto &loop : facet.loops) {
    loops.emplace_back();
    for (auto v : loop) {
      const auto found = pointOf.emplace(v, points.size());
      if (found.second) {
        points.push_back(m.point(v));
        vertexOf.push_back(v);
      }
      loops.back().push_back(found.first->second);
    }
  }
  const auto normal = facet.normal(m);
  std::vector<std::array<size_t, 3>> triangles;
  // The surface goes on into further Booleans: the Delaunay shape keeps needles that
  // span a facet (a plate face, ribs merged with a fillet's back) from crossing every
  // face of a coplanar operand there. Large facets (the merged bottoms of many
  // cylinders on one plane) measured faster in the sweep's shape.
  constexpr size_t largestWellShaped = 100;
  const auto shape = points.size() <= largestWellShaped ? RegionShape::Delaunay : RegionShape::Any;
  if (!triangulateFacet(points, loops, normal, triangles, shape)) return false;
  for (const auto &t : triangles) out.push_back({vertexOf[t[0]], vertexOf[t[1]], vertexOf[t[2]]});
  return true;
}

} // namespace

void simplifySurface(ExactMesh &mesh, const std::vector<ExactSurfaceMesh::Face_index> *seeds)
{
  ExactSurfaceMesh &m = mesh.surface;
  const auto marks = mesh.marks();
  std::vector<PlanarFacet> facets = planarFacets(mesh, seeds);

  // Each face's facet, when the facet is redone: its first face (in face order) stands
  // for the new triangles, the others for nothing, so that faces keep their order.
  std::vector<int> redoneAs(m.num_faces(), -1);
  std::vector<std::vector<std::array<VertexIndex, 3>>> redone;
  for (const auto &facet : facets) {
    if (facet.fewestTriangles()) continue;
    std::vector<std::array<VertexIndex, 3>> triangles;
    if (!retriangulate(m, facet, triangles)) {
      // A facet that lost a corner must be redone, or its neighbour no longer fits it.
      if (facet.dropped) return;
      continue;
    }
    for (auto f : facet.faces) redoneAs[f] = int(redone.size());
    redone.push_back(std::move(triangles));
  }
  if (redone.empty()) return;

  std::vector<std::array<VertexIndex, 3>> faces;
  std::vector<bool> faceMarks;
  std::vector<bool> emitted(redone.size(), false);
  for (auto f : m.faces()) {
    const int id = redoneAs[f];
    if (id == -1) {
      const auto h = m.halfedge(f);
      faces.push_back({m.source(h), m.target(h), m.target(m.next(h))});
      faceMarks.push_back(marks[f]);
    }
    else if (!emitted[id]) {
      emitted[id] = true;
      for (const auto &t : redone[id]) {
        faces.push_back(t);
        faceMarks.push_back(marks[f]);
      }
    }
  }

  // Rebuilt with the vertices still used, in their old order.
  std::vector<VertexIndex> renumbered(m.num_vertices(), ExactSurfaceMesh::null_vertex());
  for (const auto &t : faces) {
    for (auto v : t) renumbered[v] = v;
  }
  ExactMesh rebuilt;
  for (auto v : m.vertices()) {
    if (renumbered[v] != ExactSurfaceMesh::null_vertex()) renumbered[v] = rebuilt.surface.add_vertex(m.point(v));
  }
  auto rebuiltMarks = rebuilt.marks();
  for (size_t i = 0; i < faces.size(); ++i) {
    const auto f = rebuilt.surface.add_face(renumbered[faces[i][0]], renumbered[faces[i][1]], renumbered[faces[i][2]]);
    if (f == ExactSurfaceMesh::null_face()) return; // not a surface after all: keep the old one
    rebuiltMarks[f] = faceMarks[i];
  }
  if (!CGAL::is_closed(rebuilt.surface)) return;
  mesh.surface = std::move(rebuilt.surface);
}

} // namespace CGALUtils
