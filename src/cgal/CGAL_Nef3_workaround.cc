// The surface builder behind nefworkaround::convert_to_Polyhedron: vertices first, then
// the halffacets of the first shell of every bounded volume, split into triangles in a
// constrained triangulation of the facet's projection where they are not triangles.
#include "CGAL_Nef3_workaround.h"

#include "Messages.h"

#include <CGAL/Constrained_triangulation_2.h>
#include <CGAL/Polyhedron_incremental_builder_3.h>
#include <CGAL/Projection_traits_xy_3.h>
#include <CGAL/Projection_traits_xz_3.h>
#include <CGAL/Projection_traits_yz_3.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <CGAL/Unique_hash_map.h>

#include <array>
#include <boost/format.hpp>
#include <set>
#include <vector>

namespace nefworkaround {
namespace {

using Nef = CGAL_Nef_polyhedron3;
using Vertex_const_handle = Nef::Vertex_const_handle;
using Halffacet_const_handle = Nef::Halffacet_const_handle;
using Builder = CGAL::Polyhedron_incremental_builder_3<CGAL_HDS>;
using VertexIndex = CGAL::Unique_hash_map<Vertex_const_handle, int>;
using Triangle = std::array<int, 3>;

// The triangles of one facet, as indices of Nef vertices, oriented like the facet.
template <typename Traits> class Facet_triangulation
{
  using Vb = CGAL::Triangulation_vertex_base_with_info_2<Vertex_const_handle, Traits>;
  using Fb = CGAL::Constrained_triangulation_face_base_2<Traits>;
  using Tds = CGAL::Triangulation_data_structure_2<Vb, Fb>;
  using CT = CGAL::Constrained_triangulation_2<Traits, Tds>;
  using Face_handle = typename CT::Face_handle;

public:
  // Vertices go in during a first pass and constraints during a second, so every corner already
  // carries its Nef vertex in info() when edges are forced in. The second pass inserts the same
  // points again only to get their existing handles back.
  explicit Facet_triangulation(Halffacet_const_handle f) : plane(f->plane())
  {
    for (auto fc = f->facet_cycles_begin(); fc != f->facet_cycles_end(); ++fc) {
      if (!fc.is_shalfedge()) continue;
      Nef::SHalfedge_around_facet_const_circulator c(fc), end(c);
      CGAL_For_all(c, end)
      {
        const Vertex_const_handle v = c->source()->source();
        auto ctv = ct.insert(v->point());
        ctv->info() = v;
      }
    }
    for (auto fc = f->facet_cycles_begin(); fc != f->facet_cycles_end(); ++fc) {
      if (!fc.is_shalfedge()) continue;
      Nef::SHalfedge_around_facet_const_circulator c(fc), end(c);
      CGAL_For_all(c, end)
      {
        auto a = ct.insert(c->source()->source()->point());
        auto b = ct.insert(c->source()->twin()->source()->point());
        // A constraint needs two distinct ends.
        if (a != b) ct.insert_constraint(a, b);
      }
    }
    CGAL_assertion(ct.is_valid());

    // The seed: the first face entered across a constraint, turning around a finite
    // vertex on the hull from the outside.
    Face_handle infinite = ct.infinite_face();
    auto ctv = infinite->vertex(1);
    if (ct.is_infinite(ctv)) ctv = infinite->vertex(2);
    CGAL_assertion(!ct.is_infinite(ctv));
    typename CT::Face_circulator vc(ctv, infinite);
    Face_handle before;
    do {
      // The circulator has moved on when the edge is tested, so the edge lies between the face
      // just left and the one entered. At a concave outline the walk passes over the finite faces
      // between hull and outline, because no constraint separates them from the infinite face.
      before = vc++;
    } while (!ct.is_constrained(typename CT::Edge(vc, vc->index(before))));
    Face_handle first = vc;
    CGAL_assertion(!ct.is_infinite(first));

    // Flood fill from the seed: constrained edges stop it, so holes and the area outside the
    // outline stay out. A face is pushed only when newly inserted, which ends the loop.
    std::vector<Face_handle> stack{first};
    inside.insert(&*first);
    while (!stack.empty()) {
      Face_handle g = stack.back();
      stack.pop_back();
      for (int i = 0; i < 3; ++i) {
        if (ct.is_constrained(typename CT::Edge(g, i))) continue;
        Face_handle n = g->neighbor(i);
        if (inside.insert(&*n).second) stack.push_back(n);
      }
    }
  }

  void appendTriangles(VertexIndex &vi, std::vector<Triangle> &out)
  {
    for (auto f = ct.finite_faces_begin(); f != ct.finite_faces_end(); ++f) {
      if (inside.find(&*f) == inside.end()) continue;
      const int i0 = vi[f->vertex(0)->info()], i1 = vi[f->vertex(1)->info()], i2 = vi[f->vertex(2)->info()];
      // Faces run counter-clockwise in the projection, whichever way the facet looks. For a facet
      // with plane normal (0, 0, -1), the corners (0,0,0), (1,0,0), (0,1,0) give the normal (0, 0,
      // 1); the signs differ, so the last two indices are swapped.
      if (sameOrientation(f->vertex(0)->point(), f->vertex(1)->point(), f->vertex(2)->point())) {
        out.push_back({i0, i1, i2});
      }
      else {
        out.push_back({i0, i2, i1});
      }
    }
  }

private:
  // Compares the triangle's normal with the facet's on the first axis where the
  // triangle's normal is not zero.
  bool sameOrientation(const CGAL_Point_3 &a, const CGAL_Point_3 &b, const CGAL_Point_3 &c) const
  {
    // The triangle lies in the facet's plane, so both normals are parallel and the sign of one
    // non-zero component settles the direction.
    const auto n = CGAL::cross_product(b - a, c - a);
    if (n.x() != 0) return CGAL::sign(n.x()) == CGAL::sign(plane.a());
    if (n.y() != 0) return CGAL::sign(n.y()) == CGAL::sign(plane.b());
    return CGAL::sign(n.z()) == CGAL::sign(plane.c());
  }

  CT ct;
  // Addresses of faces in ct, valid because the triangulation does not change after the last
  // constraint.
  std::set<const void *> inside;
  CGAL_Kernel3::Plane_3 plane;
};

class Facet_visitor
{
public:
  Facet_visitor(Builder &builder, VertexIndex &vi) : builder(builder), vi(vi) {}

