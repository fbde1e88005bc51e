// Coplanar neighbouring triangles of an exact mesh merged back into planar patches and
// each patch triangulated anew from its border alone. Corefinement splits the faces it
// meets; without this, objects standing on one plane would split each other's faces
// again at every union. Exact: the border vertices stay as they are, and a patch is
// triangulated in its projection onto a coordinate plane, which keeps coordinates exact.
#include "ExactMesh.h"
#include "PlanarTriangulation.h"

#include <algorithm>
#include <array>
#include <vector>

namespace CGALUtils {

namespace {

using VertexIndex = ExactSurfaceMesh::Vertex_index;
using FaceIndex = ExactSurfaceMesh::Face_index;

std::array<CGAL_Point_3, 3> corners(const ExactSurfaceMesh &m, FaceIndex f)
{
  const auto h = m.halfedge(f);
  return {m.point(m.source(h)), m.point(m.target(h)), m.point(m.target(m.next(h)))};
}

// Whether the face across h lies in the plane of h's face and faces the same way: the
// far corner of each is in the other's plane and on the other side of h's edge. Only
// predicates, no constructions: this runs for every edge around a split face.
bool sameFacePlane(const ExactSurfaceMesh &m, ExactSurfaceMesh::Halfedge_index h)
{
  const CGAL_Point_3 &u = m.point(m.source(h)), &v = m.point(m.target(h));
  const CGAL_Point_3 &a = m.point(m.target(m.next(h))), &b = m.point(m.target(m.next(m.opposite(h))));
  return CGAL::coplanar(u, v, a, b) && CGAL::coplanar_orientation(u, v, a, b) == CGAL::NEGATIVE;
}

// The patch's triangles from its border, oriented as the patch; false when they cannot
// be made.
bool triangulatePatch(const ExactSurfaceMesh &m, const std::vector<ExactSurfaceMesh::Halfedge_index> &border,
                      const CGAL_Kernel3::Vector_3 &normal, std::vector<std::array<VertexIndex, 3>> &triangles)
{
  // Drop the coordinate the normal is largest in; the other two in cyclic order, so that
  // counter-clockwise in the plane means along the normal's positive component.
  int axis = 0;
  for (int k = 1; k < 3; ++k) {
    if (CGAL::compare(CGAL::abs(normal[k]), CGAL::abs(normal[axis])) == CGAL::LARGER) axis = k;
  }
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  const bool flip = CGAL::is_negative(normal[axis]);
  std::vector<PlanarPoint> points;
  std::vector<VertexIndex> vertexOf;
  std::vector<size_t> pointOf(m.number_of_vertices(), size_t(-1));
  auto pointIndex = [&](VertexIndex vi) {
    if (pointOf[vi] == size_t(-1)) {
      const auto &p = m.point(vi);
      pointOf[vi] = points.size();
      points.emplace_back(p[u], p[v]);
      vertexOf.push_back(vi);
    }
    return pointOf[vi];
  };
  std::vector<std::pair<size_t, size_t>> edges;
  for (auto h : border) edges.emplace_back(pointIndex(m.source(h)), pointIndex(m.target(h)));
  std::vector<std::array<size_t, 3>> region;
  if (!triangulateRegion(points, edges, region)) return false; // two border vertices project to one point
  for (const auto &r : region) {
    std::array<VertexIndex, 3> t = {vertexOf[r[0]], vertexOf[r[1]], vertexOf[r[2]]};
    if (flip) std::swap(t[1], t[2]);
    triangles.push_back(t);
  }
  return true;
}

} // namespace

void mergeCoplanarFaces(ExactMesh &mesh)
{
  ExactSurfaceMesh &m = mesh.surface;
  const auto marks = mesh.marks();
  // Only a patch with a face the corefinement split can need merging; without the flags
  // every face is looked at.
  const auto split = m.property_map<FaceIndex, bool>("f:split");
  std::vector<int> patchOf(m.number_of_faces(), -1);
  std::vector<std::vector<FaceIndex>> patches;
  for (auto f : m.faces()) {
    if (patchOf[f] != -1) continue;
    if (split.second && !split.first[f]) continue;
    const int id = int(patches.size());
    patches.emplace_back();
    std::vector<FaceIndex> stack{f};
    patchOf[f] = id;
    while (!stack.empty()) {
      const FaceIndex g = stack.back();
      stack.pop_back();
      patches[id].push_back(g);
      for (auto h : CGAL::halfedges_around_face(m.halfedge(g), m)) {
        const FaceIndex n = m.face(m.opposite(h));
        if (n == ExactSurfaceMesh::null_face() || patchOf[n] != -1) continue;
        // Coplanarity is exact, so a face in its neighbour's plane is in the patch's.
        if (marks[n] != marks[f] || !sameFacePlane(m, h)) continue;
        patchOf[n] = id;
        stack.push_back(n);
      }
    }
  }

  // Faces in patch order, a patch of several faces replaced by its new triangulation
  // when that has fewer triangles. Both depend on the patch alone, not on the order the
  // corefinement met it in: its own triangulations are Delaunay with CGAL's symbolic
  // perturbation, and the new one takes the border in coordinate order.
  std::vector<std::array<VertexIndex, 3>> faces;
  std::vector<bool> faceMarks;
  bool changed = false;
  for (auto f : m.faces()) {
    if (patchOf[f] != -1) continue;
    patchOf[f] = int(patches.size());
    patches.push_back({f});
  }
  // In the order of their first faces, as the faces were.
  std::sort(patches.begin(), patches.end(),
            [](const std::vector<FaceIndex> &a, const std::vector<FaceIndex> &b) { return a.front() < b.front(); });
  for (const auto &patch : patches) {
    std::vector<std::array<VertexIndex, 3>> triangles;
    if (patch.size() > 2) {
      std::vector<ExactSurfaceMesh::Halfedge_index> border;
      const int id = patchOf[patch.front()];
      for (auto g : patch) {
        for (auto h : CGAL::halfedges_around_face(m.halfedge(g), m)) {
          if (patchOf[m.face(m.opposite(h))] != id) border.push_back(h);
        }
      }
      const auto c = corners(m, patch.front());
      try {
        if (!triangulatePatch(m, border, CGAL::normal(c[0], c[1], c[2]), triangles) ||
            triangles.size() >= patch.size()) {
          triangles.clear();
        }
      }
      catch (const CGAL::Failure_exception &) {
        triangles.clear();
      }
    }
    if (triangles.empty()) {
      for (auto g : patch) {
        const auto h = m.halfedge(g);
        triangles.push_back({m.source(h), m.target(h), m.target(m.next(h))});
      }
    }
    else {
      changed = true;
    }
    for (const auto &t : triangles) {
      faces.push_back(t);
      faceMarks.push_back(marks[patch.front()]);
    }
  }
  if (!changed) return;

  // Rebuilt with the vertices still used, in their old order.
  std::vector<VertexIndex> renumbered(m.number_of_vertices(), ExactSurfaceMesh::null_vertex());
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
