// Meshes whose surface crosses itself, split into their closed shells where they are
// made of such shells.
#include "OperandShells.h"

#include "GeometryChecks.h"
#include "GeometryHelpers.h"
#include "GridSnapper.h"
#include "Messages.h"
#include "PolySetTools.h"

#include <CGAL/Polygon_mesh_processing/connected_components.h>
#include <CGAL/Polygon_mesh_processing/manifoldness.h>
#include <CGAL/Polygon_mesh_processing/orient_polygon_soup.h>
#include <CGAL/Polygon_mesh_processing/orientation.h>
#include <CGAL/Polygon_mesh_processing/polygon_soup_to_polygon_mesh.h>
#include <CGAL/Polygon_mesh_processing/self_intersections.h>

#include <array>
#include <set>

namespace PMP = CGAL::Polygon_mesh_processing;

namespace CGALUtils {

namespace {

// The mesh as triangles over its snapped corners, as the Nef conversion takes them:
// polygons that collapse are left out; false when a polygon is not planar or cannot be
// split into triangles (the Nef conversion then has its say).
bool triangleSoup(const PolySet &ps, std::vector<CGAL_Point_3> &points, std::vector<std::array<size_t, 3>> &triangles)
{
  GridSnapper3<int> grid(GRID_STEP_FINE);
  for (const Vec3 &p : PolySetTools::snappedCorners(ps, grid)) {
    points.emplace_back(CGAL_FT(p.x()), CGAL_FT(p.y()), CGAL_FT(p.z()));
  }
  auto indexOf = [&grid](const Vec3 &v) {
    double x = v.x(), y = v.y(), z = v.z();
    return size_t(grid.snap(x, y, z));
  };
  MessageHold::List quiet;
  MessageHold hold(quiet);
  for (const auto &polygon : ps.polygons) {
    std::set<size_t> distinct;
    for (const auto &v : polygon) distinct.insert(indexOf(v));
    if (distinct.size() < 3 || distinct.size() != polygon.size()) continue;
    if (polygon.size() == 3) {
      triangles.push_back({indexOf(polygon[0]), indexOf(polygon[1]), indexOf(polygon[2])});
      continue;
    }
    // A face that is not planar is for the Nef conversion to report.
    std::vector<InexactPoint> corners;
    for (const auto &v : polygon) {
      const size_t i = indexOf(v);
      corners.emplace_back(CGAL::to_double(points[i].x()), CGAL::to_double(points[i].y()), CGAL::to_double(points[i].z()));
    }
    size_t third = 2;
    while (third < corners.size() && CGAL::collinear(corners[0], corners[1], corners[third])) ++third;
    if (third == corners.size()) continue;
    for (const auto &c : corners) {
      if (!CGAL::coplanar(corners[0], corners[1], corners[third], c)) return false;
    }
    const int axis = PolySetTools::findProjectionAxis(polygon);
    std::vector<PolySet::Polygon> split;
    if (axis == 3 || PolySetTools::triangulatePolygon(polygon, split, axis)) return false;
    for (const auto &t : split) {
      if (t.size() == 3) triangles.push_back({indexOf(t[0]), indexOf(t[1]), indexOf(t[2])});
    }
  }
  return true;
}

// A closed surface that could be an operand by itself, its shells oriented by nesting,
// outer ones outward.
bool soundShell(ExactSurfaceMesh &shell)
{
  std::vector<ExactSurfaceMesh::Halfedge_index> cones;
  if (!CGAL::is_closed(shell) || !CGAL::is_triangle_mesh(shell)) return false;
  PMP::non_manifold_vertices(shell, std::back_inserter(cones));
  if (!cones.empty() || PMP::does_self_intersect(shell)) return false;
  PMP::orient_to_bound_a_volume(shell);
  return PMP::does_bound_a_volume(shell);
}

} // namespace

OperandShells operandShells(const PolySet &ps)
{
  OperandShells result;
  auto take = [&result](ExactSurfaceMesh &surface) {
    auto solid = std::make_shared<ExactMesh>();
    solid->surface = std::move(surface);
    solid->marks();
    result.shells.push_back(solid);
  };
  try {
    // Corners beyond the snapping grid's reach are for the Nef conversion to leave out.
    if (!GeometryChecks::withinReach(ps, GeometryChecks::SNAPPING_GRID_REACH)) return result;
    std::vector<CGAL_Point_3> points;
    std::vector<std::array<size_t, 3>> triangles;
    if (!triangleSoup(ps, points, triangles) || triangles.empty()) return result;

    // What the Nef conversion takes: the faces in order, each left out that would make
    // the surface no 2-manifold (a face repeated, an edge run twice the same way). When
    // that closes into a sound solid, it is the operand.
    ExactSurfaceMesh built;
    for (const auto &p : points) built.add_vertex(p);
    for (const auto &t : triangles) {
      built.add_face(ExactSurfaceMesh::Vertex_index(ExactSurfaceMesh::size_type(t[0])),
                     ExactSurfaceMesh::Vertex_index(ExactSurfaceMesh::size_type(t[1])),
                     ExactSurfaceMesh::Vertex_index(ExactSurfaceMesh::size_type(t[2])));
    }
    for (auto v : built.vertices()) {
      if (built.is_isolated(v)) built.remove_vertex(v);
    }
    built.collect_garbage();
    if (soundShell(built)) {
      take(built);
      result.form = OperandShells::Form::Shells;
      return result;
    }

    // Orienting the soup splits edges and corners of more than two faces, so that it
    // becomes a surface the self-intersection test can walk.
    const auto given = triangles;
    PMP::orient_polygon_soup(points, triangles);
    ExactSurfaceMesh mesh;
    PMP::polygon_soup_to_polygon_mesh(points, triangles, mesh);
    if (!PMP::does_self_intersect(mesh)) {
      // Faces turned the wrong way round (the Nef conversion would leave them out and
      // the solid open): the oriented surface, when it closes, is the solid meant.
      if (triangles != given && soundShell(mesh)) {
        take(mesh);
        result.form = OperandShells::Form::Shells;
      }
      return result;
    }

    result.form = OperandShells::Form::Refused;
    std::vector<ExactSurfaceMesh> parts;
    PMP::split_connected_components(mesh, parts);
    if (parts.size() < 2) return result;
    for (auto &part : parts) {
      if (!soundShell(part)) {
        result.shells.clear();
        return result;
      }
      take(part);
    }
    result.form = OperandShells::Form::Shells;
  }
  catch (const CGAL::Failure_exception &) {
    result = OperandShells(); // the Nef conversion meets the same trouble and reports it
  }
  return result;
}

} // namespace CGALUtils
