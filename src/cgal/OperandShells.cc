// Meshes whose surface crosses itself, split into their closed shells where they are
// made of such shells.
#include "OperandShells.h"

#include "GeometryChecks.h"

#include <CGAL/Polygon_mesh_processing/connected_components.h>
#include <CGAL/Polygon_mesh_processing/orient_polygon_soup.h>
#include <CGAL/Polygon_mesh_processing/polygon_soup_to_polygon_mesh.h>
#include <CGAL/Polygon_mesh_processing/self_intersections.h>

#include <array>

namespace PMP = CGAL::Polygon_mesh_processing;

namespace CGALUtils {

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
    TriangleSoup soup;
    if (!triangleSoup(ps, soup) || soup.triangles.empty()) return result;
    std::vector<CGAL_Point_3> points;
    for (const auto &p : soup.points) points.emplace_back(CGAL_FT(p.x()), CGAL_FT(p.y()), CGAL_FT(p.z()));
    auto &triangles = soup.triangles;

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
    if (makeSound(built)) {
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
      if (triangles != given && makeSound(mesh)) {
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
      if (!makeSound(part)) {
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
