// The parts of the Nef polyhedron dump that work on CGAL's exact types: the oblique
// projection of a 3D point onto the canvas and the shell visitor that draws halffacets.
// Only sources of this folder include it (it pulls in CGAL's Nef headers).
#pragma once

#include "CGALExact.h"

#include <ostream>
#include <set>

using CGAL_Point_2 = CGAL_Kernel3::Point_2;

// The point's place on the canvas: x to the right, z up, y drawn obliquely, scaled so
// that the box's largest extent fits. A box that is a single point counts as extent 1.
CGAL_Point_2 svgProject3(const CGAL_Point_3 &p, const CGAL_Iso_cuboid_3 &box);

// Writes each halffacet of a shell, cycle by cycle, as lines between the projected
// vertices: gold and solid when the facet is marked, green and dashed otherwise.
class NefSvgShellVisitor
{
public:
  NefSvgShellVisitor(std::ostream &out, const CGAL_Iso_cuboid_3 &box, const std::set<const void *> &unmarked)
      : out(out), box(box), unmarked(unmarked)
  {}

  void visit(CGAL_Nef_polyhedron3::Halffacet_const_handle facet);
  void visit(CGAL_Nef_polyhedron3::Vertex_const_handle) {}
  void visit(CGAL_Nef_polyhedron3::Halfedge_const_handle) {}
  void visit(CGAL_Nef_polyhedron3::SHalfedge_const_handle) {}
  void visit(CGAL_Nef_polyhedron3::SHalfloop_const_handle) {}
  void visit(CGAL_Nef_polyhedron3::SFace_const_handle) {}

private:
  std::ostream &out;
  const CGAL_Iso_cuboid_3 &box;
  const std::set<const void *> &unmarked;
};
