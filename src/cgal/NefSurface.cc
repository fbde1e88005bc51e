// Exact polyhedra as triangles and polygons of doubles for the STL, OFF and AMF writers:
// an exact mesh directly (it is closed and 2-manifold by construction), else the Nef
// polyhedron through CGAL's conversion.
#include "NefSurface.h"

#include "CGALExact.h"
#include "CGALFailureGuard.h"
#include "CGAL_Nef3_workaround.h"
#include "CanonicalMeshExact.h"
#include "ExactMesh.h"
#include "Messages.h"

#include <CGAL/boost/graph/graph_traits_Polyhedron_3.h>
#include <CGAL/boost/graph/properties_Polyhedron_3.h>

#include <boost/format.hpp>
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
Vec3 unitNormal(const CGAL_Point_3 &a, const CGAL_Point_3 &b, const CGAL_Point_3 &c)
{
  if (CGAL::collinear(a, b, c)) return Vec3(1, 0, 0);
  const auto n = CGAL::cross_product(b - a, c - a);
  const auto length2 = n.squared_length();
  Vec3 result;
  for (int i = 0; i < 3; ++i) {
    const auto k = n[i];
    result[i] = double(CGAL::sign(k)) * std::sqrt(CGALUtils::toDouble(k * k / length2));
  }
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

// The vertices and facets of an exact face graph in the canonical order.
template <class FaceGraph> void canonicalMesh(const FaceGraph &graph, Mesh &mesh)
{
  std::vector<CGAL_Point_3> points;
  CanonicalMesh::fromFaceGraph(graph, points, mesh.facets);
  for (const auto &point : points) mesh.vertices.push_back(toVec3(point));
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

bool polyhedronMesh(const CGAL_Nef_polyhedron &N, Mesh &mesh)
{
  if (N.mesh) {
    canonicalMesh(N.mesh->surface, mesh);
    return true;
  }
  if (!N.nef) return true;
  if (!N.nef->is_simple()) {
    printMessage(notManifold);
    return false;
  }
  CGALFailureGuard guard;
  try {
    CGAL_Polyhedron p;
    N.nef->convert_to_polyhedron(p);
    canonicalMesh(p, mesh);
  }
  catch (const CGAL::Failure_exception &e) {
    printMessage(str(boost::format(conversionError) % e.what()));
    mesh = Mesh();
    return false;
  }
  return true;
}

} // namespace NefSurface
