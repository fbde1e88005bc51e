// AMF of an exact polyhedron: one object, one mesh, one volume of triangles. Vertices
// are identified by their six-digit text, so corners that round alike are merged and a
// triangle that thereby collapses is left out.
#include "export.h"

#include "CGALUtils.h"
#include "CGAL_Nef_polyhedron.h"
#include "NefSurface.h"
#include "NumberFormat.h"
#include "TextMeshCheck.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

const char *const producerVersion = "2014.07.22";

// A corner's three numbers as written.
struct VertexText
{
  std::string x, y, z;
};

VertexText vertexText(const Vec3 &v)
{
  return VertexText{formatGeneralNumber(v.x()), formatGeneralNumber(v.y()), formatGeneralNumber(v.z())};
}

// The spaces keep number borders visible: "1 23" and "12 3" stay different, so two joined texts
// are equal just when the corners are.
std::string joined(const VertexText &v) { return v.x + " " + v.y + " " + v.z; }

} // namespace

bool writeAmf(const CGAL_Nef_polyhedron &nef, std::ostream &output)
{
  NefSurface::Mesh mesh;
  if (!NefSurface::polyhedronMesh(nef, NefSurface::Facets::Triangles, mesh)) return false;

  // Every corner's text is listed, also those of the triangles left out, in the order
  // the triangles first name them; a triangle is its corners' positions in that list.
  std::vector<VertexText> vertices;
  std::unordered_map<std::string, size_t> positions;
  std::vector<std::array<size_t, 3>> triangles;
  std::vector<std::string> texts;
  for (const auto &v : mesh.vertices) texts.push_back(joined(vertexText(v)));
  for (const auto &facet : mesh.facets) {
    for (size_t i = 1; i + 1 < facet.size(); ++i) {
      std::array<size_t, 3> t;
      const size_t corners[3] = {facet[0], facet[i], facet[i + 1]};
      for (int k = 0; k < 3; ++k) {
        const auto found = positions.emplace(texts[corners[k]], vertices.size());
        if (found.second) vertices.push_back(vertexText(mesh.vertices[corners[k]]));
        t[k] = found.first->second;
      }
      if (t[0] != t[1] && t[1] != t[2] && t[0] != t[2]) triangles.push_back(t);
    }
  }
  reportIndexedMeshDamage(mesh.vertices, texts, mesh.facets);

  output << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         << "<amf unit=\"millimeter\">\n"
         << " <metadata type=\"producer\">Brelvane " << producerVersion << "</metadata>\n"
         << " <object id=\"0\">\n"
         << "  <mesh>\n"
         << "   <vertices>\n";
  for (const auto &v : vertices) {
    output << "    <vertex><coordinates>\n"
           << "     <x>" << v.x << "</x>\n"
           << "     <y>" << v.y << "</y>\n"
           << "     <z>" << v.z << "</z>\n"
           << "    </coordinates></vertex>\n";
  }
  output << "   </vertices>\n"
         << "   <volume>\n";
  for (const auto &t : triangles) {
    output << "    <triangle>\n"
           << "     <v1>" << t[0] << "</v1>\n"
           << "     <v2>" << t[1] << "</v2>\n"
           << "     <v3>" << t[2] << "</v3>\n"
           << "    </triangle>\n";
  }
  output << "   </volume>\n"
         << "  </mesh>\n"
         << " </object>\n"
         << "</amf>\n";
  return true;
}

bool writeAmfFromPolySet(const PolySet &ps, std::ostream &output)
{
  // Owned here and freed once the shared writer has finished with it.
  std::unique_ptr<CGAL_Nef_polyhedron> nef(CGALUtils::nefFromPolySet(ps));
  return writeAmf(*nef, output);
}
