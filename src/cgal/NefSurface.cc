// Exact polyhedra as triangles and polygons of doubles for the STL, OFF and AMF writers.
// STL takes an exact mesh's triangles directly (it is closed and 2-manifold by
// construction), else the Nef polyhedron through our triangulating conversion; OFF and
// AMF take the solid's planar facets of either (SurfacePolygons.h).
#include "NefSurface.h"

#include "CGALExact.h"
#include "CGALFailureGuard.h"
#include "CGAL_Nef3_workaround.h"
#include "CanonicalMeshExact.h"
#include "ExactMesh.h"
#include "Messages.h"
#include "NumberFormat.h"
#include "SurfacePolygons.h"

#include <CGAL/boost/graph/graph_traits_Polyhedron_3.h>
#include <CGAL/boost/graph/properties_Polyhedron_3.h>
#include <CGAL/Interval_nt.h>
#include <CGAL/Mpzf.h>

#include <boost/format.hpp>
#include <algorithm>
#include <iterator>
#include <cmath>
#include <new>
#include <stdexcept>

namespace NefSurface {

namespace {

Vec3 toVec3(const CGAL_Point_3 &p)
{
  return Vec3(CGALUtils::toDouble(p.x()), CGALUtils::toDouble(p.y()), CGALUtils::toDouble(p.z()));
}

// Each component k of N = (B - A) x (C - A) as sign(k) * sqrt(k^2 / N.N), the ratio
// formed exactly and only then rounded.
double exactUnitComponent(const CGAL::Vector_3<CGAL_Kernel3> &n, const CGAL_FT &length2, int i)
{
  const auto k = n[i];
  return double(CGAL::sign(k)) * std::sqrt(CGALUtils::toDouble(k * k / length2));
}

// The same from intervals, when they settle the component's six-digit text: rounding to
// the nearest double, its square root and the six-digit text all keep order, so a value
// whose interval ends give one text gives that text too. NaN when they do not.
double intervalUnitComponent(const CGAL::Interval_nt<false> n[3], int i)
{
  const bool positive = n[i].inf() > 0, negative = n[i].sup() < 0;
  if (n[i].inf() == 0 && n[i].sup() == 0) return 0;
  if (!positive && !negative) return std::nan("");
  double lo, hi;
  {
    CGAL::Protect_FPU_rounding<true> upward;
    const auto length2 = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    const auto ratio = CGAL::square(n[i]) / length2;
    lo = ratio.inf();
    hi = ratio.sup();
  }
  const double sign = positive ? 1.0 : -1.0;
  const double a = sign * std::sqrt(lo), b = sign * std::sqrt(hi);
  if (a == b || formatGeneralNumber(a) == formatGeneralNumber(b)) return a;
  return std::nan("");
}

// The exact sign of component i of (B - A) x (C - A). Corners that are doubles (the
// usual case: their intervals are points) take CGAL's fast float-exact numbers.
CGAL::Sign componentSign(const CGAL_Point_3 &a, const CGAL_Point_3 &b, const CGAL_Point_3 &c, int i)
{
  const int j = (i + 1) % 3, k = (i + 2) % 3;
  const CGAL::Interval_nt<false> coordinates[6] = {CGAL::to_interval(a[j]), CGAL::to_interval(a[k]),
                                                   CGAL::to_interval(b[j]), CGAL::to_interval(b[k]),
                                                   CGAL::to_interval(c[j]), CGAL::to_interval(c[k])};
  if (std::all_of(std::begin(coordinates), std::end(coordinates), [](const auto &x) { return x.is_point(); })) {
    const CGAL::Mpzf aj(coordinates[0].inf()), ak(coordinates[1].inf()), bj(coordinates[2].inf()),
        bk(coordinates[3].inf()), cj(coordinates[4].inf()), ck(coordinates[5].inf());
    return ((bj - aj) * (ck - ak) - (bk - ak) * (cj - aj)).sign();
  }
  // Constructed corners: their exact values (made once and kept by the lazy kernel),
  // without a lazy node for every step of the product.
  const auto &ea = CGAL::exact(a), &eb = CGAL::exact(b), &ec = CGAL::exact(c);
  return CGAL::sign((eb[j] - ea[j]) * (ec[k] - ea[k]) - (eb[k] - ea[k]) * (ec[j] - ea[j]));
}

Vec3 unitNormal(const CGAL_Point_3 &a, const CGAL_Point_3 &b, const CGAL_Point_3 &c)
{
  using Interval = CGAL::Interval_nt<false>;
  Interval n[3];
  {
    CGAL::Protect_FPU_rounding<true> upward;
    const Interval ax = CGAL::to_interval(a.x()), ay = CGAL::to_interval(a.y()), az = CGAL::to_interval(a.z());
    const Interval ux = Interval(CGAL::to_interval(b.x())) - ax, uy = Interval(CGAL::to_interval(b.y())) - ay,
                   uz = Interval(CGAL::to_interval(b.z())) - az;
    const Interval vx = Interval(CGAL::to_interval(c.x())) - ax, vy = Interval(CGAL::to_interval(c.y())) - ay,
                   vz = Interval(CGAL::to_interval(c.z())) - az;
    n[0] = uy * vz - uz * vy;
    n[1] = uz * vx - ux * vz;
    n[2] = ux * vy - uy * vx;
  }
  // A component that is exactly zero (a wall's vertical normal) has an interval around
  // zero: its sign alone is decided exactly.
  for (int i = 0; i < 3; ++i) {
    if (n[i].inf() > 0 || n[i].sup() < 0 || n[i].is_point()) continue;
    if (componentSign(a, b, c, i) == CGAL::ZERO) n[i] = Interval(0);
  }
  Vec3 result;
  bool settled = true;
  for (int i = 0; i < 3 && settled; ++i) {
    result[i] = intervalUnitComponent(n, i);
    settled = !std::isnan(result[i]);
  }
  // All three exactly zero: the corners are collinear.
  if (settled && (result[0] != 0 || result[1] != 0 || result[2] != 0)) return result;

  if (CGAL::collinear(a, b, c)) return Vec3(1, 0, 0);
  const auto exactN = CGAL::cross_product(b - a, c - a);
  const auto length2 = exactN.squared_length();
  for (int i = 0; i < 3; ++i) result[i] = exactUnitComponent(exactN, length2, i);
  return result;
}

// The facets of an exact face graph fanned into triangles, in the canonical order, so
// that the written file does not follow the memory layout of the graph.
template <class FaceGraph> void canonicalTriangles(const FaceGraph &graph, std::vector<Triangle> &triangles)
{
  std::vector<CGAL_Point_3> points;
  std::vector<CanonicalMesh::Facet> facets;
  CanonicalMesh::fromFaceGraph(graph, points, facets);
  for (const auto &facet : facets) {
    const CGAL_Point_3 &p0 = points[facet[0]];
    for (size_t i = 1; i + 1 < facet.size(); ++i) {
      const CGAL_Point_3 &p1 = points[facet[i]], &p2 = points[facet[i + 1]];
      triangles.push_back(Triangle{{toVec3(p0), toVec3(p1), toVec3(p2)}, unitNormal(p0, p1, p2)});
    }
  }
}

const char *const notManifold = "Object isn't a valid 2-manifold! Modify your design.";
const char *const conversionError = "CGAL error in CGAL_Nef_polyhedron3::convert_to_Polyhedron(): %s";

} // namespace

bool stlTriangles(const CGAL_Nef_polyhedron &N, std::vector<Triangle> &triangles)
{
  if (N.mesh) {
    canonicalTriangles(N.mesh->surface, triangles);
    return true;
  }
  if (!N.nef) return true;
  if (!N.nef->is_simple()) printMessage(std::string(notManifold) + "\n");
  CGALFailureGuard guard;
  try {
    CGAL_Polyhedron p;
    if (nefworkaround::convert_to_Polyhedron(*N.nef, p)) {
      printMessage("ERROR: CGAL NefPolyhedron->Polyhedron conversion failed");
      return false;
    }
    canonicalTriangles(p, triangles);
  }
  catch (const CGAL::Assertion_exception &e) {
    printMessage(str(boost::format(conversionError) % e.what()));
    return false;
  }
  catch (const std::bad_alloc &) {
    throw; // the run ends with its out-of-memory message
  }
  catch (const std::length_error &) {
    throw;
  }
  catch (...) {
    // A polyhedron that is not simple ends here: the conversion requires simplicity.
    printMessage("CGAL unknown error in CGAL_Nef_polyhedron3::convert_to_Polyhedron()");
    return false;
  }
  return true;
}

bool polyhedronMesh(const CGAL_Nef_polyhedron &N, Facets kind, Mesh &mesh)
{
  const bool triangles = kind == Facets::Triangles;
  CGALUtils::ExactPolygons polygons;
  if (N.mesh) {
    CGALUtils::meshPolygons(*N.mesh, triangles, polygons);
  }
  else {
    if (!N.nef) return true;
    if (!N.nef->is_simple()) {
      printMessage(notManifold);
      return false;
    }
    CGALFailureGuard guard;
    try {
      CGALUtils::nefPolygons(*N.nef, triangles, polygons);
    }
    catch (const CGAL::Failure_exception &e) {
      printMessage(str(boost::format(conversionError) % e.what()));
      return false;
    }
  }
  CanonicalMesh::order(polygons.points, polygons.facets, CanonicalMesh::ExactPointLess());
  for (const auto &point : polygons.points) mesh.vertices.push_back(toVec3(point));
  mesh.facets = std::move(polygons.facets);
  return true;
}

} // namespace NefSurface
