// ASCII OFF of an exact polyhedron, laid out as CGAL's own OFF writer lays it out: the
// header, the counts line, a blank line before the first vertex, one facet per line.
// The coordinates are written with the system's number format.
#include "export.h"

#include "CGALUtils.h"
#include "CGAL_Nef_polyhedron.h"
#include "NefSurface.h"
#include "NumberFormat.h"

#include <memory>

bool writeOff(const CGAL_Nef_polyhedron &nef, std::ostream &output)
{
  NefSurface::Mesh mesh;
  if (!NefSurface::polyhedronMesh(nef, mesh)) return false;
  output << "OFF\n" << mesh.vertices.size() << " " << mesh.facets.size() << " 0\n";
  for (const auto &v : mesh.vertices) {
    output << "\n"
           << formatGeneralNumber(v.x()) << " " << formatGeneralNumber(v.y()) << " " << formatGeneralNumber(v.z());
  }
  output << "\n";
  for (const auto &facet : mesh.facets) {
    output << facet.size() << " ";
    for (size_t index : facet) output << " " << index;
    output << "\n";
  }
  output << "\n";
  return true;
}

bool writeOffFromPolySet(const PolySet &ps, std::ostream &output)
{
  std::unique_ptr<CGAL_Nef_polyhedron> nef(CGALUtils::nefFromPolySet(ps));
  return writeOff(*nef, output);
}
