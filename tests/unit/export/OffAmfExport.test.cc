// OFF and AMF text: their frames, files that parse back to the counts, closedness and
// volume of what was written, and the triangles AMF leaves out where corners read alike.
#include "ExportTestSupport.h"

#include "PolySet.h"

#include <regex>
#include <sstream>

namespace {

// Writes solids as OFF and AMF text into string streams and hands the text to the meshcheck
// parsers, so vertex counts, closedness and volume are judged on what a reader would get back. One
// path starts from a Nef polyhedron, the other from a PolySet through the FromPolySet writers, and
// the last test goes through exporttest::write to see the success flag and messages as well. The
// environment is registered during static initialization because googletest needs it before the
// tests run; googletest then owns the object, so nothing here deletes it.
const auto *const environment = ::testing::AddGlobalTestEnvironment(new cgaltest::AbortOutsideGuards);

std::shared_ptr<CGAL_Nef_polyhedron> nefCube()
{
  // The final false leaves the mesh's convexity undecided instead of flagging it convex. The
  // shared pointer takes over the polyhedron that nefFromPolySet hands back.
  return std::shared_ptr<CGAL_Nef_polyhedron>(CGALUtils::nefFromPolySet(*shapes::cube(10, 0, 0, 0, false)));
}

TEST(OffExport, CubeParsesBackClosed)
{
  std::ostringstream out;
  ASSERT_TRUE(writeOff(*nefCube(), out));
  const std::string text = out.str();
  // The header, the counts, a blank line, then the vertices; a blank line at the end.
  EXPECT_TRUE(std::regex_search(text, std::regex("^OFF\n8 [0-9]+ 0\n\n")));
  EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
  meshcheck::Mesh mesh;
  std::string error;
  ASSERT_TRUE(meshcheck::parseOff(text, mesh, error)) << error;
  EXPECT_EQ(mesh.vertices.size(), 8u);
  // The checker answers with a description of what is wrong, so an empty string means the mesh is
  // closed.
  EXPECT_EQ(meshcheck::closednessProblems(mesh), "");
  EXPECT_DOUBLE_EQ(meshcheck::volume(mesh), 1000);
  // Every facet line is its size, two blanks, then the indices.
  std::istringstream in(text);
  std::string line;
  // The counts line near the top has single blanks only, so the two-blank pattern cannot mistake
  // it for a facet.
  int facetLines = 0;
  while (std::getline(in, line)) facetLines += std::regex_match(line, std::regex("[0-9]+  [0-9]+( [0-9]+)+"));
  EXPECT_EQ(size_t(facetLines), mesh.facets.size());
}

TEST(OffExport, MeshGoesThroughAnExactPolyhedron)
{
  std::ostringstream out;
  ASSERT_TRUE(writeOffFromPolySet(*shapes::sphere(5, 16), out));
  meshcheck::Mesh mesh;
  std::string error;
  ASSERT_TRUE(meshcheck::parseOff(out.str(), mesh, error)) << error;
  EXPECT_EQ(mesh.vertices.size(), 16u * 8);
  EXPECT_EQ(meshcheck::closednessProblems(mesh), "");
  EXPECT_NEAR(meshcheck::volume(mesh), meshcheck::volume(*shapes::sphere(5, 16)), 1e-2);
}

TEST(OffExport, EmptyObjectHasNoVerticesAndNoFacets)
{
  std::ostringstream out;
  EXPECT_TRUE(writeOff(CGAL_Nef_polyhedron(), out));
  EXPECT_EQ(out.str(), "OFF\n0 0 0\n\n\n");
  std::ostringstream fromMesh;
  EXPECT_TRUE(writeOffFromPolySet(PolySet(3), fromMesh));
  EXPECT_EQ(fromMesh.str(), "OFF\n0 0 0\n\n\n");
}

TEST(AmfExport, CubeParsesBackClosed)
{
  std::ostringstream out;
  ASSERT_TRUE(writeAmf(*nefCube(), out));
  const std::string text = out.str();
  // Searching backwards from position 0 can only match at the very start, which makes this a
  // starts-with test.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<amf unit=\"millimeter\">\n"
                       " <metadata type=\"producer\">Brelvane 2014.07.22</metadata>\n"
                       " <object id=\"0\">\n"
                       "  <mesh>\n"
                       "   <vertices>\n"
                       "    <vertex><coordinates>\n",
                       0),
            0u);
  meshcheck::Mesh mesh;
  std::string error;
  ASSERT_TRUE(meshcheck::parseAmf(text, mesh, error)) << error;
  EXPECT_EQ(mesh.vertices.size(), 8u);
  // Each of the cube's six quads becomes two triangles.
  EXPECT_EQ(mesh.facets.size(), 12u);
  EXPECT_EQ(meshcheck::closednessProblems(mesh), "");
  EXPECT_DOUBLE_EQ(meshcheck::volume(mesh), 1000);
  EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST(AmfExport, EmptyObjectWritesTheWholeFrame)
{
  std::ostringstream out;
  EXPECT_TRUE(writeAmf(CGAL_Nef_polyhedron(), out));
  EXPECT_EQ(out.str(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<amf unit=\"millimeter\">\n"
                       " <metadata type=\"producer\">Brelvane 2014.07.22</metadata>\n"
                       " <object id=\"0\">\n"
                       "  <mesh>\n"
                       "   <vertices>\n"
                       "   </vertices>\n"
                       "   <volume>\n"
                       "   </volume>\n"
                       "  </mesh>\n"
                       " </object>\n"
                       "</amf>\n");
}

TEST(AmfExport, CornersRoundingAlikeBecomeOneVertex)
{
  // b and c both print as 1e+006 1e+006 1e+006: one vertex, and the two triangles that
  // hold both are left out.
  auto ps = std::make_shared<PolySet>(3, true);
  // The coordinates 1000001 and 1000002 of c need seven digits, so at six they print like those of
  // b although the doubles differ.
  const Vec3 a(0, 0, 0), b(1e6, 1e6, 1e6), c(1e6 + 1, 1e6 + 1, 1e6 + 2), d(0, 1e6, 0);
  for (const auto &face : std::vector<std::vector<Vec3>>{{a, b, c}, {a, b, d}, {a, c, d}, {b, c, d}}) {
    ps->beginPolygon();
    for (const auto &v : face) ps->addVertex(v);
  }
  std::ostringstream out;
  ASSERT_TRUE(writeAmfFromPolySet(*ps, out));
  meshcheck::Mesh mesh;
  std::string error;
  ASSERT_TRUE(meshcheck::parseAmf(out.str(), mesh, error)) << error;
  EXPECT_EQ(mesh.vertices.size(), 3u);
  EXPECT_EQ(mesh.facets.size(), 2u);
  EXPECT_NE(out.str().find("     <x>1e+006</x>\n     <y>1e+006</y>\n     <z>1e+006</z>\n"), std::string::npos);
}

// A triangle as its three corners from the least one on, so that its orientation stays.
using Corners = std::array<meshcheck::Point, 3>;
Corners fromLeast(Corners t)
{
  std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
  return t;
}

TEST(AmfExport, FarFromTheOriginTheTrianglesOfCornersThatReadAlikeAreLeftOut)
{
  // A bipyramid a million from the origin on every axis over an octagon: the corners of
  // a square and beside each a twin that differs from it only beyond six significant
  // digits (both read alike, as 1.0001e+06 1e+06 1e+06 and so on). The eight triangles
  // that hold a corner and its twin are left out; the other eight are written with each
  // twin as its corner, outward as before, and close the bipyramid over the square. The
  // volume lost is below what the check of the text reports.
  const double m = 1e6;
  const Vec3 top(m, m, m + 100), bottom(m, m, m - 100);
  std::vector<Vec3> corners, rim;
  for (const auto &[x, y] : std::vector<std::pair<double, double>>{{100, 0}, {0, 100}, {-100, 0}, {0, -100}}) {
    corners.emplace_back(m + x, m + y, m);
    rim.push_back(corners.back());
    // The corner turned a little further counter-clockwise: 0.05 along the next side.
    rim.emplace_back(m + x - 0.0005 * y, m + y + 0.0005 * x, m);
  }
  auto ps = std::make_shared<PolySet>(3, boost::tribool(boost::indeterminate));
  for (size_t k = 0; k < rim.size(); ++k) {
    const Vec3 &a = rim[k], &b = rim[(k + 1) % rim.size()];
    for (const auto &face : {std::vector<Vec3>{a, b, top}, std::vector<Vec3>{b, a, bottom}}) {
      ps->beginPolygon();
      for (const Vec3 &v : face) ps->addVertex(v);
    }
  }
  std::ostringstream out;
  CollectedMessages messages;
  ASSERT_TRUE(writeAmfFromPolySet(*ps, out));
  EXPECT_TRUE(messages.lines.empty());
  meshcheck::Mesh mesh;
  std::string error;
  ASSERT_TRUE(meshcheck::parseAmf(out.str(), mesh, error)) << error;
  // Every corner's text once: the four of the square and the apexes.
  EXPECT_EQ(mesh.vertices.size(), 6u);

  auto point = [](const Vec3 &v) { return meshcheck::Point{v.x(), v.y(), v.z()}; };
  std::vector<Corners> expected, written;
  for (size_t k = 0; k < corners.size(); ++k) {
    const meshcheck::Point a = point(corners[k]), b = point(corners[(k + 1) % corners.size()]);
    expected.push_back(fromLeast({a, b, point(top)}));
    expected.push_back(fromLeast({b, a, point(bottom)}));
  }
  for (const auto &facet : mesh.facets) {
    ASSERT_EQ(facet.size(), 3u);
    written.push_back(fromLeast({mesh.vertices[facet[0]], mesh.vertices[facet[1]], mesh.vertices[facet[2]]}));
  }
  std::sort(expected.begin(), expected.end());
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, expected);
  EXPECT_EQ(meshcheck::closednessProblems(mesh), "");
  EXPECT_NEAR(meshcheck::volume(mesh), 200 * 200 / 2 * 200 / 3.0, 1e-6);
}

TEST(OffAmfExport, NonManifoldObjectWritesNothing)
{
  // The cubes span 0 to 10 and 10 to 20 in x and y, so they touch only along the edge x = y = 10,
  // where four faces meet.
  const auto joined = cgaltest::combine(cgaltest::Union, {shapes::cube(10), shapes::cube(10, 10, 10, 0)});
  for (ExportFormat format : {ExportFormat::OFF, ExportFormat::AMF}) {
    const auto w = exporttest::write(*joined, format, "non-manifold");
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.text, "");
    EXPECT_EQ(w.messages, std::vector<std::string>{"Object isn't a valid 2-manifold! Modify your design."});
  }
}

} // namespace
