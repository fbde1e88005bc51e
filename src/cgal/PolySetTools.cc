// Triangulation of mesh polygons in their best coordinate projection, and the
// projection of a mesh onto the xy plane.
#include "PolySetTools.h"

#include "CGALFailureGuard.h"
#include "Messages.h"
#include "Polygon2d.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_mesh_criteria_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Delaunay_mesh_vertex_base_2.h>
#include <CGAL/Delaunay_mesher_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Gmpq.h>
#include <CGAL/Polygon_2_algorithms.h>

#include <boost/format.hpp>
#include <map>

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point2 = Kernel::Point_2;
using Vb = CGAL::Delaunay_mesh_vertex_base_2<Kernel>;
using Fb = CGAL::Delaunay_mesh_face_base_2<Kernel>;
using Tds = CGAL::Triangulation_data_structure_2<Vb, Fb>;
using CDT = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::Exact_predicates_tag>;
using Criteria = CGAL::Delaunay_mesh_criteria_2<CDT>;
using Mesher = CGAL::Delaunay_mesher_2<CDT, Criteria>;

// Orders by x, then by y, without any tolerance. A triangulation vertex finds its corner in
// pointMap only because its coordinates are exactly those that were inserted.
bool lessXY(const Point2 &a, const Point2 &b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); }

struct LessXY
{
  bool operator()(const Point2 &a, const Point2 &b) const { return lessXY(a, b); }
};

} // namespace

