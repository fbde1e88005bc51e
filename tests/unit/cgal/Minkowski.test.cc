// The 3D Minkowski sum: one hull for convex meshes, convex parts united for the others,
// the Nef sum as the fallback, and a failed Nef step that keeps the running result.
#include "CgalTestSupport.h"

#include "PolySet.h"

namespace {

const auto *const environment = ::testing::AddGlobalTestEnvironment(new cgaltest::AbortOutsideGuards);

using namespace cgaltest;

// Debug output of the bridge on for one test.
class DebugOn
{
public:
  DebugOn() { debugOption = "cgalutils"; }
  ~DebugOn() { debugOption.clear(); }
};

double volumeOf(const Geometry &g)
{
  if (const auto *nef = dynamic_cast<const CGAL_Nef_polyhedron *>(&g)) {
    const auto mesh = surfaceOf(*nef);
    EXPECT_EQ(meshcheck::closednessProblems(mesh), "");
    return meshcheck::volume(mesh);
  }
  const auto mesh = meshcheck::meshOf(dynamic_cast<const PolySet &>(g));
  EXPECT_EQ(meshcheck::closednessProblems(mesh), "");
  return meshcheck::volume(mesh);
}

TEST(Minkowski, ConvexMeshesGiveOneHullAsAMesh)
{
  CollectedMessages messages;
  DebugOn debug;
  std::unique_ptr<Geometry> sum(CGALUtils::minkowski(children({shapes::cube(2), shapes::cube(1, 5, 5, 5)})));
  ASSERT_TRUE(sum);
  const auto *ps = dynamic_cast<const PolySet *>(sum.get());
  ASSERT_TRUE(ps);
  EXPECT_TRUE(ps->isConvex());
  EXPECT_NEAR(volumeOf(*ps), 27, 1e-9);
  EXPECT_TRUE(contains(messages.lines, "cgalutils: Minkowski: child 0 is convex and PolySet"));
  EXPECT_TRUE(contains(messages.lines, "cgalutils: Minkowski: Point cloud creation (8 ⨉ 8 -> 64) took"));
  EXPECT_FALSE(contains(messages.lines, "cgalutils: Minkowski: Computing union"));
}

TEST(Minkowski, ConvexNefOperandIsTakenWhole)
{
  CollectedMessages messages;
  DebugOn debug;
  std::shared_ptr<const Geometry> nef = nefOf(*shapes::cube(2));
  std::unique_ptr<Geometry> sum(CGALUtils::minkowski(children({nef, shapes::cube(1)})));
  ASSERT_TRUE(sum);
  EXPECT_TRUE(dynamic_cast<const PolySet *>(sum.get()));
  EXPECT_NEAR(volumeOf(*sum), 27, 1e-9);
  EXPECT_TRUE(contains(messages.lines, "cgalutils: Minkowski: child 0 is convex and Nef"));
}

TEST(Minkowski, NonConvexOperandIsDecomposedAndThePartsUnited)
{
  CollectedMessages messages;
  DebugOn debug;
  // An L of two boxes, 3 x 1 and 1 x 2 (area 4), 1 high, summed with a unit cube.
  std::shared_ptr<const Geometry> l = combine(Union, {shapes::box(0, 0, 0, 3, 1, 1), shapes::box(0, 1, 0, 1, 2, 1)});
  std::unique_ptr<Geometry> sum(CGALUtils::minkowski(children({l, shapes::cube(1)})));
  ASSERT_TRUE(sum);
  EXPECT_TRUE(dynamic_cast<const CGAL_Nef_polyhedron *>(sum.get()));
  // The L grown by one: 4 x 2 and 2 x 2 more, (8 + 4) * 2 high.
  EXPECT_NEAR(volumeOf(*sum), 24, 1e-9);
  EXPECT_TRUE(contains(messages.lines, "cgalutils: Minkowski: child 0 is nonconvex Nef, decomposing..."));
  EXPECT_TRUE(contains(messages.lines, "cgalutils: Minkowski: Computing union of"));
}

TEST(Minkowski, NonSimpleNefFallsBackToTheNefSum)
{
  CollectedMessages messages;
  DebugOn debug;
  // Two cubes that share only an edge: not a 2-manifold.
  std::shared_ptr<const Geometry> pair = combine(Union, {shapes::cube(1), shapes::cube(1, 1, 1, 0)});
  std::unique_ptr<Geometry> sum(CGALUtils::minkowski(children({pair, shapes::cube(1)})));
  ASSERT_TRUE(sum);
  EXPECT_TRUE(contains(messages.lines, "cgalutils: Minkowski: Falling back to Nef Minkowski"));
  // [0,2]^2 and [1,3]^2 overlap in a unit square: 7, 2 high.
  EXPECT_NEAR(volumeOf(*sum), 14, 1e-9);
}

TEST(Minkowski, NothingIsPrintedWithoutDebugOutput)
{
  CollectedMessages messages;
  std::unique_ptr<Geometry> sum(CGALUtils::minkowski(children({shapes::cube(2), shapes::cube(1)})));
  ASSERT_TRUE(sum);
  EXPECT_TRUE(messages.lines.empty());
}

// An object that encloses nothing cannot be summed by CGAL; the step fails, and the
// running result stays what it was, so the next child still adds to it.
TEST(Minkowski, FailedNefStepKeepsTheRunningResult)
{
  CollectedMessages messages;
  std::shared_ptr<const Geometry> nothing = combine(Intersection, {shapes::cube(1), shapes::cube(1, 5, 0, 0)});
  ASSERT_FALSE(nothing->isEmpty());
  auto kept = combine(Minkowski, {shapes::cube(2), nothing});
  EXPECT_TRUE(contains(messages.lines, "CGAL error in CGALUtils::applyBinaryOperator minkowski: "));
  EXPECT_NEAR(volumeOf(*kept), 8, 1e-9);
  auto continued = combine(Minkowski, {shapes::cube(2), nothing, shapes::cube(1)});
  EXPECT_NEAR(volumeOf(*continued), 27, 1e-9);
}

} // namespace
