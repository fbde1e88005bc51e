// Building exact polyhedral surfaces from meshes: the modifier that copies a mesh
// face by face with its vertices snapped to a fine grid, and the one that copies an
// inexact polyhedron into an exact one. The Nef conversions of CGALUtils use them.
#pragma once

#include "CGALExact.h"

#include <CGAL/Modifier_base.h>
#include <CGAL/Polyhedron_incremental_builder_3.h>

#include <map>

class CGAL_Build_PolySet : public CGAL::Modifier_base<CGAL_HDS>
{
public:
  explicit CGAL_Build_PolySet(const PolySet &ps) : ps(ps) {}
  void operator()(CGAL_HDS &hds) override;

private:
  const PolySet &ps;
};

// Vertices and facets in the source's order, coordinates converted exactly.
template <typename Polyhedron_input, typename Polyhedron_output>
class Copy_polyhedron_to : public CGAL::Modifier_base<typename Polyhedron_output::HalfedgeDS>
{
  using HDS = typename Polyhedron_output::HalfedgeDS;
  using Point = typename Polyhedron_output::Point_3;
  using FT = typename Polyhedron_output::Traits::FT;

public:
  explicit Copy_polyhedron_to(const Polyhedron_input &in) : in(in) {}

  void operator()(HDS &target) override
  {
    CGAL::Polyhedron_incremental_builder_3<HDS> builder(target);
    builder.begin_surface(in.size_of_vertices(), in.size_of_facets(), in.size_of_halfedges());
    std::map<const void *, size_t> index;
    for (auto v = in.vertices_begin(); v != in.vertices_end(); ++v) {
      const size_t next = index.size();
      index[&*v] = next;
      const auto &p = v->point();
      builder.add_vertex(Point(FT(p.x()), FT(p.y()), FT(p.z())));
    }
    for (auto f = in.facets_begin(); f != in.facets_end(); ++f) {
      builder.begin_facet();
      auto h = f->facet_begin();
      do {
        builder.add_vertex_to_facet(index[&*h->vertex()]);
      } while (++h != f->facet_begin());
      builder.end_facet();
    }
    builder.end_surface();
  }

private:
  const Polyhedron_input &in;
};

namespace CGALUtils {

// Fills p from the mesh with CGAL_Build_PolySet; true when CGAL raised an assertion
// (the message is printed).
bool createPolyhedronFromPolySet(const PolySet &ps, CGAL_Polyhedron &p);

} // namespace CGALUtils
