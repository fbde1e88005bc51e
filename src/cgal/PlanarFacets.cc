// Grouping an exact mesh's faces into planar facets and finding their borders, and the
// one triangulation of a facet from its borders. Exact: coplanarity and collinearity are
// predicates, and a facet is triangulated in its projection onto a coordinate plane,
// which keeps its coordinates as they are.
#include "PlanarFacets.h"

#include "CGALFailureGuard.h"
#include "PlanarTriangulation.h"

#include <algorithm>

namespace CGALUtils {

namespace {

using VertexIndex = ExactSurfaceMesh::Vertex_index;
using FaceIndex = ExactSurfaceMesh::Face_index;
using HalfedgeIndex = ExactSurfaceMesh::Halfedge_index;

// Whether the face across h lies in the plane of h's face and faces the same way: the
// far corner of each is in the other's plane and on the other side of h's edge. Only
// predicates, no constructions: this runs for every edge looked at.
bool sameFacePlane(const ExactSurfaceMesh &m, HalfedgeIndex h)
{
  const CGAL_Point_3 &u = m.point(m.source(h)), &v = m.point(m.target(h));
  const CGAL_Point_3 &a = m.point(m.target(m.next(h))), &b = m.point(m.target(m.next(m.opposite(h))));
  return CGAL::coplanar(u, v, a, b) && CGAL::coplanar_orientation(u, v, a, b) == CGAL::NEGATIVE;
}

class FacetFinder
{
public:
  explicit FacetFinder(const ExactMesh &mesh) : m(mesh.surface), marks(mesh.marks()), facetOf(m.num_faces(), -1) {}

  bool found(FaceIndex f) const { return facetOf[f] != -1; }

  // The facet of f, grown across every edge to a coplanar face of the same mark.
  void grow(FaceIndex f)
  {
    const int id = int(facets.size());
    facets.emplace_back();
    PlanarFacet &facet = facets.back();
    facet.mark = mark(f);
    std::vector<FaceIndex> stack{f};
    facetOf[f] = id;
    while (!stack.empty()) {
      const FaceIndex g = stack.back();
      stack.pop_back();
      facet.faces.push_back(g);
      for (auto h : CGAL::halfedges_around_face(m.halfedge(g), m)) {
        const FaceIndex n = m.face(m.opposite(h));
        if (n == ExactSurfaceMesh::null_face() || facetOf[n] != -1) continue;
        // Coplanarity is exact, so a face in its neighbour's plane is in the facet's.
        if (mark(n) != facet.mark || !sameFacePlane(m, h)) continue;
        facetOf[n] = id;
        stack.push_back(n);
      }
    }
  }

  // Whether h separates two facets; faces not grown yet count as other facets.
  bool onBorder(HalfedgeIndex h) const
  {
    const FaceIndex f = m.face(h), g = m.face(m.opposite(h));
    return g == ExactSurfaceMesh::null_face() || facetOf[g] == -1 || facetOf[g] != facetOf[f];
  }

  // The borders of a facet as halfedge cycles: from each border halfedge the next is
  // found by turning around its target inside the facet.
  std::vector<std::vector<HalfedgeIndex>> borders(size_t id) const
  {
    std::vector<HalfedgeIndex> start;
    for (auto f : facets[id].faces) {
      for (auto h : CGAL::halfedges_around_face(m.halfedge(f), m)) {
        if (onBorder(h)) start.push_back(h);
      }
    }
    std::sort(start.begin(), start.end());
    std::vector<bool> used(start.size(), false);
    auto position = [&](HalfedgeIndex h) {
      return size_t(std::lower_bound(start.begin(), start.end(), h) - start.begin());
    };
    std::vector<std::vector<HalfedgeIndex>> loops;
    for (size_t k = 0; k < start.size(); ++k) {
      if (used[k]) continue;
      loops.emplace_back();
      HalfedgeIndex h = start[k];
      while (!used[position(h)]) {
        used[position(h)] = true;
        loops.back().push_back(h);
        HalfedgeIndex n = m.next(h);
        while (!onBorder(n)) n = m.next(m.opposite(n));
        h = n;
      }
    }
    return loops;
  }

  // Every face around v in a facet, growing those that are not yet.
  void growAround(VertexIndex v)
  {
    for (auto f : CGAL::faces_around_target(m.halfedge(v), m)) {
      if (f != ExactSurfaceMesh::null_face() && !found(f)) grow(f);
    }
  }

  // A vertex with exactly two border edges, in one line through it: it lies in the
  // middle of a straight edge between two facets.
  bool droppable(VertexIndex v) const
  {
    HalfedgeIndex out[2];
    int count = 0;
    for (auto h : CGAL::halfedges_around_source(v, m)) {
      if (!onBorder(h)) continue;
      if (count == 2) return false;
      out[count++] = h;
    }
    if (count != 2) return false;
    return CGAL::collinear_are_strictly_ordered_along_line(m.point(m.target(out[0])), m.point(v),
                                                           m.point(m.target(out[1])));
  }

