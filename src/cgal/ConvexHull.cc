// Convex hulls of doubles, laid out from their corners alone.
#include "ConvexHull.h"

#include <CGAL/Surface_mesh.h>
#include <CGAL/convex_hull_3.h>

#include <algorithm>

namespace CGALUtils {

namespace {

using HullMesh = CGAL::Surface_mesh<InexactPoint>;
using Halfedge = HullMesh::Halfedge_index;
using Face = HullMesh::Face_index;

// Whether the faces on both sides of h lie in one plane; on a convex hull they then face
// the same way. The inexact kernel's predicates are exact on doubles.
bool coplanarAcross(const HullMesh &m, Halfedge h)
{
  return CGAL::coplanar(m.point(m.source(h)), m.point(m.target(h)), m.point(m.target(m.next(h))),
                        m.point(m.target(m.next(m.opposite(h)))));
}

} // namespace

bool convexHull(std::vector<InexactPoint> points, HullFaces &hull)
{
  hull = HullFaces();
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 4) return false;
  HullMesh m;
  CGAL::convex_hull_3(points.begin(), points.end(), m);

  std::vector<size_t> index(m.number_of_vertices());
  std::vector<HullMesh::Vertex_index> byPosition(m.vertices().begin(), m.vertices().end());
  std::sort(byPosition.begin(), byPosition.end(),
            [&](HullMesh::Vertex_index a, HullMesh::Vertex_index b) { return m.point(a) < m.point(b); });
  for (size_t i = 0; i < byPosition.size(); ++i) {
    index[byPosition[i]] = i;
    hull.vertices.push_back(m.point(byPosition[i]));
  }
  auto faceOf = [&](Face f) {
    std::vector<size_t> face;
    for (auto v : CGAL::vertices_around_face(m.halfedge(f), m)) face.push_back(index[v]);
    std::rotate(face.begin(), std::min_element(face.begin(), face.end()), face.end());
    return face;
  };
  if (!CGAL::is_closed(m) || !CGAL::is_triangle_mesh(m)) {
    // Points in one plane: a polygon, laid out from its corners already.
    for (Face f : m.faces()) hull.faces.push_back(faceOf(f));
    std::sort(hull.faces.begin(), hull.faces.end());
    return true;
  }

  // Each facet (the coplanar triangles reached across shared edges) is laid out from its
  // border alone. The hull's corners are extreme points, so a facet is a strictly convex
  // polygon and no triangle of it is flat.
  std::vector<int> facetOf(m.number_of_faces(), -1);
  int facets = 0;
  for (Face f : m.faces()) {
    if (facetOf[f] != -1) continue;
    std::vector<Face> stack{f}, members;
    facetOf[f] = facets;
    while (!stack.empty()) {
      const Face g = stack.back();
      stack.pop_back();
      members.push_back(g);
      for (Halfedge h : CGAL::halfedges_around_face(m.halfedge(g), m)) {
        const Face n = m.face(m.opposite(h));
        if (facetOf[n] != -1 || !coplanarAcross(m, h)) continue;
        facetOf[n] = facets;
        stack.push_back(n);
      }
    }
    // Around the border: from a border halfedge, the next one leaves its target
    // across the first edge whose other side is outside the facet.
    Halfedge start = HullMesh::null_halfedge();
    for (Face g : members) {
      for (Halfedge h : CGAL::halfedges_around_face(m.halfedge(g), m)) {
        if (facetOf[m.face(m.opposite(h))] != facets) start = h;
      }
    }
    std::vector<size_t> loop;
    Halfedge h = start;
    do {
      loop.push_back(index[m.source(h)]);
      h = m.next(h);
      while (facetOf[m.face(m.opposite(h))] == facets) h = m.next(m.opposite(h));
    } while (h != start && loop.size() <= m.number_of_vertices());
    ++facets;
    if (h != start) { // not a surface after all: the facet as CGAL laid it out
      for (Face g : members) hull.faces.push_back(faceOf(g));
      continue;
    }
    // A strip across the facet from its smallest corner, zigzagging between the two
    // sides of the border: a fan would make slivers of a round cap, which slow every
    // Boolean that meets them.
    std::rotate(loop.begin(), std::min_element(loop.begin(), loop.end()), loop.end());
    size_t low = 0, high = loop.size() - 1;
    bool advanceLow = true;
    while (high - low >= 2) {
      if (advanceLow) {
        hull.faces.push_back({loop[low], loop[low + 1], loop[high]});
        ++low;
      }
      else {
        hull.faces.push_back({loop[low], loop[high - 1], loop[high]});
        --high;
      }
      advanceLow = !advanceLow;
    }
  }
  return true;
}

void appendHull(const HullFaces &hull, PolySet &ps)
{
  for (const auto &t : hull.faces) {
    ps.beginPolygon();
    for (size_t i : t) ps.addVertex(hull.vertices[i].x(), hull.vertices[i].y(), hull.vertices[i].z());
  }
}

} // namespace CGALUtils