  void visit(Halffacet_const_handle h)
  {
    // On a marked volume the twin is used, which bounds the other side and has its cycles
    // reversed. A cavity is unmarked, so its halffacet is used as it is; both cases give facets
    // that look out of the material.
    const Halffacet_const_handle f = h->incident_volume()->mark() ? h->twin() : h;
    auto fc = f->facet_cycles_begin();
    // A facet with holes has several cycles and goes to the triangulation even if its outline is a
    // triangle.
    if (fc.is_shalfedge() && std::next(fc) == f->facet_cycles_end()) {
      Nef::SHalfedge_around_facet_const_circulator start(fc), c(start);
      std::vector<int> corners;
      CGAL_For_all(c, start) corners.push_back(vi[c->source()->center_vertex()]);
      if (corners.size() == 3) {
        addFacet(corners.begin(), corners.end());
        return;
      }
    }
    triangulate(f);
  }

  // The shell traversal calls visit for these items too, so the overloads must exist, though only
  // halffacets produce output.
  void visit(Nef::Vertex_const_handle) {}
  void visit(Nef::Halfedge_const_handle) {}
  void visit(Nef::SHalfedge_const_handle) {}
  void visit(Nef::SHalfloop_const_handle) {}
  void visit(Nef::SFace_const_handle) {}

