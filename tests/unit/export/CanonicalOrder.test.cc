// The mesh writers lay out the same object alike however its mesh was ordered: the
// vertices and facets of an exact object come out sorted, and two meshes of one
// object, listed in different orders, give the same bytes in every format.
#include "ExportTestSupport.h"

#include "CGALUtils.h"
#include "CGAL_Nef_polyhedron.h"
#include "PolySet.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <vector>

namespace {

const auto *const environment = ::testing::AddGlobalTestEnvironment(new cgaltest::AbortOutsideGuards);

// An L-shaped prism, not convex, whose ends are hexagons: the exact writers must split
// them into triangles. With `shuffled` the faces come in reverse order and each starts
// at another corner.
std::shared_ptr<PolySet> lPrism(bool shuffled)
{
  const std::vector<std::pair<double, double>> outline{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
  std::vector<std::vector<Vec3>> faces;
  std::vector<Vec3> bottom, top;
  for (const auto &p : outline) {
    bottom.insert(bottom.begin(), Vec3(p.first, p.second, 0));
    top.emplace_back(p.first, p.second, 2);
  }
  faces.push_back(bottom);
  faces.push_back(top);
  for (size_t i = 0; i < outline.size(); ++i) {
    const auto &a = outline[i], &b = outline[(i + 1) % outline.size()];
    faces.push_back({Vec3(a.first, a.second, 0), Vec3(b.first, b.second, 0), Vec3(b.first, b.second, 2),
                     Vec3(a.first, a.second, 2)});
  }
  if (shuffled) {
    std::reverse(faces.begin(), faces.end());
    for (size_t i = 0; i < faces.size(); ++i) {
      std::rotate(faces[i].begin(), faces[i].begin() + long(i % faces[i].size()), faces[i].end());
    }
  }
  auto ps = std::make_shared<PolySet>(3);
  for (const auto &face : faces) {
    ps->beginPolygon();
    for (const auto &v : face) ps->addVertex(v);
  }
  return ps;
}

TEST(CanonicalOrder, EveryFormatIsIndependentOfTheMeshOrder)
{
  const auto plain = lPrism(false), shuffled = lPrism(true);
  const std::shared_ptr<const CGAL_Nef_polyhedron> plainNef(CGALUtils::nefFromPolySet(*plain)),
      shuffledNef(CGALUtils::nefFromPolySet(*shuffled));
  struct Case
  {
    const Geometry &a, &b;
    ExportFormat format;
    const char *name;
  };
  for (const Case &c :
       {Case{*plainNef, *shuffledNef, ExportFormat::STL, "exact.stl"},
        Case{*plainNef, *shuffledNef, ExportFormat::OFF, "exact.off"},
        Case{*plainNef, *shuffledNef, ExportFormat::AMF, "exact.amf"},
        Case{*plain, *shuffled, ExportFormat::STL, "mesh.stl"}, Case{*plain, *shuffled, ExportFormat::OFF, "mesh.off"},
        Case{*plain, *shuffled, ExportFormat::AMF, "mesh.amf"}}) {
    const auto first = exporttest::write(c.a, c.format, c.name), second = exporttest::write(c.b, c.format, c.name);
    ASSERT_TRUE(first.ok && second.ok) << c.name;
    EXPECT_FALSE(first.text.empty()) << c.name;
    EXPECT_EQ(first.text, second.text) << c.name;
  }
}

// Two posts on a base: the base's top is a facet with two holes, which the STL writer
// splits into triangles. The union of Nef polyhedra taken in opposite orders of its
// children builds the exact object in another order. (The mesh Booleans retriangulate
// after each step, so there the child order may change the triangles themselves; a run
// of one model is still the same every time.)
TEST(CanonicalOrder, UnionInEitherOrderWritesTheSameBytes)
{
  using cgaltest::children;
  const auto nef = [](const std::shared_ptr<const PolySet> &ps) {
    return std::shared_ptr<const Geometry>(CGALUtils::nefFromPolySet(*ps));
  };
  const std::shared_ptr<const Geometry> base = nef(shapes::box(0, 0, 0, 20, 10, 4, false)),
                                        post = nef(shapes::box(3, 3, 2, 4, 4, 6, false)),
                                        round = nef(shapes::sphere(2, 7, Vec3(14, 5, 4), false));
  CGAL_Nef_polyhedron forward, backward;
  CGALUtils::applyOperation(children({base, post, round}), forward, cgaltest::Union);
  CGALUtils::applyOperation(children({round, post, base}), backward, cgaltest::Union);
  for (const auto format : {ExportFormat::STL, ExportFormat::OFF, ExportFormat::AMF}) {
    const auto a = exporttest::write(forward, format, "union"), b = exporttest::write(backward, format, "union");
    ASSERT_TRUE(a.ok && b.ok);
    EXPECT_EQ(a.text, b.text) << int(format);
  }
}

TEST(CanonicalOrder, OffListsSortedVerticesAndFacetsFromTheirSmallestVertex)
{
  const std::shared_ptr<const CGAL_Nef_polyhedron> nef(CGALUtils::nefFromPolySet(*lPrism(true)));
  std::ostringstream out;
  ASSERT_TRUE(writeOff(*nef, out));
  meshcheck::Mesh mesh;
  std::string error;
  ASSERT_TRUE(meshcheck::parseOff(out.str(), mesh, error)) << error;
  EXPECT_EQ(meshcheck::closednessProblems(mesh), "");
  EXPECT_DOUBLE_EQ(meshcheck::volume(mesh), 2 * (4 + 2));
  ASSERT_EQ(mesh.vertices.size(), 12u);
  EXPECT_TRUE(std::is_sorted(mesh.vertices.begin(), mesh.vertices.end()));
  EXPECT_EQ(mesh.vertices.front(), (meshcheck::Point{0, 0, 0}));
  for (const auto &facet : mesh.facets) EXPECT_EQ(facet.front(), *std::min_element(facet.begin(), facet.end()));
  EXPECT_TRUE(std::is_sorted(mesh.facets.begin(), mesh.facets.end()));
}

} // namespace
