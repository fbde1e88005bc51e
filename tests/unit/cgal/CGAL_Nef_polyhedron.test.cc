// The exact geometry type: emptiness, copies and sharing, cost, box, the conversion to
// a mesh, transforms and resizes, and the marking of cavities.
#include "CgalTestSupport.h"

#include "PolySet.h"

namespace {

// GoogleTest takes ownership of the environment, so nothing here deletes it.
const auto *const environment = ::testing::AddGlobalTestEnvironment(new cgaltest::AbortOutsideGuards);

using cgaltest::nefOf;
using cgaltest::surfaceOf;

std::shared_ptr<CGAL_Nef_polyhedron> boxNef(double x0, double y0, double z0, double sx, double sy, double sz)
{
  return nefOf(*shapes::box(x0, y0, z0, sx, sy, sz));
}

// The corners are compared without a tolerance, which suits the whole-number coordinates used in
// these tests.
void expectBox(const CGAL_Nef_polyhedron &nef, Vec3 min, Vec3 max)
{
  const BoundingBox box = nef.getBoundingBox();
  EXPECT_EQ(box.min(), min);
  EXPECT_EQ(box.max(), max);
}

TEST(CGAL_Nef_polyhedron, EmptyObject)
{
  CGAL_Nef_polyhedron empty;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(empty.getDimension(), 3u);
  EXPECT_EQ(empty.memorySize(), 0u);
  EXPECT_TRUE(empty.getBoundingBox().isEmpty());
  CollectedMessages messages;
  // An empty object converts to an empty mesh, not to null; null is what a failed conversion
  // returns.
  std::unique_ptr<PolySet> ps(empty.toPolySet());
  ASSERT_TRUE(ps);
  EXPECT_TRUE(ps->isEmpty());
  EXPECT_EQ(ps->getDimension(), 3u);
  Transform3 t = Transform3::Identity();
  // A zero scale in x makes the matrix singular. On an object with content this warns and removes
  // it, but here there is nothing to remove and no message may appear.
  t.matrix()(0, 0) = 0;
  empty.transform(t);
  empty.resize(Vec3(1, 2, 3), Eigen::Matrix<bool, 3, 1>(true, true, true));
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_TRUE(messages.lines.empty());
}

TEST(CGAL_Nef_polyhedron, EmptyVolumeIsNotAnEmptyObject)
{
  auto cube = shapes::cube(10);
  // A cube minus itself has no volume, but the result still holds a polyhedron. isEmpty()
  // therefore stays false, and only the converted mesh shows that nothing is left.
  auto nothing = cgaltest::combine(cgaltest::Difference, {cube, cube});
  EXPECT_FALSE(nothing->isEmpty());
  std::unique_ptr<PolySet> ps(nothing->toPolySet());
  ASSERT_TRUE(ps);
  EXPECT_TRUE(ps->polygons.empty());
}

TEST(CGAL_Nef_polyhedron, CubeBecomesTwelveTriangles)
{
  auto nef = boxNef(0, 0, 0, 10, 10, 10);
  nef->convexity = 5;
  std::unique_ptr<PolySet> ps(nef->toPolySet());
  ASSERT_TRUE(ps);
  EXPECT_EQ(ps->convexity, 5);
  // Six square faces, each split into two triangles.
  ASSERT_EQ(ps->polygons.size(), 12u);
  for (const auto &p : ps->polygons) EXPECT_EQ(p.size(), 3u);
  const auto mesh = meshcheck::meshOf(*ps);
  EXPECT_EQ(meshcheck::closednessProblems(mesh), "");
  EXPECT_DOUBLE_EQ(meshcheck::volume(mesh), 1000);
  EXPECT_GT(nef->memorySize(), 0u);
}

TEST(CGAL_Nef_polyhedron, CopyIsIndependentAssignmentShares)
{
  auto a = boxNef(0, 0, 0, 10, 10, 10);
  a->convexity = 5;
  // The caller owns what copy() returns. The copy has its own polyhedron and starts with convexity
  // 1, while the assignment below carries the 5 over.
  std::unique_ptr<CGAL_Nef_polyhedron> copy(static_cast<CGAL_Nef_polyhedron *>(a->copy()));
  EXPECT_EQ(copy->convexity, 1);
  CGAL_Nef_polyhedron shared;
  shared = *a;
  EXPECT_EQ(shared.convexity, 5);

  auto cutter = boxNef(5, 5, 5, 10, 10, 10);
  // The cutter takes a 5 x 5 x 5 corner, 125 of 1000, out of the polyhedron that shared and a both
  // refer to.
  shared -= *cutter;
  // The original sees the change through the shared polyhedron; the copy does not.
  EXPECT_DOUBLE_EQ(meshcheck::volume(surfaceOf(*a)), 875);
  EXPECT_DOUBLE_EQ(meshcheck::volume(surfaceOf(*copy)), 1000);
}

TEST(CGAL_Nef_polyhedron, InPlaceBooleans)
{
  auto a = boxNef(0, 0, 0, 10, 10, 10);
  auto b = boxNef(5, 5, 5, 10, 10, 10);
  // Copy construction, unlike assignment, must give each variable a polyhedron of its own;
  // otherwise the union would already have changed the operands of the next two operations.
  CGAL_Nef_polyhedron u(*a), i(*a), d(*a);
  u += *b;
  i *= *b;
  d -= *b;
  // Both volumes are added and the overlap of 125, counted twice, is taken off once.
  EXPECT_DOUBLE_EQ(meshcheck::volume(surfaceOf(u)), 2000 - 125);
  EXPECT_DOUBLE_EQ(meshcheck::volume(surfaceOf(i)), 125);
  EXPECT_DOUBLE_EQ(meshcheck::volume(surfaceOf(d)), 875);
  expectBox(i, Vec3(5, 5, 5), Vec3(10, 10, 10));
}

TEST(CGAL_Nef_polyhedron, ExactMinkowskiSumOfTwoBoxes)
{
  auto a = boxNef(0, 0, 0, 2, 2, 2);
  auto b = boxNef(-1, -1, -1, 2, 2, 2);
  a->minkowski(*b);
  // Lower corners add to 0 - 1 = -1 and upper corners to 2 + 1 = 3, so the edge is 4.
  expectBox(*a, Vec3(-1, -1, -1), Vec3(3, 3, 3));
  EXPECT_DOUBLE_EQ(meshcheck::volume(surfaceOf(*a)), 64);
}

TEST(CGAL_Nef_polyhedron, TransformMovesScalesAndMirrors)
{
  auto nef = boxNef(0, 0, 0, 1, 2, 3);
  Transform3 t = Transform3::Identity();
  t.translate(Vec3(10, 0, 0));
  // Eigen applies the call made last to the points first: x runs from 0..1 to -2..0, and the
  // translation then moves it to 8..10.
  t.scale(Vec3(-2, 1, 1)); // mirrored in x, then moved
  nef->transform(t);
  expectBox(*nef, Vec3(8, 0, 0), Vec3(10, 2, 3));
  const auto mesh = surfaceOf(*nef);
  EXPECT_EQ(meshcheck::closednessProblems(mesh), "");
  // Doubling x turns the volume 1 x 2 x 3 = 6 into 12. Mirroring reverses the orientation of
  // facets, so a positive volume shows that they were turned back.
  EXPECT_DOUBLE_EQ(meshcheck::volume(mesh), 12); // still facing outwards
}

TEST(CGAL_Nef_polyhedron, SingularTransformRemovesTheObject)
{
  auto nef = boxNef(0, 0, 0, 1, 1, 1);
  Transform3 t = Transform3::Identity();
  // Flattens z, leaving a matrix without an inverse.
  t.matrix()(2, 2) = 0;
  CollectedMessages messages;
  nef->transform(t);
  EXPECT_TRUE(nef->isEmpty());
  // The content itself is dropped, so the object reports the same size as one never filled.
  EXPECT_EQ(nef->memorySize(), 0u);
  EXPECT_EQ(messages.lines, std::vector<std::string>{"Warning: Scaling a 3D object with 0 - removing object"});
}

struct ResizeCase
{
  // A zero asks for no particular size: that axis is kept, or follows the common factor if its
  // auto flag is set.
  Vec3 newsize;
  bool ax, ay, az;
  Vec3 max; // of the 2 x 4 x 8 box from the origin afterwards
};

TEST(CGAL_Nef_polyhedron, Resize)
{
  // In the first case x grows from 2 to 10, a factor of 5. The auto axis y follows to 4 x 5 = 20,
  // while z keeps its 8. In the last, z shrinks from 8 to 4, and x and y halve with it. With no
  // size requested at all, the auto flags have no factor to follow and nothing changes.
  const ResizeCase cases[] = {
      {{10, 0, 0}, false, true, false, {10, 20, 8}},
      {{10, 0, 0}, false, false, false, {10, 4, 8}},
      {{0, 0, 0}, true, true, true, {2, 4, 8}},
      {{1, 2, 0}, false, false, true, {1, 2, 4}}, // the largest request, y, sets the auto factor
      {{0, 0, 4}, true, true, false, {1, 2, 4}},
  };
  for (const auto &c : cases) {
    // Resizing works in place, so each case needs a fresh box.
    auto nef = boxNef(0, 0, 0, 2, 4, 8);
    CollectedMessages messages;
    nef->resize(c.newsize, Eigen::Matrix<bool, 3, 1>(c.ax, c.ay, c.az));
    expectBox(*nef, Vec3(0, 0, 0), c.max);
    EXPECT_TRUE(messages.lines.empty());
  }
}

TEST(CGAL_Nef_polyhedron, ResizeAlongTheNormalOfAFlatObjectChangesNothing)
{
  // A flat square at z = 0, from an outline set.
  Polygon2d square;
  PolygonOutline o;
  o.vertices = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  square.addOutline(o);
  std::unique_ptr<CGAL_Nef_polyhedron> nef(CGALUtils::nefFromGeometry(square));
  ASSERT_TRUE(nef);
  CollectedMessages messages;
  // The square has no extent in z, so no factor can bring it to 3. The whole request is then
  // dropped: x and y stay at 2 although 4 was asked for.
  nef->resize(Vec3(4, 4, 3), Eigen::Matrix<bool, 3, 1>(false, false, false));
  expectBox(*nef, Vec3(0, 0, 0), Vec3(2, 2, 0));
  EXPECT_EQ(messages.lines,
            std::vector<std::string>{"WARNING: Resize in direction normal to flat object is not implemented"});
}

TEST(CGAL_Nef_polyhedron, CavityFacesInwards)
{
  // One mesh: a 10-cube with a 4-cube cavity whose faces point into the cavity.
  auto ps = shapes::cube(10, 0, 0, 0, false);
  auto inner = shapes::cube(4, 3, 3, 3, false);
  for (auto p : inner->polygons) {
    // Reversing the vertex order flips a face's normal. The loop variable is a copy, so the inner
    // cube itself isn't changed.
    std::reverse(p.begin(), p.end());
    ps->polygons.push_back(p);
  }
  auto nef = nefOf(*ps);
  const auto mesh = surfaceOf(*nef);
  EXPECT_EQ(meshcheck::closednessProblems(mesh), "");
  // The cavity takes 4 x 4 x 4 = 64 away; with its faces the other way round, it would add to the
  // volume instead.
  EXPECT_DOUBLE_EQ(meshcheck::volume(mesh), 1000 - 64);

  // The cavity is empty: a box inside it does not meet the body.
  auto probe = boxNef(4, 4, 4, 2, 2, 2);
  CGAL_Nef_polyhedron meet(*nef);
  // The probe spans 4..6 within the cavity's 3..7. If the cavity had been marked as solid, a
  // 2-cube would remain here.
  meet *= *probe;
  std::unique_ptr<PolySet> none(meet.toPolySet());
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->polygons.empty());
}

