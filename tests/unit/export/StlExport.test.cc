// The STL text: its frame, normals and indentation for exact polyhedra and for meshes,
// the six-digit numbers, and the triangles left out when their corners round alike.
#include "ExportTestSupport.h"

#include "PolySet.h"

#include <sstream>

namespace {

// The pointer exists so that the registration runs during static initialisation, before the tests
// start. GoogleTest takes ownership of the environment, so nothing here may delete it.
const auto *const environment = ::testing::AddGlobalTestEnvironment(new cgaltest::AbortOutsideGuards);

// std::getline drops each newline and adds no empty entry after the last one, so a text ending in
// a newline gives exactly its number of lines.
std::vector<std::string> lines(const std::string &text)
{
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

std::shared_ptr<PolySet> triangle(Vec3 a, Vec3 b, Vec3 c)
{
  auto ps = std::make_shared<PolySet>(3);
  ps->beginPolygon();
  ps->addVertex(a);
  ps->addVertex(b);
  ps->addVertex(c);
  return ps;
}

TEST(StlExport, MeshIsWrittenAsItsTrianglesWithZeroNormals)
{
  // The numbers exercise the format: 1234567 has seven digits and is rounded to 1.23457e+006, and
  // 1e-7 needs an exponent, written with three digits.
  const auto ps = triangle({10, 0.5, 1234567}, {0, 0, 0}, {1e-7, 2, -3});
  std::ostringstream out;
  EXPECT_TRUE(writeStlFromPolySet(*ps, out));
  const auto text = lines(out.str());
  // One facet takes seven lines (facet, outer loop, three vertices, endloop, endfacet) and the
  // frame two. The ASSERT protects the fixed indices below.
  ASSERT_EQ(text.size(), 9u);
  EXPECT_EQ(text[0], "solid Brelvane_Model");
  EXPECT_EQ(text[1], "  facet normal 0 0 0");
  EXPECT_EQ(text[2], "    outer loop");
  EXPECT_EQ(text[6], "    endloop");
  EXPECT_EQ(text[7], "  endfacet");
  EXPECT_EQ(text[8], "endsolid Brelvane_Model");
  // The triangle itself, in its own winding; which corner comes first is the
  // triangulation's choice.
  const std::vector<std::string> corners{"vertex 10 0.5 1.23457e+006", "vertex 0 0 0", "vertex 1e-007 2 -3"};
  // An unknown line gives end minus begin, which is 3, and the ASSERT stops there. With first = 1
  // the next two lines must be corners 2 and 0, so any rotation passes but a reversed winding
  // fails. The expected strings have no indentation, unlike the vertex lines of an exact
  // polyhedron.
  const auto first = std::find(corners.begin(), corners.end(), text[3]) - corners.begin();
  ASSERT_LT(first, 3) << text[3];
  EXPECT_EQ(text[4], corners[(first + 1) % 3]);
  EXPECT_EQ(text[5], corners[(first + 2) % 3]);
}

TEST(StlExport, MeshQuadsAreSplit)
{
  std::ostringstream out;
  EXPECT_TRUE(writeStlFromPolySet(*shapes::cube(1), out));
  meshcheck::Mesh mesh;
  std::string error;
  ASSERT_TRUE(meshcheck::parseStl(out.str(), mesh, error)) << error;
  // Six quads, two triangles each.
  EXPECT_EQ(mesh.facets.size(), 12u);
  EXPECT_EQ(meshcheck::closednessProblems(mesh), "");
  EXPECT_DOUBLE_EQ(meshcheck::volume(mesh), 1);
}

TEST(StlExport, ExactPolyhedronHasUnitNormalsAndIndentedVertices)
{
  // The tetrahedron with corners at the origin and on the three axes.
  auto ps = std::make_shared<PolySet>(3);
  const Vec3 o(0, 0, 0), x(2, 0, 0), y(0, 2, 0), z(0, 0, 2);
  // Each face runs counter-clockwise seen from outside: {o, y, x} has its normal along -z, which
  // gives the "0 0 -1" expected below.
  for (const auto &face : std::vector<std::vector<Vec3>>{{o, y, x}, {o, x, z}, {o, z, y}, {x, y, z}}) {
    ps->beginPolygon();
    for (const auto &v : face) ps->addVertex(v);
  }
  std::unique_ptr<CGAL_Nef_polyhedron> nef(CGALUtils::nefFromPolySet(*ps));
  std::ostringstream out;
  EXPECT_TRUE(writeStlFromNef(*nef, out));
  const auto text = lines(out.str());
  ASSERT_EQ(text.size(), 2u + 4 * 7);
  EXPECT_EQ(text.front(), "solid Brelvane_Model");
  EXPECT_EQ(text.back(), "endsolid Brelvane_Model");
  std::vector<std::string> normals;
  for (size_t f = 0; f < 4; ++f) {
    normals.push_back(text[1 + 7 * f]);
    EXPECT_EQ(text[2 + 7 * f], "    outer loop");
    // rfind with position 0 can match at the start alone, so this is a test for the prefix.
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(text[3 + 7 * f + k].rfind("      vertex ", 0), 0u);
    EXPECT_EQ(text[6 + 7 * f], "    endloop");
    EXPECT_EQ(text[7 + 7 * f], "  endfacet");
  }
  // Sorted so that the test does not depend on the order in which the polyhedron's facets are
  // written. A blank sorts before a dot, which puts "0 0 -1" ahead of "0.57735".
  std::sort(normals.begin(), normals.end());
  // sqrt(1/3) to six digits.
  EXPECT_EQ(normals, (std::vector<std::string>{"  facet normal -1 0 0", "  facet normal 0 -1 0",
                                               "  facet normal 0 0 -1", "  facet normal 0.57735 0.57735 0.57735"}));
}

TEST(StlExport, TrianglesCollapsingAtSixDigitsAreLeftOut)
{
  // Two corners of a tetrahedron both print as "1e+006 1e+006 1e+006": the two faces
  // that hold both are left out, the other two are written.
  auto ps = std::make_shared<PolySet>(3, true);
  const Vec3 a(0, 0, 0), b(1e6, 1e6, 1e6), c(1e6 + 1, 1e6 + 1, 1e6 + 2), d(0, 1e6, 0);
  for (const auto &face : std::vector<std::vector<Vec3>>{{a, b, c}, {a, b, d}, {a, c, d}, {b, c, d}}) {
    ps->beginPolygon();
    for (const auto &v : face) ps->addVertex(v);
  }
  // The exact polyhedron still holds b and c as different points; they become one when their
  // coordinates are turned into text.
  std::unique_ptr<CGAL_Nef_polyhedron> nef(CGALUtils::nefFromPolySet(*ps));
  std::ostringstream out;
  EXPECT_TRUE(writeStlFromNef(*nef, out));
  meshcheck::Mesh mesh;
  std::string error;
  ASSERT_TRUE(meshcheck::parseStl(out.str(), mesh, error)) << error;
  EXPECT_EQ(mesh.facets.size(), 2u);
  // The two remaining facets have six vertex lines but three different points: a, d, and the one
  // text shared by b and c.
  EXPECT_EQ(mesh.vertices.size(), 3u);
}

TEST(StlExport, EmptyResultsWriteOnlyTheFrame)
{
  auto cube = shapes::cube(1);
  // Two ways to be empty: the result of an operation (a cube minus itself) and a
  // default-constructed polyhedron. Both must give the same text.
  const auto nothing = cgaltest::combine(cgaltest::Difference, {cube, cube});
  const CGAL_Nef_polyhedron empty;
  // The cast gives both entries the same pointer type, without which the braced list could not
  // deduce its element type.
  for (const CGAL_Nef_polyhedron *nef : {static_cast<const CGAL_Nef_polyhedron *>(nothing.get()), &empty}) {
    std::ostringstream out;
    EXPECT_TRUE(writeStlFromNef(*nef, out));
    EXPECT_EQ(out.str(), "solid Brelvane_Model\nendsolid Brelvane_Model\n");
  }
}

} // namespace
