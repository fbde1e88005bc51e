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
#include <vector>

namespace {

const char *const producerVersion = "2014.07.22";

// Two corners are the same vertex when all three texts match, so 1.00000001 and 1.00000002 in one
// coordinate do not keep them apart.
struct VertexText
{
  std::string x, y, z;
  bool operator==(const VertexText &o) const { return x == o.x && y == o.y && z == o.z; }
};

using AmfTriangle = std::array<VertexText, 3>;

VertexText vertexText(const Vec3 &v)
{
  return VertexText{formatGeneralNumber(v.x()), formatGeneralNumber(v.y()), formatGeneralNumber(v.z())};
}

// The spaces keep number borders visible: "1 23" and "12 3" stay different, so two joined texts
// are equal just when the corners are.
std::string joined(const VertexText &v) { return v.x + " " + v.y + " " + v.z; }

// Gives list.size() for a corner not yet listed, which the caller takes as the sign to append it.
// The search is linear, so the export's time grows with triangles times vertices.
size_t positionOf(const std::vector<VertexText> &list, const VertexText &v)
{
  return size_t(std::find(list.begin(), list.end(), v) - list.begin());
}

} // namespace

bool writeAmf(const CGAL_Nef_polyhedron &nef, std::ostream &output)
{
  NefSurface::Mesh mesh;
  // The mesh is made before the first output, so a failed conversion leaves the stream untouched.
  if (!NefSurface::polyhedronMesh(nef, mesh)) return false;

  // Every corner's text is listed, also those of the triangles left out.
  std::vector<VertexText> vertices;
  std::vector<AmfTriangle> triangles;
  std::vector<std::array<std::string, 3>> texts;
  for (const auto &facet : mesh.facets) {
    // Fans the facet out from its first corner: five corners give 0-1-2, 0-2-3 and 0-3-4, and
    // fewer than three give nothing.
    for (size_t i = 1; i + 1 < facet.size(); ++i) {
      const AmfTriangle t{vertexText(mesh.vertices[facet[0]]), vertexText(mesh.vertices[facet[i]]),
                          vertexText(mesh.vertices[facet[i + 1]])};
      for (const auto &corner : t) {
        if (positionOf(vertices, corner) == vertices.size()) vertices.push_back(corner);
      }
      // Recorded before the collapse test below, because the damage check must also count the
      // triangles that are not written.
      texts.push_back({joined(t[0]), joined(t[1]), joined(t[2])});
      if (!(t[0] == t[1]) && !(t[1] == t[2]) && !(t[0] == t[2])) triangles.push_back(t);
    }
  }
  // This only warns; the file is still written and the result stays true.
  reportTextMeshDamage(texts);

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
  // A triangle refers to its corners by their zero-based place in the vertex list, so the list
  // must keep the order in which it was written above. Each corner was added there, so the search
  // finds it.
  for (const auto &t : triangles) {
    output << "    <triangle>\n"
           << "     <v1>" << positionOf(vertices, t[0]) << "</v1>\n"
           << "     <v2>" << positionOf(vertices, t[1]) << "</v2>\n"
           << "     <v3>" << positionOf(vertices, t[2]) << "</v3>\n"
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
