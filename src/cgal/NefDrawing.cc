// Exact polyhedra as vertex, edge and facet lists of doubles for OpenGL drawing.
#include "NefDrawing.h"

#include "CGALExact.h"
#include "ExactMesh.h"

#include <cmath>
#include <set>

namespace NefDrawing {

namespace {
using Nef = CGAL_Nef_polyhedron3;

Vec3 toVec3(const CGAL_Point_3 &p)
{
  return Vec3(CGALUtils::toDouble(p.x()), CGALUtils::toDouble(p.y()), CGALUtils::toDouble(p.z()));
}
} // namespace

void collect(const CGAL_Nef_polyhedron &N, Lists &lists)
{
  N.makeNef();
  if (!N.nef) return;
  const Nef &nef = *N.nef;
  // A result kept as a mesh carries the facet marks of the Booleans on its faces.
  const std::set<const void *> unmarked = N.mesh ? CGALUtils::unmarkedFacets(*N.mesh, nef) : std::set<const void *>();

  for (auto v = nef.vertices_begin(); v != nef.vertices_end(); ++v) {
    lists.vertices.push_back(Vertex{toVec3(v->point()), v->mark()});
  }

  for (auto e = nef.halfedges_begin(); e != nef.halfedges_end(); ++e) {
    // One halfedge of each opposite pair.
    if (e->is_twin()) continue;
    lists.edges.push_back(Edge{toVec3(e->source()->point()), toVec3(e->twin()->source()->point()), e->mark()});
  }

  for (auto f = nef.halffacets_begin(); f != nef.halffacets_end(); ++f) {
    if (f->incident_volume()->mark()) continue;
    Facet facet;
    for (auto fc = f->facet_cycles_begin(); fc != f->facet_cycles_end(); ++fc) {
      // Loops round an isolated vertex have no points to draw.
      if (!fc.is_shalfedge()) continue;
      facet.cycleStarts.push_back(facet.coordinates.size());
      Nef::SHalfedge_around_facet_const_circulator c(fc), end(c);
      CGAL_For_all(c, end) facet.coordinates.push_back(toVec3(c->source()->source()->point()));
    }
    const auto orthogonal = f->plane().orthogonal_vector();
    const Vec3 n(CGALUtils::toDouble(orthogonal.x()), CGALUtils::toDouble(orthogonal.y()),
                 CGALUtils::toDouble(orthogonal.z()));
    facet.normal = n / n.norm();
    facet.mark = f->mark() && !unmarked.count(&*f);
    lists.facets.push_back(std::move(facet));
  }
}

} // namespace NefDrawing