  const ExactSurfaceMesh &m;
  std::vector<PlanarFacet> facets;

private:
  bool mark(FaceIndex f) const { return marks ? marks[f] : true; }

  ExactMesh::Marks marks;
  std::vector<int> facetOf;
};

} // namespace

bool PlanarFacet::fewestTriangles() const
{
  if (dropped) return false;
  if (loops.empty()) return true;
  size_t corners = 0;
  for (const auto &loop : loops) corners += loop.size();
  return faces.size() + 2 <= corners + 2 * (loops.size() - 1);
}

bool PlanarFacet::isPolygon() const
{
  if (loops.size() != 1) return false;
  std::vector<VertexIndex> sorted = loops.front();
  std::sort(sorted.begin(), sorted.end());
  return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

CGAL_Kernel3::Vector_3 PlanarFacet::normal(const ExactSurfaceMesh &m) const
{
  const auto h = m.halfedge(faces.front());
  return CGAL::normal(m.point(m.source(h)), m.point(m.target(h)), m.point(m.target(m.next(h))));
}

std::vector<PlanarFacet> planarFacets(const ExactMesh &mesh, const std::vector<ExactSurfaceMesh::Face_index> *seeds)
{
  FacetFinder finder(mesh);
  const ExactSurfaceMesh &m = mesh.surface;
  if (seeds) {
    for (auto f : *seeds) {
      if (!finder.found(f)) finder.grow(f);
    }
  }
  else {
    for (auto f : m.faces()) {
      if (!finder.found(f)) finder.grow(f);
    }
  }

  // Whether a border vertex is dropped depends on every facet around it.
  const size_t seeded = finder.facets.size();
  std::vector<std::vector<std::vector<HalfedgeIndex>>> borders;
  for (size_t id = 0; id < seeded; ++id) {
    borders.push_back(finder.borders(id));
    for (const auto &loop : borders.back()) {
      for (auto h : loop) finder.growAround(m.target(h));
    }
  }
  std::vector<signed char> dropped(m.num_vertices(), -1);
  auto isDropped = [&](VertexIndex v) {
    if (dropped[v] == -1) dropped[v] = finder.droppable(v) ? 1 : 0;
    return dropped[v] == 1;
  };
  for (size_t id = 0; id < finder.facets.size(); ++id) {
    if (id >= seeded) borders.push_back(finder.borders(id));
    PlanarFacet &facet = finder.facets[id];
    for (const auto &loop : borders[id]) {
      facet.loops.emplace_back();
      for (auto h : loop) {
        // Only a seeded facet's vertices were checked with every facet around them.
        const VertexIndex v = m.target(h);
        const bool checked = id < seeded || dropped[v] != -1;
        if (checked && isDropped(v)) facet.dropped = true;
        else facet.loops.back().push_back(v);
      }
    }
  }
  return std::move(finder.facets);
}

bool triangulateFacet(const std::vector<CGAL_Point_3> &points, const std::vector<std::vector<size_t>> &loops,
                      const CGAL_Kernel3::Vector_3 &normal, std::vector<std::array<size_t, 3>> &triangles,
                      RegionShape shape)
{
  // Drop the coordinate the normal is largest in; the other two in cyclic order, so that
  // counter-clockwise in the plane means along the normal's positive component.
  int axis = 0;
  for (int k = 1; k < 3; ++k) {
    if (CGAL::compare(CGAL::abs(normal[k]), CGAL::abs(normal[axis])) == CGAL::LARGER) axis = k;
  }
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  const bool flip = CGAL::is_negative(normal[axis]);
  std::vector<PlanarPoint> planar;
  planar.reserve(points.size());
  for (const auto &p : points) planar.emplace_back(p[u], p[v]);
  std::vector<std::pair<size_t, size_t>> edges;
  for (const auto &loop : loops) {
    if (loop.size() < 3) return false;
    for (size_t i = 0; i < loop.size(); ++i) edges.emplace_back(loop[i], loop[(i + 1) % loop.size()]);
  }
  std::vector<std::array<size_t, 3>> region;
  CGALFailureGuard guard;
  try {
    if (!triangulateRegion(planar, edges, region, shape)) return false; // two border points project to one
  }
  catch (const CGAL::Failure_exception &) {
    return false; // borders that cross
  }
  for (auto t : region) {
    if (flip) std::swap(t[1], t[2]);
    triangles.push_back(t);
  }
  return true;
}

} // namespace CGALUtils
