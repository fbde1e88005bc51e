// Triangulation of planar 3D polygons with holes: projected onto the coordinate plane
// the polygon's plane is closest to, triangulated there with exact constraints, the
// holes removed by seeds, and the triangles lifted back onto the plane. Also the
// tessellation of Nef facets, the convexity test of polygon sets and the point hash.
// The triangulation type is fixed (exact intersections); CGAL would advise another.
#define CGAL_NO_CDT_2_WARNING

#include "PolygonTessellationExact.h"

#include "CGALFailureGuard.h"
#include "MathConstants.h"
#include "Messages.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_mesh_criteria_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Delaunay_mesher_2.h>

#include <boost/format.hpp>
#include <boost/functional/hash.hpp>
#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <sstream>

namespace CGALUtils {

namespace {

using K = CGAL_Kernel3;
using Vb = CGAL::Triangulation_vertex_base_2<K>;
using Fb = CGAL::Delaunay_mesh_face_base_2<K>;
using Tds = CGAL::Triangulation_data_structure_2<Vb, Fb>;
// Crossing constraints meet at exactly computed points.
using CDT = CGAL::Constrained_Delaunay_triangulation_2<K, Tds, CGAL::Exact_intersections_tag>;
using Criteria = CGAL::Delaunay_mesh_criteria_2<CDT>;
using Mesher = CGAL::Delaunay_mesher_2<CDT, Criteria>;

const char *const debugSource = "src/cgalutils";

CGAL_Point_3 exactPoint(const Vec3 &v) { return CGAL_Point_3(CGAL_FT(v.x()), CGAL_FT(v.y()), CGAL_FT(v.z())); }

// Rounding can happen here, so a triangle lifted exactly onto its plane may end up slightly off
// it, and two close points may become one.
Vec3 inexactPoint(const CGAL_Point_3 &p)
{
  return Vec3(CGALUtils::toDouble(p.x()), CGALUtils::toDouble(p.y()), CGALUtils::toDouble(p.z()));
}

} // namespace

// Chooses the coordinate to drop as the one where the normal is longest, by finding the smallest
// sum of the two other squares. The names mislead: Y is b² + c², smallest for a normal along x,
// and X is smallest for one along y. The swap is set so that a boundary counterclockwise around
// the normal runs clockwise in 2D. For the normal (0, -1, 0), X = 0 wins, which gives axis 2 and,
// as b < 0, a swap.
PlaneProjection findGoodProjection(const ExactPlane &plane)
{
  const CGAL_FT a = plane.a(), b = plane.b(), c = plane.c();
  const CGAL_FT Z = a * a + b * b, Y = b * b + c * c, X = a * a + c * c;
  enum { ByX, ByY, ByZ } smallest = X < Y ? ByX : ByY;
  const CGAL_FT m = smallest == ByX ? X : Y;
  // With >= z wins ties: the normal (1, 1, 1) gives 2 three times and ends with axis 0.
  if (m >= Z) smallest = ByZ;
  PlaneProjection projection;
  switch (smallest) {
  case ByZ: projection = {0, c > 0}; break;
  case ByY: projection = {1, a > 0}; break;
  case ByX: projection = {2, b < 0}; break;
  }
  return projection;
}

// The offset d only completes the plane; the choice depends on the normal alone.
PlaneProjection findGoodProjection(double a, double b, double c, double d)
{
  return findGoodProjection(ExactPlane(CGAL_FT(a), CGAL_FT(b), CGAL_FT(c), CGAL_FT(d)));
}

ExactPoint2 projectPoint(const CGAL_Point_3 &p, const PlaneProjection &projection)
{
  CGAL_FT u, v;
  switch (projection.axis) {
  case 1:
    u = p.y();
    v = p.z();
    break;
  case 2:
    u = p.x();
    v = p.z();
    break;
  default:
    u = p.x();
    v = p.y();
    break;
  }
  return projection.swap ? ExactPoint2(v, u) : ExactPoint2(u, v);
}

// Undoes projectPoint: takes the swap back, then cuts the plane with a line through (u, v) along
// the dropped axis. On the plane x + y + z = 6 with axis 0 and swap, the 2D point (2, 1) gives u =
// 1, v = 2 and the result (1, 2, 3). On failure out is not written.
bool deprojectPoint(const ExactPoint2 &p, const PlaneProjection &projection, const ExactPlane &plane, CGAL_Point_3 &out)
{
  const CGAL_FT u = projection.swap ? p.y() : p.x();
  const CGAL_FT v = projection.swap ? p.x() : p.y();
  K::Line_3 line;
  switch (projection.axis) {
  case 1: line = K::Line_3(CGAL_Point_3(0, u, v), K::Direction_3(1, 0, 0)); break;
  case 2: line = K::Line_3(CGAL_Point_3(u, 0, v), K::Direction_3(0, 1, 0)); break;
  default: line = K::Line_3(CGAL_Point_3(u, v, 0), K::Direction_3(0, 0, 1)); break;
  }
  const auto hit = CGAL::intersection(line, plane);
  if (hit) {
    // A plane parallel to the dropped axis meets the line nowhere or in the whole line, and
    // neither gives a point. A plane whose projection came from findGoodProjection is never
    // parallel to it.
    if (const CGAL_Point_3 *point = boost::get<CGAL_Point_3>(&*hit)) {
      out = *point;
      return true;
    }
  }
  printMessage("ERROR: deproject failure");
  return false;
}

// Adds up the signed crossings of a ray towards +x. In the square (0, 0), (4, 0), (4, 4), (0, 4)
// the ray from (1, 1) meets the right edge at (4, 1), where the determinant of (3, 0) and (0, 3)
// is 9 and counts +1. A clockwise square gives -1, which is also inside, so the winding of a hole
// does not matter.
bool isInsidePolygon(const ExactPoint2 &p, const std::vector<ExactPoint2> &polygon)
{
  const K::Ray_2 ray(p, K::Direction_2(1, 0));
  int winding = 0;
  const size_t n = polygon.size();
  for (size_t i = 0; i < n; ++i) {
    const ExactPoint2 &from = polygon[i];
    const ExactPoint2 &to = polygon[(i + 1) % n];
    const auto hit = CGAL::intersection(ray, K::Segment_2(from, to));
    if (!hit) continue;
    if (const ExactPoint2 *x = boost::get<ExactPoint2>(&*hit)) {
      winding += static_cast<int>(CGAL::sign(CGAL::determinant(*x - p, to - *x)));
    }
  }
  return winding != 0;
}

namespace {

// The point of the triangulation each projected corner came from.
using LiftMap = std::map<ExactPoint2, CGAL_Point_3>;

// Every boundary projected into the triangulation, each closed by its constraint edges;
// a constraint CGAL refuses is reported and left out. Returns the projected boundaries.
std::vector<std::vector<ExactPoint2>> insertBoundaries(const ExactPolygons &polygon, const PlaneProjection &projection,
                                                       CDT &cdt, LiftMap &pointMap)
{
  printMessage("Inserting points and edges into Constrained Delaunay Triangulation");
  std::vector<std::vector<ExactPoint2>> projected;
  for (const auto &boundary : polygon) {
    std::vector<CDT::Vertex_handle> handles;
    std::vector<ExactPoint2> points;
    for (const CGAL_Point_3 &p : boundary) {
      const ExactPoint2 q = projectPoint(p, projection);
      // The corner is kept as it came in, so liftDomainTriangles can return that very point, even
      // one a little off the plane.
      pointMap[q] = p;
      handles.push_back(cdt.insert(q));
      points.push_back(q);
    }
    for (size_t j = 0; j < handles.size(); ++j) {
      // The guard and the try block sit inside the loop so that a refused edge costs only itself
      // and the remaining edges are still inserted.
      CGALFailureGuard guard;
      try {
        cdt.insert_constraint(handles[j], handles[(j + 1) % handles.size()]);
      }
      catch (const CGAL::Failure_exception &e) {
        printMessage(str(boost::format("WARNING: Constraint insertion failure %s") % e.what()));
      }
    }
    projected.push_back(points);
  }
  return projected;
}

// One point inside each hole (the boundaries after the first) for which one is found
// near its corners: the seeds that keep the holes out of the domain.
std::list<ExactPoint2> holeSeeds(const std::vector<std::vector<ExactPoint2>> &projected)
{
  // The empty case is split off because size() is unsigned and 0 - 1 would wrap round to a huge
  // number.
  printMessage(str(boost::format("seeding %i holes") % (projected.empty() ? 0 : projected.size() - 1)));
  std::list<ExactPoint2> seeds;
  for (size_t h = 1; h < projected.size(); ++h) {
    const std::vector<ExactPoint2> &hole = projected[h];
    const size_t n = hole.size();
    for (size_t i = 0; i < n; ++i) {
      // A point strictly inside the triangle of three successive corners, if they are not on one
      // line. For (0, 0), (4, 0), (4, 4) the inner midpoint is (4, 2) and the candidate (2, 1). At
      // a corner that bends inwards this triangle can lie outside the hole, which is why the
      // candidate is tested and the next corner tried.
      const ExactPoint2 candidate = CGAL::midpoint(hole[i], CGAL::midpoint(hole[(i + 1) % n], hole[(i + 2) % n]));
      if (isInsidePolygon(candidate, hole)) {
        seeds.push_back(candidate);
        break;
      }
    }
  }
  for (const ExactPoint2 &s : seeds) {
    printMessage(str(boost::format("seed %f,%f") % CGALUtils::toDouble(s.x()) % CGALUtils::toDouble(s.y())));
  }
  printMessage("seeding done");
  return seeds;
}

// The triangles of the domain, lifted back onto the plane: an input corner by the map, a
// crossing of two constraints made by the triangulation by deprojection. A triangle
// with a corner that cannot be lifted is left out; true when none was.
bool liftDomainTriangles(const CDT &cdt, const LiftMap &pointMap, const PlaneProjection &projection,
                         const ExactPlane &plane, ExactPolygons &triangles)
{
  bool complete = true;
  for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
    if (!f->is_in_domain()) continue;
    std::vector<CGAL_Point_3> triangle;
    bool lifted = true;
    for (int i = 0; i < 3; ++i) {
      const ExactPoint2 &q = f->vertex(i)->point();
      // The lookup needs exact coordinates: a rounded vertex would miss its entry and be treated
      // as a crossing.
      const auto found = pointMap.find(q);
      if (found != pointMap.end()) {
        triangle.push_back(found->second);
        continue;
      }
      CGAL_Point_3 point;
      if (deprojectPoint(q, projection, plane, point)) triangle.push_back(point);
      else lifted = false;
    }
    if (!lifted) {
      // A triangle with a vertex that is not on the plane would be a wrong face.
      printMessage("WARNING: 2d->3d deprojection failure");
      // The remaining triangles are still appended, so a caller that gets false holds a partial
      // result.
      complete = false;
      continue;
    }
    triangles.push_back(triangle);
  }
  return complete;
}

} // namespace

