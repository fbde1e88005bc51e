// Meshes and outline sets into Nef polyhedra: the convex path, the face-by-face path
// with its grid snapping, and the second attempt with triangles for nonplanar faces.
#include "CgalTestSupport.h"

#include "PolySet.h"
#include "Polygon2d.h"

namespace {

const auto *const environment = ::testing::AddGlobalTestEnvironment(new cgaltest::AbortOutsideGuards);

using cgaltest::nefOf;
using cgaltest::surfaceOf;

std::shared_ptr<PolySet> tetrahedron(bool convex, double eps = 0)
{
  auto ps = std::make_shared<PolySet>(3, convex ? boost::tribool(true) : boost::tribool(boost::indeterminate));
  const Vec3 a(0, 0, 0), b(1, 0, 0), c(0, 1, 0), d(0, 0, 1);
  auto tri = [&](Vec3 p, Vec3 q, Vec3 r) {
    ps->beginPolygon();
    ps->addVertex(p);
    ps->addVertex(q);
    ps->addVertex(r);
  };
  tri(a, c, b);
  tri(a, b, d);
  tri(a, d, c);
  // The last face's copy of b may be moved by less than a grid step.
  tri(b + Vec3(eps, eps, 0), c, d);
  return ps;
}

TEST(NefFromPolySet, ClosedMeshesGiveTheirSolid)
{
  for (bool convex : {true, false}) {
    auto nef = nefOf(*tetrahedron(convex));
    ASSERT_FALSE(nef->isEmpty()) << convex;
    const auto mesh = surfaceOf(*nef);
    EXPECT_EQ(meshcheck::closednessProblems(mesh), "") << convex;
    EXPECT_EQ(mesh.facets.size(), 4u) << convex;
    EXPECT_NEAR(meshcheck::volume(mesh), 1.0 / 6, 1e-12) << convex;
  }
}

TEST(NefFromPolySet, EmptyMeshAndThreePointConvexMeshAreEmpty)
{
  EXPECT_TRUE(nefOf(PolySet(3))->isEmpty());
  PolySet flat(3, true);
  flat.beginPolygon();
  flat.addVertex(0, 0, 0);
  flat.addVertex(1, 0, 0);
  flat.addVertex(0, 1, 0);
  flat.beginPolygon();
  flat.addVertex(0, 1, 0);
  flat.addVertex(1, 0, 0);
  flat.addVertex(0, 0, 0);
  EXPECT_TRUE(nefOf(flat)->isEmpty());
}

TEST(NefFromPolySet, VerticesWithinAGridStepAreOne)
{
  // 2^-22 is below the grid step of 2^-20: the moved corner joins the others.
  auto nef = nefOf(*tetrahedron(false, std::ldexp(1.0, -22)));
  const auto mesh = surfaceOf(*nef);
  EXPECT_EQ(meshcheck::closednessProblems(mesh), "");
  EXPECT_EQ(mesh.vertices.size(), 4u);
}

TEST(NefFromPolySet, PolygonRepeatingAVertexIsLeftOut)
{
  // A fifth polygon whose two corners snap together adds nothing.
  auto ps = tetrahedron(false);
  ps->beginPolygon();
  ps->addVertex(0, 0, 0);
  ps->addVertex(std::ldexp(1.0, -23), 0, 0);
  ps->addVertex(0, 0, 1);
  CollectedMessages messages;
  auto nef = nefOf(*ps);
  const auto mesh = surfaceOf(*nef);
  EXPECT_EQ(meshcheck::closednessProblems(mesh), "");
  EXPECT_NEAR(meshcheck::volume(mesh), 1.0 / 6, 1e-12);
  EXPECT_TRUE(messages.lines.empty());
}

TEST(NefFromPolySet, NonplanarFacesAreBuiltAgainFromTriangles)
{
  // A box whose top corner is lifted: the top and two sides are no longer planar.
  auto ps = shapes::box(0, 0, 0, 10, 10, 10, false);
  for (auto &polygon : ps->polygons) {
    for (auto &v : polygon) {
      if (v == Vec3(10, 10, 10)) v.z() = 11;
    }
  }
  CollectedMessages messages;
  auto nef = nefOf(*ps);
  ASSERT_FALSE(nef->isEmpty());
  EXPECT_TRUE(cgaltest::contains(messages.lines, "PolySet has nonplanar faces. Attempting alternate construction"));
  const auto mesh = surfaceOf(*nef);
  EXPECT_EQ(meshcheck::closednessProblems(mesh), "");
  EXPECT_GT(meshcheck::volume(mesh), 1000);
  EXPECT_LT(meshcheck::volume(mesh), 1000 + 100.0 / 2);
}

TEST(NefFromPolySet, SphereOfNonplanarQuads)
{
  auto sphere = shapes::quadSphere(5, 24);
  CollectedMessages messages;
  auto nef = nefOf(*sphere);
  EXPECT_TRUE(cgaltest::contains(messages.lines, "PolySet has nonplanar faces. Attempting alternate construction"));
  const auto mesh = surfaceOf(*nef);
  EXPECT_EQ(meshcheck::closednessProblems(mesh), "");
  EXPECT_NEAR(meshcheck::volume(mesh), meshcheck::volume(*sphere), 1e-3);
}

TEST(NefFromPolySet, NonManifoldPolygonIsDroppedSilently)
{
  // A second copy of one face would give an edge three facets.
  auto ps = tetrahedron(false);
  ps->polygons.push_back(ps->polygons[0]);
  CollectedMessages messages;
  auto nef = nefOf(*ps);
  EXPECT_FALSE(nef->isEmpty());
  EXPECT_EQ(meshcheck::closednessProblems(surfaceOf(*nef)), "");
  EXPECT_TRUE(messages.lines.empty());
}

TEST(NefFromGeometry, OutlineSetBecomesAFlatPolyhedron)
{
  Polygon2d square;
  PolygonOutline o;
  o.vertices = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  square.addOutline(o);
  std::unique_ptr<CGAL_Nef_polyhedron> nef(CGALUtils::nefFromGeometry(square));
  ASSERT_TRUE(nef);
  ASSERT_FALSE(nef->isEmpty());
  const BoundingBox box = nef->getBoundingBox();
  EXPECT_EQ(box.min(), Vec3(0, 0, 0));
  EXPECT_EQ(box.max(), Vec3(4, 4, 0));

  // Neither a mesh nor an outline set: nothing.
  CGAL_Nef_polyhedron other;
  EXPECT_EQ(CGALUtils::nefFromGeometry(other), nullptr);
}

} // namespace
