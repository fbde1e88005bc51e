// ASCII OFF of an exact polyhedron, laid out as CGAL's own OFF writer lays it out: the
// header, the counts line, a blank line before the first vertex, one facet per line.
// The coordinates are written with the system's number format.
#include "export.h"

#include "CGALUtils.h"
#include "CGAL_Nef_polyhedron.h"
#include "NefSurface.h"
#include "NumberFormat.h"
#include "TextMeshCheck.h"

#include <memory>
#include <string>
#include <vector>

bool writeOff(const CGAL_Nef_polyhedron &nef, std::ostream &output)
{
  NefSurface::Mesh mesh;
  if (!NefSurface::polyhedronMesh(nef, NefSurface::Facets::Polygons, mesh)) return false;
  std::vector<std::string> texts;
  for (const auto &v : mesh.vertices) {
    texts.push_back(formatGeneralNumber(v.x()) + " " + formatGeneralNumber(v.y()) + " " + formatGeneralNumber(v.z()));
  }
  reportIndexedMeshDamage(mesh.vertices, texts, mesh.facets);
  output << "OFF\n" << mesh.vertices.size() << " " << mesh.facets.size() << " 0\n";
  for (const auto &text : texts) output << "\n" << text;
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