// Appends triangles that wind against the plane's normal when the outer boundary runs
// counterclockwise around it: the projection turns the boundary clockwise while CGAL's faces are
// counterclockwise. The first boundary is the outer one and the others are holes.
bool triangulatePolygonWithHoles(const ExactPolygons &polygon, ExactPolygons &triangles, const ExactPlane &plane)
{
  if (polygon.size() == 1 && polygon.front().size() == 3) {
    printMessage("input polygon has 3 points. shortcut tessellation.");
    const auto &p = polygon.front();
    // Reversed to agree with the winding the long way round produces; the plane is not used here.
    triangles.push_back({p[2], p[1], p[0]});
    return true;
  }

  printMessage("finding good projection");
  const PlaneProjection projection = findGoodProjection(plane);
  std::ostringstream planeText;
  planeText << plane;
  printMessage(str(boost::format("plane %s") % planeText.str()));
  printMessage(str(boost::format("proj: %i %i") % projection.axis % int(projection.swap)));

  CDT cdt;
  LiftMap pointMap;
  // The inner call runs first and fills cdt and pointMap as well, so all constraints are in place
  // before the domain is marked.
  const std::list<ExactPoint2> seeds = holeSeeds(insertBoundaries(polygon, projection, cdt, pointMap));

  // Only the domain marks are wanted: no refinement runs, so no point is added.
  printMessage("meshing");
  // With false, the regions that hold a seed are marked as outside, up to the nearest constraints,
  // and the other enclosed regions stay in the domain.
  Mesher::mark_facets(cdt, seeds.begin(), seeds.end(), false);
  printMessage("meshing done");

  const bool complete = liftDomainTriangles(cdt, pointMap, projection, plane, triangles);
  printDebugFormatted(debugSource, "built %i triangles", triangles.size());
  return complete;
}

