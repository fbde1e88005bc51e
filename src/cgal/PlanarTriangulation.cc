// The region triangulation shared by the patch merge and the prism union.
#include "PlanarTriangulation.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Constrained_triangulation_2.h>
#include <CGAL/Constrained_triangulation_face_base_2.h>
#include <CGAL/Triangulation_data_structure_2.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <CGAL/predicates/kernel_ftC2.h>

#include <algorithm>
#include <deque>

namespace CGALUtils {

namespace {

// The in-circle test decided by the interval filter alone: where the filter cannot tell
// (cocircular corners of walls and caps, or nearly so) the diagonal stays. Every flip
// made is then a true Delaunay flip, so the flips end, and none of them costs exact
// numbers. Negative, not on the boundary, for the undecided: on the boundary the
// triangulation would break the tie by a symbolic perturbation that no longer agrees
// with the other, filtered, answers.
struct FilteredFlipKernel : CGAL_Kernel3
{
  struct Side_of_oriented_circle_2
  {
    CGAL::Oriented_side operator()(const Point_2 &p, const Point_2 &q, const Point_2 &r, const Point_2 &t) const
    {
      CGAL::Protect_FPU_rounding<true> rounding;
      const auto &a = CGAL::approx(p), &b = CGAL::approx(q), &c = CGAL::approx(r), &d = CGAL::approx(t);
      const CGAL::Uncertain<CGAL::Oriented_side> side =
          CGAL::side_of_oriented_circleC2(a.x(), a.y(), b.x(), b.y(), c.x(), c.y(), d.x(), d.y());
      return CGAL::is_certain(side) ? CGAL::get_certain(side) : CGAL::ON_NEGATIVE_SIDE;
    }
  };
  Side_of_oriented_circle_2 side_of_oriented_circle_2_object() const { return {}; }
};

using Kernel = FilteredFlipKernel;
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<size_t, Kernel>;
using FaceInfoBase = CGAL::Triangulation_face_base_with_info_2<int, Kernel>;
using FaceBase = CGAL::Constrained_triangulation_face_base_2<Kernel, FaceInfoBase>;
using Tds = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
using AnyCdt = CGAL::Constrained_triangulation_2<Kernel, Tds, CGAL::No_constraint_intersection_tag>;
using DelaunayCdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::No_constraint_intersection_tag>;

template <class Cdt>
bool triangulateWith(const std::vector<PlanarPoint> &points, const std::vector<std::pair<size_t, size_t>> &edges,
                     std::vector<std::array<size_t, 3>> &triangles)
{
  // A triangulation without flips depends on the order of insertion, and the callers'
  // orders follow the corefinement's, which follows memory addresses: points and
  // borders go in sorted by exact coordinates, so one region has one triangulation.
  std::vector<size_t> used;
  for (const auto &e : edges) {
    used.push_back(e.first);
    used.push_back(e.second);
  }
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  std::sort(used.begin(), used.end(),
            [&](size_t a, size_t b) { return CGAL::compare_xy(points[a], points[b]) == CGAL::SMALLER; });
  std::vector<size_t> rank(points.size());
  for (size_t r = 0; r < used.size(); ++r) rank[used[r]] = r;

  Cdt cdt;
  std::vector<typename Cdt::Vertex_handle> handles(used.size());
  for (size_t r = 0; r < used.size(); ++r) {
    handles[r] = cdt.insert(points[used[r]], r == 0 ? typename Cdt::Face_handle() : handles[r - 1]->face());
    handles[r]->info() = used[r];
  }
  if (cdt.number_of_vertices() != used.size()) return false;

  std::vector<std::pair<size_t, size_t>> constraints;
  for (const auto &e : edges) constraints.emplace_back(std::minmax(rank[e.first], rank[e.second]));
  std::sort(constraints.begin(), constraints.end());
  for (const auto &c : constraints) cdt.insert_constraint(handles[c.first], handles[c.second]);

  // Inside is where an odd number of borders has been crossed from the infinite face.
  for (auto f = cdt.all_faces_begin(); f != cdt.all_faces_end(); ++f) f->info() = -1;
  std::deque<std::pair<typename Cdt::Face_handle, int>> queue{{cdt.infinite_face(), 0}};
  while (!queue.empty()) {
    auto [f, depth] = queue.front();
    queue.pop_front();
    if (f->info() != -1) continue;
    f->info() = depth;
    for (int i = 0; i < 3; ++i) {
      auto g = f->neighbor(i);
      if (g->info() == -1) queue.emplace_back(g, cdt.is_constrained(typename Cdt::Edge(f, i)) ? depth + 1 : depth);
    }
  }
  for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
    if (f->info() % 2 == 0) continue;
    triangles.push_back({f->vertex(0)->info(), f->vertex(1)->info(), f->vertex(2)->info()});
  }
  return true;
}

} // namespace

bool triangulateRegion(const std::vector<PlanarPoint> &points, const std::vector<std::pair<size_t, size_t>> &edges,
                       std::vector<std::array<size_t, 3>> &triangles, RegionShape shape)
{
  if (shape == RegionShape::Delaunay) return triangulateWith<DelaunayCdt>(points, edges, triangles);
  return triangulateWith<AnyCdt>(points, edges, triangles);
}

} // namespace CGALUtils
