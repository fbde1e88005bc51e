// Exact meshes and Nef polyhedra as polygons: both go through the planar facet
// triangulation of PlanarFacets.h where a facet is no single polygon, so that a solid
// written from either gives the same file.
#include "SurfacePolygons.h"

#include "PlanarFacets.h"

#include <CGAL/Unique_hash_map.h>

#include <algorithm>
#include <functional>

namespace CGALUtils {

namespace {

// Appends a facet given as borders over out.points: as it is when it is a polygon (and
// polygons are wanted), else as the triangles of its borders. False when those cannot
// be made.
bool appendFacet(const std::vector<std::vector<size_t>> &loops, const CGAL_Kernel3::Vector_3 &normal, bool triangles,
                 ExactPolygons &out)
{
  if (loops.size() == 1 && (!triangles || loops.front().size() == 3)) {
    std::vector<size_t> sorted = loops.front();
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) {
      out.facets.push_back(loops.front());
      return true;
    }
  }
  std::vector<std::array<size_t, 3>> parts;
  if (!triangulateFacet(out.points, loops, normal, parts)) return false;
  for (const auto &t : parts) out.facets.push_back({t[0], t[1], t[2]});
  return true;
}

} // namespace

void meshPolygons(const ExactMesh &mesh, bool triangles, ExactPolygons &out)
{
  const ExactSurfaceMesh &m = mesh.surface;
  std::vector<size_t> index(m.num_vertices(), size_t(-1));
  auto indexOf = [&](ExactSurfaceMesh::Vertex_index v) {
    if (index[v] == size_t(-1)) {
      index[v] = out.points.size();
      out.points.push_back(m.point(v));
    }
    return index[v];
  };
  auto appendFace = [&](ExactSurfaceMesh::Face_index f) {
    out.facets.emplace_back();
    for (auto v : CGAL::vertices_around_face(m.halfedge(f), m)) out.facets.back().push_back(indexOf(v));
  };
  if (triangles) {
    for (auto f : m.faces()) appendFace(f);
    return;
  }
  for (const auto &facet : planarFacets(mesh, nullptr)) {
    std::vector<std::vector<size_t>> loops;
    for (const auto &loop : facet.loops) {
      loops.emplace_back();
      for (auto v : loop) loops.back().push_back(indexOf(v));
    }
    const auto normal = facet.normal(m);
    // A facet whose borders cannot be triangulated (it lost no corner: only the facets
    // of a simplified surface do, and they were triangulated from the same borders)
    // keeps its faces.
    if (!appendFacet(loops, normal, false, out)) {
      for (auto f : facet.faces) appendFace(f);
    }
  }
}

void nefPolygons(const CGAL_Nef_polyhedron3 &N, bool triangles, ExactPolygons &out)
{
  using Nef = CGAL_Nef_polyhedron3;
  CGAL::Unique_hash_map<Nef::Vertex_const_handle, size_t> index(size_t(-1));
  auto indexOf = [&](Nef::Vertex_const_handle v) {
    if (index[v] == size_t(-1)) {
      index[v] = out.points.size();
      out.points.push_back(v->point());
    }
    return index[v];
  };

  struct FacetVisitor
  {
    std::function<size_t(Nef::Vertex_const_handle)> indexOf;
    bool triangles;
    ExactPolygons &out;

    void visit(Nef::Halffacet_const_handle h)
    {
      // Out of the solid: a cavity's facets face into it.
      const Nef::Halffacet_const_handle f = h->incident_volume()->mark() ? h->twin() : h;
      std::vector<std::vector<size_t>> loops;
      for (auto fc = f->facet_cycles_begin(); fc != f->facet_cycles_end(); ++fc) {
        if (!fc.is_shalfedge()) continue;
        loops.emplace_back();
        Nef::SHalfedge_around_facet_const_circulator start(fc), c(start);
        CGAL_For_all(c, start) loops.back().push_back(indexOf(c->source()->center_vertex()));
      }
      if (!appendFacet(loops, f->plane().orthogonal_vector(), triangles, out)) {
        CGAL_error_msg("a facet of the Nef polyhedron could not be triangulated");
      }
    }
    void visit(Nef::Vertex_const_handle) {}
    void visit(Nef::Halfedge_const_handle) {}
    void visit(Nef::SHalfedge_const_handle) {}
    void visit(Nef::SHalfloop_const_handle) {}
    void visit(Nef::SFace_const_handle) {}
  } visitor{indexOf, triangles, out};

  auto c = N.volumes_begin();
  if (c != N.volumes_end()) ++c; // the outer volume
  for (; c != N.volumes_end(); ++c) {
    if (c->shells_begin() == c->shells_end()) continue;
    N.visit_shell_objects(Nef::SFace_const_handle(c->shells_begin()), visitor);
  }
}

} // namespace CGALUtils