// Does the work in exact numbers and rounds only the finished triangles. They are appended even
// when the result is false.
bool triangulatePolygonWithHoles(const std::vector<std::vector<Vec3>> &boundaries, const Eigen::Vector4d &plane,
                                 std::vector<std::array<Vec3, 3>> &triangles)
{
  ExactPolygons polygon;
  for (const auto &boundary : boundaries) {
    polygon.emplace_back();
    for (const Vec3 &v : boundary) polygon.back().push_back(exactPoint(v));
  }
  ExactPolygons exact;
  const bool complete = triangulatePolygonWithHoles(
      polygon, exact, ExactPlane(CGAL_FT(plane[0]), CGAL_FT(plane[1]), CGAL_FT(plane[2]), CGAL_FT(plane[3])));
  for (const auto &t : exact) {
    if (t.size() == 3) triangles.push_back({inexactPoint(t[0]), inexactPoint(t[1]), inexactPoint(t[2])});
  }
  return complete;
}

bool tessellateNefFacets(const CGAL_Nef_polyhedron &N, PolySet &ps)
{
  N.makeNef();
  if (!N.nef) return false;
  for (auto f = N.nef->halffacets_begin(); f != N.nef->halffacets_end(); ++f) {
    // A facet has one halffacet for each side. Taking those that face a marked volume gives a wall
    // between solid and empty space once instead of twice.
    if (!f->incident_volume()->mark()) continue;
    ExactPolygons cycles;
    for (auto cycle = f->facet_cycles_begin(); cycle != f->facet_cycles_end(); ++cycle) {
      // A cycle can also be a single isolated vertex, which has no edges to walk along.
      if (!cycle.is_shalfedge()) continue;
      cycles.emplace_back();
      CGAL_Nef_polyhedron3::SHalfedge_around_facet_const_circulator c(cycle), end(c);
      // Each step of the circulator stands at one corner of the facet; the centre vertex of its
      // source is that corner in space.
      CGAL_For_all(c, end) { cycles.back().push_back(c->source()->center_vertex()->point()); }
    }
    ExactPolygons triangles;
    // A facet that could not be lifted completely is dropped as a whole: its partial triangles
    // never reach ps.
    if (!triangulatePolygonWithHoles(cycles, triangles, f->plane())) continue;
    for (const auto &t : triangles) {
      if (t.size() != 3) {
        printMessage("WARNING: triangle doesn't have 3 points. skipping");
        continue;
      }
      ps.beginPolygon();
      for (const CGAL_Point_3 &p : t) ps.addVertex(inexactPoint(p));
    }
  }
  return false;
}

