// The evaluator with exact polyhedra: 3D Booleans give Nef polyhedra, which go into their
// own cache; a caller that does not allow them gets a mesh, cached under the same id.
#include "GeometryEvaluator.h"

#include "CGAL_Nef_polyhedron.h"
#include "CsgNode.h"
#include "EvaluatorTestNodes.h"
#include "GeometryCache.h"
#include "Messages.h"
#include "NefPolyhedronCache.h"
#include "NodeTree.h"
#include "RenderNode.h"

#include <gtest/gtest.h>

using namespace evaltest;

namespace {
class GeometryEvaluatorNefTest : public ::testing::Test
{
protected:
  // union() { box; box } with leaves of their own, as the tree's root.
  const AbstractNode &twoBoxes(const std::string &tag, double shift = 0.5)
  {
    top = std::make_unique<CsgNode>(calls.make("union"), CsgOperation::Union);
    first = add<GeometryLeaf>(top.get(), calls.make("leaf"), tag + "-a", box(0, 0, 0, 1, 1, 1));
    add<GeometryLeaf>(top.get(), calls.make("leaf"), tag + "-b", box(shift, 0, 0, 1 + shift, 1, 1));
    tree.setRoot(top.get());
    return *top;
  }
  const std::string &id(const AbstractNode &node) { return tree.getIdString(node); }

  Calls calls;
  NodeTree tree;
  std::unique_ptr<AbstractNode> top;
  GeometryLeaf *first = nullptr;
};

TEST_F(GeometryEvaluatorNefTest, AUnionOfMeshesIsANefPolyhedronInItsOwnCache)
{
  const AbstractNode &root = twoBoxes("nef-cache");
  GeometryEvaluator evaluator(tree);
  const auto geom = evaluator.evaluate(root, true);
  ASSERT_TRUE(std::dynamic_pointer_cast<const CGAL_Nef_polyhedron>(geom));
  EXPECT_TRUE(NefPolyhedronCache::instance()->contains(id(root)));
  EXPECT_FALSE(GeometryCache::instance()->contains(id(root)));
  const BoundingBox bounds = geom->getBoundingBox();
  EXPECT_EQ(bounds.min(), Vec3(0, 0, 0));
  EXPECT_EQ(bounds.max(), Vec3(1.5, 1, 1));

  // Answered from the Nef cache at the root, without a traversal.
  EXPECT_EQ(evaluator.evaluate(root, true), geom);
  EXPECT_EQ(first->requests, 1);
}

TEST_F(GeometryEvaluatorNefTest, WithoutNefTheResultIsAMeshCachedUnderTheSameId)
{
  const AbstractNode &root = twoBoxes("no-nef");
  GeometryEvaluator evaluator(tree);
  const auto mesh = evaluator.evaluate(root, false);
  ASSERT_TRUE(std::dynamic_pointer_cast<const PolySet>(mesh));
  EXPECT_EQ(mesh->getDimension(), 3u);
  EXPECT_FALSE(mesh->isEmpty());
  EXPECT_TRUE(NefPolyhedronCache::instance()->contains(id(root)));
  EXPECT_TRUE(GeometryCache::instance()->contains(id(root)));
  // From then on the mesh answers, Nef allowed or not.
  EXPECT_EQ(evaluator.evaluate(root, true), mesh);
}

TEST_F(GeometryEvaluatorNefTest, RenderGivesTheNefPolyhedronItsConvexity)
{
  auto render = std::make_unique<RenderNode>(calls.make("render"));
  render->convexity = 3;
  auto *csg = add<CsgNode>(render.get(), calls.make("union"), CsgOperation::Union);
  add<GeometryLeaf>(csg, calls.make("leaf"), "render-a", box(0, 0, 0, 1, 1, 1));
  add<GeometryLeaf>(csg, calls.make("leaf"), "render-b", box(2, 0, 0, 3, 1, 1));
  tree.setRoot(render.get());
  GeometryEvaluator evaluator(tree);
  const auto geom = evaluator.evaluate(*render, true);
  ASSERT_TRUE(std::dynamic_pointer_cast<const CGAL_Nef_polyhedron>(geom));
  EXPECT_EQ(geom->convexity, 3);
  // The union below keeps its own.
  EXPECT_EQ(NefPolyhedronCache::instance()->get(id(*csg))->convexity, 1);
}

TEST_F(GeometryEvaluatorNefTest, AnEmptyMeshTakesPartInA3DOperation)
{
  auto csg = std::make_unique<CsgNode>(calls.make("difference"), CsgOperation::Difference);
  add<GeometryLeaf>(csg.get(), calls.make("leaf"), "empty-part-a", box(0, 0, 0, 2, 2, 2));
  add<GeometryLeaf>(csg.get(), calls.make("leaf"), "empty-part-b", emptyMesh());
  tree.setRoot(csg.get());
  GeometryEvaluator evaluator(tree);
  CollectedMessages quiet;
  const auto geom = evaluator.evaluate(*csg, true);
  // Two children reach the bridge, so the result is exact, and nothing was cut away.
  ASSERT_TRUE(std::dynamic_pointer_cast<const CGAL_Nef_polyhedron>(geom));
  EXPECT_EQ(geom->getBoundingBox().max(), Vec3(2, 2, 2));
}
} // namespace