  bool error = false;

private:
  template <typename It> void addFacet(It begin, It end)
  {
    builder.begin_facet();
    for (It i = begin; i != end; ++i) builder.add_vertex_to_facet(*i);
    builder.end_facet();
  }

  // Projects onto the coordinate plane the facet is least steep to: ties prefer y over
  // x, and x or y over z.
  void triangulate(Halffacet_const_handle f)
  {
    // Collected before the builder is touched, so a failure while triangulating leaves no part of
    // this facet in the surface.
    std::vector<Triangle> triangles;
    try {
      const auto n = f->plane().orthogonal_vector();
      const auto ax = CGAL::abs(n.x()), ay = CGAL::abs(n.y()), az = CGAL::abs(n.z());
      // The normal (1, -2, 2) first picks y, as 2 >= 1, and z does not replace it, as 2 > 2 is
      // false. The dropped axis has a non-zero normal component, so distinct corners stay distinct
      // in the projection.
      int axis = ay >= ax ? 1 : 0;
      if (az > (axis == 1 ? ay : ax)) axis = 2;
      if (axis == 0) Facet_triangulation<CGAL::Projection_traits_yz_3<CGAL_Kernel3>>(f).appendTriangles(vi, triangles);
      else if (axis == 1)
        Facet_triangulation<CGAL::Projection_traits_xz_3<CGAL_Kernel3>>(f).appendTriangles(vi, triangles);
      else Facet_triangulation<CGAL::Projection_traits_xy_3<CGAL_Kernel3>>(f).appendTriangles(vi, triangles);
    }
    catch (const CGAL::Failure_exception &e) {
      printMessage(str(boost::format("WARNING: CGAL NefPolyhedron Triangulation failed: %s") % e.what()));
      error = true;
      return;
    }
    for (const auto &t : triangles) addFacet(t.begin(), t.end());
  }

  Builder &builder;
  VertexIndex &vi;
};

class Build_polyhedron : public CGAL::Modifier_base<CGAL_HDS>
{
public:
  explicit Build_polyhedron(const Nef &N) : N(N), vi(-1, 512) {}

  void operator()(CGAL_HDS &hds) override
  {
    Builder B(hds, true);
    B.begin_surface(N.number_of_vertices(), N.number_of_facets(), N.number_of_edges());
    int index = 0;
    for (auto v = N.vertices_begin(); v != N.vertices_end(); ++v) {
      // The builder numbers vertices from 0 in the order they are added, so the index must advance
      // together with add_vertex.
      vi[v] = index++;
      B.add_vertex(v->point());
    }
    Facet_visitor visitor(B, vi);
    auto c = N.volumes_begin();
    if (c != N.volumes_end()) ++c; // the outer volume
    for (; c != N.volumes_end(); ++c) {
      if (c->shells_begin() == c->shells_end()) continue;
      // The first shell is the volume's outer boundary; further shells surround cavities, which
      // are volumes of their own. A cube with a cubic cavity gives six facets from the solid and
      // six from the cavity; visiting all shells would add the cavity's facets twice.
      N.visit_shell_objects(Nef::SFace_const_handle(c->shells_begin()), visitor);
    }
    if (B.error()) {
      B.rollback();
      error = true;
      return;
    }
    B.end_surface();
    // A facet that could not be triangulated is missing from the surface without the builder
    // having to notice, so the visitor's flag counts as well.
    error = visitor.error || B.error();
  }

  bool error = false;

private:
  const Nef &N;
  VertexIndex vi;
};

} // namespace

// Returns true on failure, and P is then not to be used. A violated precondition is reported
// through CGAL's failure handling instead of the return value.
bool convert_to_Polyhedron(const CGAL_Nef_polyhedron3 &N, CGAL_Polyhedron &P)
{
  CGAL_precondition(N.is_simple());
  P.clear();
  Build_polyhedron builder(N);
  P.delegate(builder);
  return builder.error;
}

} // namespace nefworkaround