namespace {

// Orders directed edges by their six coordinates, without tolerance. The edge from a to b and the
// one from b to a are different keys, which is how isConvexPolygonSoup finds the neighbour across
// an edge.
struct EdgeLess
{
  bool operator()(const std::pair<Vec3, Vec3> &a, const std::pair<Vec3, Vec3> &b) const
  {
    const double ka[6] = {a.first.x(), a.first.y(), a.first.z(), a.second.x(), a.second.y(), a.second.z()};
    const double kb[6] = {b.first.x(), b.first.y(), b.first.z(), b.second.x(), b.second.y(), b.second.z()};
    return std::lexicographical_compare(ka, ka + 6, kb, kb + 6);
  }
};

// Newell's normal of the polygon.
Vec3 newellNormal(const std::vector<Vec3> &polygon)
{
  Vec3 n(0, 0, 0);
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vec3 &p = polygon[i];
    const Vec3 &q = polygon[(i + 1) % polygon.size()];
    n.x() += (p.y() - q.y()) * (p.z() + q.z());
    n.y() += (p.z() - q.z()) * (p.x() + q.x());
    n.z() += (p.x() - q.x()) * (p.y() + q.y());
  }
  return n;
}

} // namespace

// Tests each edge against the plane of the polygon across it, then checks that all polygons hang
// together. Normals must point outwards, and neighbours must share corners with exactly equal
// coordinates.
bool isConvexPolygonSoup(const std::vector<std::vector<Vec3>> &polygons)
{
  if (polygons.empty()) return false;
  std::map<std::pair<Vec3, Vec3>, size_t, EdgeLess> edges;
  std::vector<Vec3> normals;
  std::vector<double> offsets;
  for (size_t i = 0; i < polygons.size(); ++i) {
    const auto &polygon = polygons[i];
    for (size_t k = 0; k < polygon.size(); ++k) {
      // Each directed edge may occur once. A second one means that more than two polygons meet
      // there or that two neighbours wind in opposite senses.
      if (!edges.emplace(std::make_pair(polygon[k], polygon[(k + 1) % polygon.size()]), i).second) return false;
    }
    const Vec3 n = newellNormal(polygon);
    normals.push_back(n);
    offsets.push_back(polygon.empty() ? 0 : -n.dot(polygon.front()));
  }

  const double flatCosine = std::cos(0.1 * MathConstants::pi / 180);
  for (size_t i = 0; i < polygons.size(); ++i) {
    const auto &polygon = polygons[i];
    const size_t size = polygon.size();
    for (size_t k = 1; k <= size; ++k) {
      const auto found = edges.find(std::make_pair(polygon[k % size], polygon[k - 1]));
      // No polygon runs along this edge the other way, so the surface is open there.
      if (found == edges.end()) return false;
      const size_t j = found->second;
      const Vec3 &next = polygon[(k + 1) % size];
      // Positive when the corner after the shared edge lies in front of the neighbour's plane,
      // which makes the edge concave. On a unit cube, the top against the side x = 1 with normal
      // (2, 0, 0) and offset -2 gives -2 for a corner at x = 0. A positive value is still accepted
      // if the two normals differ by less than 0.1 degrees, so rounding in nearly flat areas does
      // not count as a dent.
      const double s = normals[j].dot(next) + offsets[j];
      if (s > 0) {
        const double cosine = normals[i].dot(normals[j]) / (normals[i].norm() * normals[j].norm());
        if (cosine < flatCosine) return false;
      }
    }
  }

  // Local convexity is not enough: two separate cubes pass every edge test. The flood from polygon
  // 0 then reaches 6 of 12 polygons and the result is false.
  std::vector<bool> reached(polygons.size(), false);
  std::deque<size_t> queue{0};
  reached[0] = true;
  size_t count = 1;
  while (!queue.empty()) {
    const size_t i = queue.front();
    queue.pop_front();
    const auto &polygon = polygons[i];
    for (size_t k = 0; k < polygon.size(); ++k) {
      const auto found = edges.find(std::make_pair(polygon[(k + 1) % polygon.size()], polygon[k]));
      if (found == edges.end()) return false;
      if (!reached[found->second]) {
        reached[found->second] = true;
        ++count;
        queue.push_back(found->second);
      }
    }
  }
  return count == polygons.size();
}

size_t PointHash::operator()(const Vec3 &p) const
{
  size_t seed = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t h = boost::hash<double>()(p[i]);
    // The shifted seed makes the order of the coordinates count, so points with the same numbers
    // in other places usually get different hashes.
    seed ^= h + 0x9e3779b9 + (seed << 6) + (seed >> 2);
  }
  return seed;
}

} // namespace CGALUtils
