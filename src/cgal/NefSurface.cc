// Exact polyhedra as triangles and polygons of doubles for the STL, OFF and AMF writers.
#include "NefSurface.h"

#include "CGALExact.h"
#include "CGALFailureGuard.h"
#include "CGAL_Nef3_workaround.h"
#include "Messages.h"

#include <boost/format.hpp>
#include <cmath>
#include <map>
#include <new>
#include <stdexcept>

namespace NefSurface {

namespace {

Vec3 toVec3(const CGAL_Point_3 &p)
{
  return Vec3(CGAL::to_double(p.x()), CGAL::to_double(p.y()), CGAL::to_double(p.z()));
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
    result[i] = double(CGAL::sign(k)) * std::sqrt(CGAL::to_double(k * k / length2));
  }
  return result;
}

const char *const notManifold = "Object isn't a valid 2-manifold! Modify your design.";
const char *const conversionError = "CGAL error in CGAL_Nef_polyhedron3::convert_to_Polyhedron(): %s";

} // namespace

bool stlTriangles(const CGAL_Nef_polyhedron &N, std::vector<Triangle> &triangles)
{
  if (!N.nef) return true;
  if (!N.nef->is_simple()) printMessage(std::string(notManifold) + "\n");
  CGALFailureGuard guard;
  try {
    CGAL_Polyhedron p;
    if (nefworkaround::convert_to_Polyhedron(*N.nef, p)) {
      printMessage("ERROR: CGAL NefPolyhedron->Polyhedron conversion failed");
      return false;
    }
    for (auto f = p.facets_begin(); f != p.facets_end(); ++f) {
      auto h = f->facet_begin();
      const CGAL_Point_3 &p0 = h->vertex()->point();
      ++h;
      auto next = h;
      for (++next; next != f->facet_begin(); ++h, ++next) {
        const CGAL_Point_3 &p1 = h->vertex()->point();
        const CGAL_Point_3 &p2 = next->vertex()->point();
        triangles.push_back(Triangle{{toVec3(p0), toVec3(p1), toVec3(p2)}, unitNormal(p0, p1, p2)});
      }
    }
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
  if (!N.nef) return true;
  if (!N.nef->is_simple()) {
    printMessage(notManifold);
    return false;
  }
  CGALFailureGuard guard;
  try {
    CGAL_Polyhedron p;
    N.nef->convert_to_polyhedron(p);
    std::map<const void *, size_t> index;
    for (auto v = p.vertices_begin(); v != p.vertices_end(); ++v) {
      const size_t next = mesh.vertices.size();
      index[&*v] = next;
      mesh.vertices.push_back(toVec3(v->point()));
    }
    for (auto f = p.facets_begin(); f != p.facets_end(); ++f) {
      std::vector<size_t> facet;
      auto h = f->facet_begin();
      do {
        facet.push_back(index[&*h->vertex()]);
      } while (++h != f->facet_begin());
      mesh.facets.push_back(facet);
    }
  }
  catch (const CGAL::Failure_exception &e) {
    printMessage(str(boost::format(conversionError) % e.what()));
    mesh = Mesh();
    return false;
  }
  return true;
}

} // namespace NefSurface
