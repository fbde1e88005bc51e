// The region triangulation shared by the patch merge and the prism union.
#include "PlanarTriangulation.h"

#include <CGAL/Constrained_triangulation_2.h>
#include <CGAL/Constrained_triangulation_face_base_2.h>
#include <CGAL/Triangulation_data_structure_2.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <algorithm>
#include <deque>

namespace CGALUtils {

namespace {

using Kernel = CGAL_Kernel3;
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<size_t, Kernel>;
using FaceInfoBase = CGAL::Triangulation_face_base_with_info_2<int, Kernel>;
using FaceBase = CGAL::Constrained_triangulation_face_base_2<Kernel, FaceInfoBase>;
using Tds = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
// Any triangulation serves, and without Delaunay flips no in-circle test is made: those
// fall through to exact numbers on the cocircular corners of walls and caps.
using Cdt = CGAL::Constrained_triangulation_2<Kernel, Tds, CGAL::No_constraint_intersection_tag>;

} // namespace

bool triangulateRegion(const std::vector<PlanarPoint> &points, const std::vector<std::pair<size_t, size_t>> &edges,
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
  std::sort(used.begin(), used.end(), [&](size_t a, size_t b) { return CGAL::compare_xy(points[a], points[b]) == CGAL::SMALLER; });
  std::vector<size_t> rank(points.size());
  for (size_t r = 0; r < used.size(); ++r) rank[used[r]] = r;

  Cdt cdt;
  std::vector<Cdt::Vertex_handle> handles(used.size());
  for (size_t r = 0; r < used.size(); ++r) {
    handles[r] = cdt.insert(points[used[r]], r == 0 ? Cdt::Face_handle() : handles[r - 1]->face());
    handles[r]->info() = used[r];
  }
  if (cdt.number_of_vertices() != used.size()) return false;

  std::vector<std::pair<size_t, size_t>> constraints;
  for (const auto &e : edges) constraints.emplace_back(std::minmax(rank[e.first], rank[e.second]));
  std::sort(constraints.begin(), constraints.end());
  for (const auto &c : constraints) cdt.insert_constraint(handles[c.first], handles[c.second]);

  // Inside is where an odd number of borders has been crossed from the infinite face.
  for (auto f = cdt.all_faces_begin(); f != cdt.all_faces_end(); ++f) f->info() = -1;
  std::deque<std::pair<Cdt::Face_handle, int>> queue{{cdt.infinite_face(), 0}};
  while (!queue.empty()) {
    auto [f, depth] = queue.front();
    queue.pop_front();
    if (f->info() != -1) continue;
    f->info() = depth;
    for (int i = 0; i < 3; ++i) {
      auto g = f->neighbor(i);
      if (g->info() == -1) queue.emplace_back(g, cdt.is_constrained(Cdt::Edge(f, i)) ? depth + 1 : depth);
    }
  }
  for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
    if (f->info() % 2 == 0) continue;
    triangles.push_back({f->vertex(0)->info(), f->vertex(1)->info(), f->vertex(2)->info()});
  }
  return true;
}

} // namespace CGALUtils
