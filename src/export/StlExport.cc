// ASCII STL. An exact polyhedron is written as our triangulated surface with the unit
// normal of each exact triangle; a mesh as its triangulated polygons with zero normals.
#include "export.h"

#include "CGAL_Nef_polyhedron.h"
#include "NefSurface.h"
#include "NumberFormat.h"
#include "PolySet.h"
#include "PolySetTools.h"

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
  output << "solid Brelvane_Model\n";
  for (const auto &t : triangles) {
    const std::string a = vectorText(t.corners[0]), b = vectorText(t.corners[1]), c = vectorText(t.corners[2]);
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
  output << "solid Brelvane_Model\n";
  for (const auto &t : triangles.polygons) {
    output << "  facet normal 0 0 0\n"
           << "    outer loop\n";
    for (const auto &v : t) output << "vertex " << vectorText(v) << "\n";
    output << "    endloop\n"
           << "  endfacet\n";
  }
  output << "endsolid Brelvane_Model\n";
  return true;
}
