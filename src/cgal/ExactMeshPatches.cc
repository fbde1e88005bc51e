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

// The facets' new triangles: redoneAs gives each face of a redone facet its index in the
// result. False when a facet that lost a corner cannot be redone, since its neighbour
// would no longer fit it.
bool redoFacets(const ExactSurfaceMesh &m, const std::vector<PlanarFacet> &facets, std::vector<int> &redoneAs,
                std::vector<std::vector<std::array<VertexIndex, 3>>> &redone)
{
  redoneAs.assign(m.num_faces(), -1);
  for (const auto &facet : facets) {
    if (facet.fewestTriangles()) continue;
    std::vector<std::array<VertexIndex, 3>> triangles;
    if (!retriangulate(m, facet, triangles)) {
      if (facet.dropped) return false;
      continue;
    }
    for (auto f : facet.faces) redoneAs[f] = int(redone.size());
    redone.push_back(std::move(triangles));
  }
  return true;
}

// The faces of the simplified surface with their marks: a redone facet's first face (in
// face order) stands for its new triangles, its others for nothing, so faces keep their
// order.
void listFaces(const ExactMesh &mesh, const std::vector<int> &redoneAs,
               const std::vector<std::vector<std::array<VertexIndex, 3>>> &redone,
               std::vector<std::array<VertexIndex, 3>> &faces, std::vector<bool> &faceMarks)
{
  const ExactSurfaceMesh &m = mesh.surface;
  const auto marks = mesh.marks();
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
}

// The surface made of those faces over the vertices still used, in their old order;
// false when they are not a closed surface after all.
bool rebuild(const ExactSurfaceMesh &m, const std::vector<std::array<VertexIndex, 3>> &faces,
             const std::vector<bool> &faceMarks, ExactMesh &rebuilt)
{
  std::vector<VertexIndex> renumbered(m.num_vertices(), ExactSurfaceMesh::null_vertex());
  for (const auto &t : faces) {
    for (auto v : t) renumbered[v] = v;
  }
  for (auto v : m.vertices()) {
    if (renumbered[v] != ExactSurfaceMesh::null_vertex()) renumbered[v] = rebuilt.surface.add_vertex(m.point(v));
  }
  auto rebuiltMarks = rebuilt.marks();
  for (size_t i = 0; i < faces.size(); ++i) {
    const auto f = rebuilt.surface.add_face(renumbered[faces[i][0]], renumbered[faces[i][1]], renumbered[faces[i][2]]);
    if (f == ExactSurfaceMesh::null_face()) return false;
    rebuiltMarks[f] = faceMarks[i];
  }
  return CGAL::is_closed(rebuilt.surface);
}

} // namespace

void simplifySurface(ExactMesh &mesh, const std::vector<ExactSurfaceMesh::Face_index> *seeds)
{
  const std::vector<PlanarFacet> facets = planarFacets(mesh, seeds);
  std::vector<int> redoneAs;
  std::vector<std::vector<std::array<VertexIndex, 3>>> redone;
  if (!redoFacets(mesh.surface, facets, redoneAs, redone) || redone.empty()) return;
  std::vector<std::array<VertexIndex, 3>> faces;
  std::vector<bool> faceMarks;
  listFaces(mesh, redoneAs, redone, faces, faceMarks);
  ExactMesh rebuilt;
  if (rebuild(mesh.surface, faces, faceMarks, rebuilt)) mesh.surface = std::move(rebuilt.surface);
}

} // namespace CGALUtils
