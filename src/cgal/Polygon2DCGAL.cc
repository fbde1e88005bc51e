// Tessellation of 2D outline sets: a constrained Delaunay triangulation of all outline
// edges, then a flood fill that gives every triangle its nesting level; the triangles
// inside an odd number of outlines are the filled area. Holes are found by nesting
// alone, so neither the order nor the orientation of the outlines matters.
#include "Polygon2d.h"

#include "CGALFailureGuard.h"
#include "Messages.h"
#include "PolySet.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>

#include <boost/format.hpp>
#include <deque>
#include <memory>

namespace Polygon2DCGAL {

struct FaceInfo
{
  // -1 until reached; 0 outside every outline; one more per outline edge crossed.
  int nestingLevel = -1;
};

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Vb = CGAL::Triangulation_vertex_base_2<Kernel>;
using Fbb = CGAL::Triangulation_face_base_with_info_2<FaceInfo, Kernel>;
using Fb = CGAL::Constrained_triangulation_face_base_2<Kernel, Fbb>;
using Tds = CGAL::Triangulation_data_structure_2<Vb, Fb>;
// Constraints that cross are split at their computed intersection.
using CDT = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::Exact_predicates_tag>;
using BorderList = std::deque<CDT::Edge>;

// Floods the region of the start face with one level; the constrained edges met on its
// border are queued for the next level.
void markDomains(CDT &ct, CDT::Face_handle start, int level, BorderList &border)
{
  if (start->info().nestingLevel != -1) return;
  std::deque<CDT::Face_handle> queue;
  queue.push_back(start);
  while (!queue.empty()) {
    CDT::Face_handle f = queue.front();
    queue.pop_front();
    if (f->info().nestingLevel != -1) continue;
    f->info().nestingLevel = level;
    for (int i = 0; i < 3; ++i) {
      CDT::Face_handle n = f->neighbor(i);
      if (n->info().nestingLevel != -1) continue;
      if (ct.is_constrained(CDT::Edge(f, i))) border.push_back(CDT::Edge(f, i));
      else queue.push_back(n);
    }
  }
}

// First in, first out: regions are reached in the order of the outline edges crossed,
// so a face's level is the least number of edges between it and the outside.
void markDomains(CDT &ct)
{
  if (ct.dimension() != 2) return;
  for (auto f = ct.all_faces_begin(); f != ct.all_faces_end(); ++f) f->info().nestingLevel = -1;
  BorderList border;
  markDomains(ct, ct.infinite_face(), 0, border);
  while (!border.empty()) {
    const CDT::Edge e = border.front();
    border.pop_front();
    CDT::Face_handle n = e.first->neighbor(e.second);
    if (n->info().nestingLevel == -1) markDomains(ct, n, e.first->info().nestingLevel + 1, border);
  }
}

} // namespace Polygon2DCGAL

PolySet *Polygon2d::tesselate() const
{
  using namespace Polygon2DCGAL;
  auto result = std::make_unique<PolySet>(*this);
  CDT cdt;
  {
    CGALFailureGuard guard;
    try {
      for (const auto &outline : outlines()) {
        if (outline.vertices.empty()) continue;
        // The closing edge (last to first) goes in first.
        const Vec2 &last = outline.vertices.back();
        CDT::Vertex_handle previous = cdt.insert(CDT::Point(last.x(), last.y()));
        for (const auto &v : outline.vertices) {
          CDT::Vertex_handle current = cdt.insert(CDT::Point(v.x(), v.y()));
          if (current == previous) continue;
          cdt.insert_constraint(previous, current);
          previous = current;
        }
      }
    }
    catch (const CGAL::Failure_exception &e) {
      printMessage(str(boost::format("CGAL error in Polygon2d::tesselate(): %s") % e.what()));
      return nullptr;
    }
  }

  markDomains(cdt);

  for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
    if (f->info().nestingLevel % 2 != 1) continue;
    result->beginPolygon();
    for (int i = 0; i < 3; ++i) {
      const auto &p = f->vertex(i)->point();
      result->addVertex(p.x(), p.y(), 0);
    }
  }
  return result.release();
}
