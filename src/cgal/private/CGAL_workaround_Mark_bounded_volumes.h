// The volume marking that runs when a Nef polyhedron is made from a polyhedral
// surface. CGAL's own modifier marks every bounded volume as solid, so a cavity inside
// a body would be filled; this one marks by nesting instead: the outer volume empty,
// what it encloses solid, cavities in that empty again, and so on.
//
// It takes the place of CGAL's definition: this header claims CGAL's include guard, so
// it must be included before any CGAL Nef header (CGALExact.h does that).
#pragma once

#ifdef CGAL_NEF_POLYHEDRON_3_H
#error "CGAL_workaround_Mark_bounded_volumes.h must come before CGAL's Nef headers"
#endif

#include <CGAL/Modifier_base.h>
#include <CGAL/assertions.h>

#include <functional>
#include <set>

#define CGAL_NEF3_MARK_BOUNDED_VOLUMES_H

namespace CGAL {

template <typename Nef_3> class Mark_bounded_volumes : public Modifier_base<typename Nef_3::SNC_structure>
{
  using SNC_structure = typename Nef_3::SNC_structure;
  using SNC_decorator = typename SNC_structure::SNC_decorator;
  using Volume_handle = typename SNC_structure::Volume_handle;
  using Vertex_handle = typename SNC_structure::Vertex_handle;
  using Halfedge_handle = typename SNC_structure::Halfedge_handle;
  using Halffacet_handle = typename SNC_structure::Halffacet_handle;
  using SHalfedge_handle = typename SNC_structure::SHalfedge_handle;
  using SHalfloop_handle = typename SNC_structure::SHalfloop_handle;
  using SFace_handle = typename SNC_structure::SFace_handle;
  using Shell_entry_iterator = typename SNC_structure::Shell_entry_iterator;
  using Mark = typename SNC_structure::Mark;

  struct ByAddress
  {
    bool operator()(Volume_handle a, Volume_handle b) const { return std::less<const void *>()(&*a, &*b); }
  };
  using VolumeSet = std::set<Volume_handle, ByAddress>;

  // Marks the sfaces of one shell and collects the volumes on the other side of its facets.
  struct ShellMarker
  {
    Mark mark;
    VolumeSet &neighbours;
    void visit(Vertex_handle) {}
    void visit(Halfedge_handle) {}
    void visit(Halffacet_handle f) { neighbours.insert(f->twin()->incident_volume()); }
    void visit(SHalfedge_handle) {}
    void visit(SHalfloop_handle) {}
    void visit(SFace_handle sf) { sf->mark() = mark; }
  };

public:
  explicit Mark_bounded_volumes(Mark b = true) : flag(b) {}

  void operator()(SNC_structure &snc)
  {
    auto vol_it = snc.volumes_begin();
    CGAL_assertion(vol_it != snc.volumes_end());
    VolumeSet visited;
    visited.insert(vol_it);
    markVolume(snc, vol_it, !flag, visited);
  }

private:
  // Depth first: each neighbour not seen yet takes the opposite mark.
  void markVolume(SNC_structure &snc, Volume_handle volume, Mark m, VolumeSet &visited)
  {
    volume->mark() = m;
    VolumeSet neighbours;
    ShellMarker marker{m, neighbours};
    SNC_decorator D(snc);
    for (Shell_entry_iterator it = volume->shells_begin(); it != volume->shells_end(); ++it) {
      D.visit_shell_objects(SFace_handle(it), marker);
    }
    for (Volume_handle next : neighbours) {
      if (visited.insert(next).second) markVolume(snc, next, !m, visited);
    }
  }

  Mark flag;
};

} // namespace CGAL