TEST(CGAL_Nef_polyhedron, FacetWithAHoleIsTriangulatedAroundIt)
{
  auto body = shapes::cube(10);
  // The shaft runs from z = -1 to 11 and sticks out at both ends, so it pierces the top and bottom
  // faces and leaves a square hole in each. Inside the body it removes 4 x 4 x 10 = 160.
  auto shaft = shapes::box(3, 3, -1, 4, 4, 12);
  auto result = cgaltest::combine(cgaltest::Difference, {body, shaft});
  const auto mesh = surfaceOf(*result);
  EXPECT_EQ(meshcheck::closednessProblems(mesh), "");
  EXPECT_DOUBLE_EQ(meshcheck::volume(mesh), 1000 - 160);
}

TEST(CGAL_Nef_polyhedron, NonSimpleObjectDoesNotConvert)
{
  // Two cubes that share one edge.
  auto a = shapes::cube(10);
  // Both cubes span the same z range and touch only along the line x = y = 10. Four facets meet at
  // that edge, which a surface mesh with two facets per edge can't represent.
  auto b = shapes::cube(10, 10, 10, 0);
  auto joined = cgaltest::combine(cgaltest::Union, {a, b});
  // The union itself succeeds; it is only the conversion that fails, with null and two messages.
  ASSERT_FALSE(joined->isEmpty());
  CollectedMessages messages;
  std::unique_ptr<PolySet> ps(joined->toPolySet());
  EXPECT_FALSE(ps);
  ASSERT_EQ(messages.lines.size(), 2u);
  EXPECT_EQ(messages.lines[0], "ERROR: CGAL NefPolyhedron->Polyhedron conversion failed.");
  // rfind with position 0 tests for a prefix, so the rest of the text may differ. The violated
  // condition is looked for separately.
  EXPECT_EQ(messages.lines[1].rfind("ERROR: CGAL ERROR: precondition violation!", 0), 0u) << messages.lines[1];
  EXPECT_NE(messages.lines[1].find("N.is_simple()"), std::string::npos);
}

} // namespace
