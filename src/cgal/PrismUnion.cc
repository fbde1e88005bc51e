// Unions of upright prisms over one height range, the usual shape of extruded parts and
// of posts standing on one plate, an upright prism less prisms through its whole height
// (a plate less its holes), and the intersection of two upright prisms: the prism over
// the union, difference or intersection of their cross-sections. Their caps lie in planes shared by all, which corefinement handles
// slowly (every step cuts the caps along the others' borders, with exact in-circle
// tests on cocircular corners); in the plane it is one exact Boolean of polygons.
#include "ExactMesh.h"
#include "PlanarTriangulation.h"

#include <CGAL/Polygon_set_2.h>
#include <CGAL/Polygon_with_holes_2.h>

#include <algorithm>
#include <iterator>
#include <map>

namespace CGALUtils {

namespace {

using Kernel = CGAL_Kernel3;
using Polygon = CGAL::Polygon_2<Kernel>;
using PolygonWithHoles = CGAL::Polygon_with_holes_2<Kernel>;
using PolygonSet = CGAL::Polygon_set_2<Kernel>;
using Halfedge = ExactSurfaceMesh::Halfedge_index;

// The cross-section of a mesh that is an upright prism over [low, high], as polygons
// with holes; false when the mesh is no such prism. Every corner lies at low or high,
// every face not in one of those planes is vertical, and every face is marked (a face of
// a subtracted operand would need its mark carried to the walls). The top faces are
// then the cross-section, and their outer borders run counter-clockwise.
bool crossSection(const ExactMesh &mesh, const CGAL_FT &low, const CGAL_FT &high, std::vector<PolygonWithHoles> &out)
{
  const ExactSurfaceMesh &m = mesh.surface;
  const auto marks = mesh.marks();
  for (auto v : m.vertices()) {
    const auto &z = m.point(v).z();
    if (z != low && z != high) return false;
  }
  std::vector<bool> top(m.number_of_faces(), false);
  for (auto f : m.faces()) {
    if (marks && !marks[f]) return false;
    const auto h = m.halfedge(f);
    const CGAL_Point_3 &a = m.point(m.source(h)), &b = m.point(m.target(h)), &c = m.point(m.target(m.next(h)));
    if (a.z() == b.z() && b.z() == c.z()) {
      top[f] = a.z() == high;
      continue;
    }
    if (!CGAL::collinear(PlanarPoint(a.x(), a.y()), PlanarPoint(b.x(), b.y()), PlanarPoint(c.x(), c.y()))) {
      return false;
    }
  }

  // The border of the top faces, followed from halfedge to halfedge; a corner where two
  // borders meet is not taken.
  std::map<ExactSurfaceMesh::Vertex_index, Halfedge> leaving;
  for (auto h : m.halfedges()) {
    const auto f = m.face(h), g = m.face(m.opposite(h));
    if (f == ExactSurfaceMesh::null_face() || !top[f] || (g != ExactSurfaceMesh::null_face() && top[g])) continue;
    if (!leaving.emplace(m.source(h), h).second) return false;
  }
  std::vector<Polygon> outers, holes;
  std::map<ExactSurfaceMesh::Vertex_index, bool> done;
  for (const auto &[start, first] : leaving) {
    if (done[start]) continue;
    Polygon loop;
    Halfedge h = first;
    for (;;) {
      done[m.source(h)] = true;
      const auto &p = m.point(m.source(h));
      loop.push_back(PlanarPoint(p.x(), p.y()));
      const auto next = leaving.find(m.target(h));
      if (next == leaving.end()) return false;
      h = next->second;
      if (h == first) break;
      if (done[m.source(h)]) return false;
    }
    if (!loop.is_simple()) return false;
    (loop.orientation() == CGAL::COUNTERCLOCKWISE ? outers : holes).push_back(loop);
  }
  // One outer border holds all holes; several outer borders come without holes (nesting
  // them is not needed for the shapes this serves).
  if (outers.empty() || (outers.size() > 1 && !holes.empty())) return false;
  if (outers.size() == 1) {
    out.emplace_back(outers.front(), holes.begin(), holes.end());
    return true;
  }
  for (const auto &o : outers) out.emplace_back(o);
  return true;
}

// The cross-section of a prism over [low, high] as one polygon set; false when the mesh
// is no such prism.
bool joinedSection(const ExactMesh &mesh, const CGAL_FT &low, const CGAL_FT &high, PolygonSet &section)
{
  std::vector<PolygonWithHoles> polygons;
  if (!crossSection(mesh, low, high, polygons)) return false;
  section.join(polygons.begin(), polygons.end());
  return true;
}

void addLoop(const Polygon &loop, std::vector<PlanarPoint> &points, std::vector<std::pair<size_t, size_t>> &edges)
{
  const size_t first = points.size();
  for (auto v = loop.vertices_begin(); v != loop.vertices_end(); ++v) points.push_back(*v);
  const size_t n = points.size() - first;
  for (size_t i = 0; i < n; ++i) edges.emplace_back(first + i, first + (i + 1) % n);
}

// The z range of a mesh's corners; false for a mesh without volume in z.
bool heightRange(const ExactMesh &mesh, CGAL_FT &low, CGAL_FT &high)
{
  const ExactSurfaceMesh &m = mesh.surface;
  if (m.is_empty()) return false;
  low = high = m.point(*m.vertices().begin()).z();
  for (auto v : m.vertices()) {
    const auto &z = m.point(v).z();
    if (z < low) low = z;
    if (z > high) high = z;
  }
  return low < high;
}

// The prism over a region of the plane between low and high, simplified; its walls
// unmarked where fromSubtrahend says so of their edge. Null when the region's borders
// share a corner (which would not be a 2-manifold) or it cannot be triangulated.
template <typename FromSubtrahend>
std::shared_ptr<const ExactMesh> prismOver(const PolygonSet &region, const CGAL_FT &low, const CGAL_FT &high,
                                           FromSubtrahend fromSubtrahend)
{
  std::vector<PolygonWithHoles> result;
  region.polygons_with_holes(std::back_inserter(result));
  if (result.empty()) return std::make_shared<ExactMesh>();

  // The borders in the plane: outer ones counter-clockwise, holes clockwise, so the
  // region lies to the left of every edge.
  std::vector<PlanarPoint> points;
  std::vector<std::pair<size_t, size_t>> edges;
  for (const auto &pwh : result) {
    addLoop(pwh.outer_boundary(), points, edges);
    for (auto hole = pwh.holes_begin(); hole != pwh.holes_end(); ++hole) addLoop(*hole, points, edges);
  }
  std::vector<PlanarPoint> sorted = points;
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return nullptr;

  std::vector<std::array<size_t, 3>> cap;
  if (!triangulateRegion(points, edges, cap)) return nullptr;

  auto mesh = std::make_shared<ExactMesh>();
  ExactSurfaceMesh &m = mesh->surface;
  auto marks = mesh->marks();
  std::vector<ExactSurfaceMesh::Vertex_index> bottom, top;
  for (const auto &p : points) {
    bottom.push_back(m.add_vertex(CGAL_Point_3(p.x(), p.y(), low)));
    top.push_back(m.add_vertex(CGAL_Point_3(p.x(), p.y(), high)));
  }
  auto add = [&](ExactSurfaceMesh::Vertex_index a, ExactSurfaceMesh::Vertex_index b, ExactSurfaceMesh::Vertex_index c,
                 bool mark) {
    const auto f = m.add_face(a, b, c);
    if (f == ExactSurfaceMesh::null_face()) return false;
    marks[f] = mark;
    return true;
  };
  for (const auto &t : cap) {
    if (!add(top[t[0]], top[t[1]], top[t[2]], true) || !add(bottom[t[0]], bottom[t[2]], bottom[t[1]], true)) {
      return nullptr;
    }
  }
  // Each wall faces to the right of its edge, away from the region.
  for (const auto &[p, q] : edges) {
    const bool mark = !fromSubtrahend(points[p], points[q]);
    if (!add(bottom[p], bottom[q], top[q], mark) || !add(bottom[p], top[q], top[p], mark)) return nullptr;
  }
  if (!CGAL::is_closed(m)) return nullptr;
  for (auto v : m.vertices()) CGAL::exact(m.point(v));
  // Cross-sections that meet along a line leave corners in the middle of the result's
  // straight borders, and coplanar walls that are one facet.
  simplifySurface(*mesh, nullptr);
  return mesh;
}

} // namespace

std::shared_ptr<const ExactMesh> prismUnion(const std::vector<const ExactMesh *> &operands)
{
  CGAL_FT low, high;
  if (operands.size() < 2 || !heightRange(*operands.front(), low, high)) return nullptr;
  std::vector<PolygonWithHoles> sections;
  for (const ExactMesh *operand : operands) {
    if (!crossSection(*operand, low, high, sections)) return nullptr;
  }
  PolygonSet united;
  united.join(sections.begin(), sections.end());
  return prismOver(united, low, high, [](const PlanarPoint &, const PlanarPoint &) { return false; });
}

std::shared_ptr<const ExactMesh> prismDifference(const ExactMesh &a, const ExactMesh &b)
{
  CGAL_FT low, high, bLow, bHigh;
  if (!heightRange(a, low, high) || !heightRange(b, bLow, bHigh)) return nullptr;
  // Only holes through the whole height: the result's walls are then the borders of
  // the difference of the sections.
  if (bLow > low || bHigh < high) return nullptr;
  PolygonSet kept, cut;
  if (!joinedSection(a, low, high, kept) || !joinedSection(b, bLow, bHigh, cut)) return nullptr;
  const PolygonSet first = kept;
  kept.difference(cut);
  // A wall is the subtracted operand's surface unless its edge lies on the first
  // operand's border.
  return prismOver(kept, low, high, [&first](const PlanarPoint &p, const PlanarPoint &q) {
    return first.oriented_side(CGAL::midpoint(p, q)) != CGAL::ON_ORIENTED_BOUNDARY;
  });
}

std::shared_ptr<const ExactMesh> prismIntersection(const ExactMesh &a, const ExactMesh &b)
{
  CGAL_FT aLow, aHigh, bLow, bHigh;
  if (!heightRange(a, aLow, aHigh) || !heightRange(b, bLow, bHigh)) return nullptr;
  PolygonSet kept, other;
  if (!joinedSection(a, aLow, aHigh, kept) || !joinedSection(b, bLow, bHigh, other)) return nullptr;
  const CGAL_FT low = aLow < bLow ? bLow : aLow, high = aHigh < bHigh ? aHigh : bHigh;
  // Ranges that only touch or miss each other leave nothing.
  if (!(low < high)) return std::make_shared<ExactMesh>();
  kept.intersection(other);
  return prismOver(kept, low, high, [](const PlanarPoint &, const PlanarPoint &) { return false; });
}

} // namespace CGALUtils