namespace PolySetTools {

// The grid has to start empty: a corner it already holds is skipped, and the number stored for it
// would then not be a position in the returned vector.
std::vector<Vec3> snappedCorners(const PolySet &ps, GridSnapper3<int> &grid)
{
  std::vector<Vec3> corners;
  for (const auto &polygon : ps.polygons) {
    for (auto v = polygon.rbegin(); v != polygon.rend(); ++v) {
      double x = v->x(), y = v->y(), z = v->z();
      if (grid.has(x, y, z)) continue;
      // The size is read before the append, so the number stored is the position the corner is
      // about to get. The Nef builder adds its vertices in this order and looks the numbers up
      // through the same grid.
      grid.snap(x, y, z) = int(corners.size());
      corners.emplace_back(x, y, z);
    }
  }
  return corners;
}

// Takes two edges that span the plane, forms their cross product exactly and drops the coordinate
// along which the normal is longest, where the projection is squashed least. Repeated vertices and
// vertices on one line with the first edge are passed over.
int findProjectionAxis(const PolySet::Polygon &polygon)
{
  if (polygon.size() < 3) return 3;
  const Vec3 &a = polygon[0];
  const Vec3 *b = nullptr;
  for (const auto &v : polygon) {
    if (v != a) {
      b = &v;
      break;
    }
  }
  if (!b) return 3;

  // Epick's predicates are exact on doubles.
  const Kernel::Point_3 pa(a.x(), a.y(), a.z()), pb(b->x(), b->y(), b->z());
  const Vec3 *c = nullptr;
  for (const auto &v : polygon) {
    if (!CGAL::collinear(pa, pb, Kernel::Point_3(v.x(), v.y(), v.z()))) {
      c = &v;
      break;
    }
  }
  if (!c) return 3;

  using Q = CGAL::Gmpq;
  const Q ux = Q(b->x()) - Q(a.x()), uy = Q(b->y()) - Q(a.y()), uz = Q(b->z()) - Q(a.z());
  const Q vx = Q(c->x()) - Q(a.x()), vy = Q(c->y()) - Q(a.y()), vz = Q(c->z()) - Q(a.z());
  const Q nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  // Squared lengths of the normal without its z, x or y part. The normal (3, 1, 2) gives lz = 10,
  // lx = 5 and ly = 13, so lx is smallest and the result is 1, the (y, z) plane.
  const Q lz = nx * nx + ny * ny;
  const Q lx = ny * ny + nz * nz;
  const Q ly = nx * nx + nz * nz;

  // On ties z wins over x and y, and x over y.
  Q m = ly < lx ? ly : lx;
  if (m >= lz) m = lz;
  if (m == lz) return 0;
  if (m == lx) return 1;
  return 2;
}

// An axis other than 1 or 2 drops z, 3 included. In (x, z) a polygon that is counterclockwise
// around +y turns clockwise, so the 2D winding alone does not tell the 3D one.
Vec2 projectVertex(const Vec3 &v, int axis)
{
  switch (axis) {
  case 1: return Vec2(v.y(), v.z());
  case 2: return Vec2(v.x(), v.z());
  default: return Vec2(v.x(), v.y());
  }
}

bool triangulatePolygon(const PolySet::Polygon &polygon, std::vector<PolySet::Polygon> &triangles, int axis)
{
  CGALFailureGuard guard;
  try {
    CDT cdt;
    std::map<Point2, Vec3, LessXY> pointMap;
    std::vector<CDT::Vertex_handle> handles;
    std::vector<Point2> points;
    for (const auto &v : polygon) {
      const Vec2 p2 = projectVertex(v, axis);
      const Point2 p(p2.x(), p2.y());
      pointMap[p] = v;
      handles.push_back(cdt.insert(p));
      points.push_back(p);
    }

    // Requires a simple projection; a crossing one fails here.
    const CGAL::Orientation orientation = CGAL::orientation_2(points.begin(), points.end(), Kernel());

    for (size_t i = 0; i < handles.size(); ++i) {
      const auto &from = handles[i];
      const auto &to = handles[(i + 1) % handles.size()];
      if (from != to) cdt.insert_constraint(from, to);
    }

    // Marks the faces inside the constraints without adding any point.
    std::vector<Point2> noSeeds;
    Mesher::mark_facets(cdt, noSeeds.begin(), noSeeds.end());

    // Collected apart and appended after the loop, so a failure on the way leaves triangles as it
    // was.
    std::vector<PolySet::Polygon> found;
    for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
      // The triangulation fills the convex hull. An L with six corners has five triangles there,
      // and the one in its notch is dropped here.
      if (!f->is_in_domain()) continue;
      const Point2 &a = f->vertex(0)->point();
      const Point2 &b = f->vertex(1)->point();
      const Point2 &c = f->vertex(2)->point();
      const auto ia = pointMap.find(a), ib = pointMap.find(b), ic = pointMap.find(c);
      // Every point is an input point: the projection is simple, so no constraint crosses.
      if (ia == pointMap.end() || ib == pointMap.end() || ic == pointMap.end()) continue;
      // CGAL keeps its faces counterclockwise, so for a polygon that runs clockwise in the
      // projection each triangle is turned round to match it.
      if (CGAL::orientation(a, b, c) == orientation) found.push_back({ia->second, ib->second, ic->second});
      else found.push_back({ic->second, ib->second, ia->second});
    }
    triangles.insert(triangles.end(), found.begin(), found.end());
  }
  catch (const CGAL::Failure_exception &e) {
    printMessage(str(boost::format("CGAL error in dxftess triangulate_polygon: %s") % e.what()));
    return false;
  }
  return true;
}

void triangulateFaces(const PolySet &in, PolySet &out)
{
  for (const auto &polygon : in.polygons) {
    if (polygon.size() < 3) {
      printMessage("WARNING: PolySet has polygon with <3 points");
      continue;
    }
    // Axis 3 must not reach triangulatePolygon: projectVertex would treat it like 0 and flatten
    // the polygon to a line or a point.
    const int axis = findProjectionAxis(polygon);
    if (axis == 3) {
      printMessage("WARNING: PolySet has degenerate polygon");
      continue;
    }
    std::vector<PolySet::Polygon> triangles;
    if (!triangulatePolygon(polygon, triangles, axis)) continue;
    for (const auto &triangle : triangles) {
      out.beginPolygon();
      for (const auto &v : triangle) out.addVertex(v);
    }
  }
}

Polygon2d *projectToPolygon2d(const PolySet &ps)
{
  auto *result = new Polygon2d();
  for (const auto &polygon : ps.polygons) {
    // A face that points down runs clockwise in (x, y) and a vertical one shrinks to a line; both
    // are added as positive outlines all the same.
    PolygonOutline outline;
    outline.positive = true;
    for (const auto &v : polygon) outline.vertices.emplace_back(v.x(), v.y());
    result->addOutline(outline);
  }
  return result;
}

} // namespace PolySetTools
