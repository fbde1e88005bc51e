// ASCII STL. An exact polyhedron is written as our triangulated surface with the unit
// normal of each exact triangle; a mesh as its triangulated polygons with zero normals.
// Both come out in the canonical order of CanonicalMesh.h.
#include "export.h"

#include "CGAL_Nef_polyhedron.h"
#include "CanonicalMesh.h"
#include "NefSurface.h"
#include "NumberFormat.h"
#include "PolySet.h"
#include "PolySetTools.h"
#include "TextMeshCheck.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

std::string vectorText(const Vec3 &v)
{
  return formatGeneralNumber(v.x()) + " " + formatGeneralNumber(v.y()) + " " + formatGeneralNumber(v.z());
}

} // namespace

bool writeStlFromNef(const CGAL_Nef_polyhedron &nef, std::ostream &output)
{
  std::vector<NefSurface::Triangle> triangles;
  if (!NefSurface::stlTriangles(nef, triangles)) return false;
  std::vector<std::array<std::string, 3>> texts;
  std::vector<std::array<Vec3, 3>> corners;
  texts.reserve(triangles.size());
  corners.reserve(triangles.size());
  for (const auto &t : triangles) {
    texts.push_back({vectorText(t.corners[0]), vectorText(t.corners[1]), vectorText(t.corners[2])});
    corners.push_back(t.corners);
  }
  reportTriangleMeshDamage(corners, texts);
  output << "solid Brelvane_Model\n";
  for (size_t i = 0; i < triangles.size(); ++i) {
    const auto &t = triangles[i];
    const std::string &a = texts[i][0], &b = texts[i][1], &c = texts[i][2];
    // Triangles that collapse at six significant digits are left out.
    if (a == b || b == c || a == c) continue;
    output << "  facet normal " << vectorText(t.normal) << "\n"
           << "    outer loop\n"
           << "      vertex " << a << "\n"
           << "      vertex " << b << "\n"
           << "      vertex " << c << "\n"
           << "    endloop\n"
           << "  endfacet\n";
  }
  output << "endsolid Brelvane_Model\n";
  return true;
}

bool writeStlFromPolySet(const PolySet &ps, std::ostream &output)
{
  PolySet triangles(3);
  PolySetTools::triangulateFaces(ps, triangles);
  // Corners with the same coordinates become one vertex, so that the order depends on
  // the coordinates alone.
  std::vector<Vec3> vertices;
  std::vector<CanonicalMesh::Facet> facets;
  std::map<Vec3, size_t, CanonicalMesh::CoordinateLess> index;
  for (const auto &t : triangles.polygons) {
    CanonicalMesh::Facet facet;
    for (const auto &v : t) {
      const auto found = index.emplace(v, vertices.size());
      if (found.second) vertices.push_back(v);
      facet.push_back(found.first->second);
    }
    facets.push_back(facet);
  }
  CanonicalMesh::order(vertices, facets, CanonicalMesh::CoordinateLess());
  // A mesh of doubles need not be closed as built: only the damage the text adds counts.
  std::vector<std::string> texts;
  for (const auto &v : vertices) texts.push_back(vectorText(v));
  reportIndexedMeshDamage(vertices, texts, facets);
  output << "solid Brelvane_Model\n";
  for (const auto &t : facets) {
    output << "  facet normal 0 0 0\n"
           << "    outer loop\n";
    for (size_t v : t) output << "vertex " << texts[v] << "\n";
    output << "    endloop\n"
           << "  endfacet\n";
  }
  output << "endsolid Brelvane_Model\n";
  return true;
}
