// The geometry evaluator: which results reach the caches, answers from the caches, the
// dimension rules of combining children, and the visits of leaves, transforms, renders
// and CSG nodes, and the children a projection takes.
#include "GeometryEvaluator.h"

#include "CsgNode.h"
#include "EvaluatorTestNodes.h"
#include "GeometryCache.h"
#include "Messages.h"
#include "NefPolyhedronCache.h"
#include "NodeTree.h"
#include "ProjectionNode.h"
#include "RenderNode.h"
#include "TransformNode.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace evaltest;

namespace {

// Builds small node trees, evaluates them and checks what comes back: the geometry, the printed
// messages, how often leaves were asked for geometry, and what the cache then holds. A test calls
// top(), hangs nodes below the group it returns, and runs evaluate(), which points the tree at
// that group and starts a new evaluator. The cache is a singleton that outlives a test, so leaves
// of different tests or loop passes need their own texts from unique(), or an old result could
// answer. cached() looks up ids in the tree, so it belongs after evaluate().
class GeometryEvaluatorTest : public ::testing::Test
{
protected:
  // A group node as the top of a tree, with the tree pointed at it.
  AbstractNode *top()
  {
    // The assignment destroys the previous top node, so a test that builds several trees must
    // finish its checks on one before it calls top() for the next.
    topNode = std::make_unique<AbstractNode>(calls.make("group"));
    return topNode.get();
  }
  std::shared_ptr<const Geometry> evaluate(bool allownef = true)
  {
    // Set on each call because top() may have replaced the node since the last one; ids are looked
    // up through this tree.
    tree.setRoot(topNode.get());
    // A new evaluator for each call carries no state over, so a repeated answer can only come from
    // the caches.
    GeometryEvaluator evaluator(tree);
    return evaluator.evaluate(*topNode, allownef);
  }
  // Tells stored from not stored, not full from empty: an entry that holds a null geometry counts
  // as contained.
  bool cached(const AbstractNode &node) { return GeometryCache::instance()->contains(tree.getIdString(node)); }
  // A parameter text no other test uses, so that ids do not meet across tests.
  std::string unique(const std::string &what)
  {
    // The prefix is the same throughout one test, so a loop over cases has to vary the text it
    // passes in, by a case name or a counter.
    return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + what;
  }

  // Members are destroyed in reverse order, so the top node goes first, then the tree, and last
  // the calls from which the nodes were made.
  Calls calls;
  NodeTree tree;
  std::unique_ptr<AbstractNode> topNode;
};

TEST_F(GeometryEvaluatorTest, GatheredChildrenAndTheTopResultAreStored)
{
  AbstractNode *group = top();
  auto *inner = add<AbstractNode>(group, calls.make("group"));
  auto *a = add<GeometryLeaf>(inner, calls.make("leaf"), unique("a"), rect(0, 0, 1, 1));
  auto *b = add<GeometryLeaf>(inner, calls.make("leaf"), unique("b"), rect(2, 0, 3, 1));
  // Must exist before evaluate() runs, since it gathers the messages printed while it lives. Tests
  // that name it quiet do not look at them.
  CollectedMessages quiet;
  ASSERT_TRUE(evaluate());
  EXPECT_TRUE(cached(*a));
  EXPECT_TRUE(cached(*b));
  EXPECT_TRUE(cached(*inner));
  EXPECT_TRUE(cached(*group));
}

TEST_F(GeometryEvaluatorTest, ChildrenOfARemovedTransformAreNotStored)
{
  AbstractNode *group = top();
  auto *transform = add<TransformNode>(group, calls.make("multmatrix"));
  // One bad entry, here the x translation, is enough to have the whole object removed.
  transform->matrix.matrix()(0, 3) = NAN;
  auto *leaf = add<GeometryLeaf>(transform, calls.make("leaf"), unique("a"), rect(0, 0, 1, 1));
  // Gives the group one child with geometry. Without it the group would gather nothing, and the
  // transform's empty result would not be stored either, as the next test shows.
  auto *sibling = add<GeometryLeaf>(group, calls.make("leaf"), unique("b"), rect(5, 5, 6, 6));
  CollectedMessages messages;
  EXPECT_TRUE(evaluate());
  // The leaf was visited and made its geometry before the transform dropped it, so its absence
  // from the cache is not due to a skipped visit.
  EXPECT_EQ(leaf->requests, 1);
  EXPECT_FALSE(cached(*leaf));
  // The transform itself is gathered by the group, with its empty result.
  EXPECT_TRUE(cached(*sibling));
  EXPECT_TRUE(cached(*transform));
  // Together with the check before it: the entry exists and its value is null, so the removal
  // itself is remembered.
  EXPECT_EQ(GeometryCache::instance()->get(tree.getIdString(*transform)), nullptr);
  EXPECT_EQ(messages.lines,
            Lines{"Warning: Transformation matrix contains Not-a-Number and/or Infinity - removing object."});
}

TEST_F(GeometryEvaluatorTest, WithoutAnyGeometryTheChildrenAreNotGatheredNorStored)
{
  AbstractNode *group = top();
  auto *transform = add<TransformNode>(group, calls.make("multmatrix"));
  transform->matrix.matrix()(0, 3) = NAN;
  add<GeometryLeaf>(transform, calls.make("leaf"), unique("a"), rect(0, 0, 1, 1));
  CollectedMessages quiet;
  // The removed transform is the group's only child, so no child has geometry and the group has
  // nothing to combine.
  EXPECT_EQ(evaluate(), nullptr);
  EXPECT_FALSE(cached(*transform));
  // The top result is stored all the same.
  EXPECT_TRUE(cached(*group));
}

TEST_F(GeometryEvaluatorTest, InfiniteEntriesRemoveTheObjectToo)
{
  AbstractNode *group = top();
  auto *transform = add<TransformNode>(group, calls.make("multmatrix"));
  // An infinite y scale, where the tests above use NaN in the translation; both are caught by the
  // same removal.
  transform->matrix.matrix()(1, 1) = INFINITY;
  add<GeometryLeaf>(transform, calls.make("leaf"), unique("a"), rect(0, 0, 1, 1));
  CollectedMessages messages;
  EXPECT_EQ(evaluate(), nullptr);
  EXPECT_EQ(messages.lines.size(), 1u);
}

TEST_F(GeometryEvaluatorTest, BackgroundChildrenAreLeftOutAndNotStored)
{
  AbstractNode *group = top();
  auto *kept = add<GeometryLeaf>(group, calls.make("leaf"), unique("kept"), rect(0, 0, 1, 1));
  // A 2 by 2 square away from the kept one: if it were counted, the area would be 1 + 4 = 5
  // instead of 1.
  auto *hidden = add<GeometryLeaf>(group, calls.make("leaf", "%"), unique("hidden"), rect(5, 5, 7, 7));
  CollectedMessages messages;
  auto geom = std::dynamic_pointer_cast<const Polygon2d>(evaluate());
  ASSERT_TRUE(geom);
  EXPECT_DOUBLE_EQ(filledArea(*geom), 1);
  EXPECT_TRUE(cached(*kept));
  EXPECT_FALSE(cached(*hidden));
  EXPECT_TRUE(messages.lines.empty());
}

// A background child of a projection is no part of its shadow or of its cut: beside a
// unit cube, one background box far off and one covering the cube leave the unit square;
// background children alone leave nothing.
TEST_F(GeometryEvaluatorTest, BackgroundChildrenOfAProjectionContributeNothing)
{
  for (const bool cut : {false, true}) {
    SCOPED_TRACE(cut ? "cut" : "shadow");
    // Keeps the leaves of the two passes apart in the cache, so the cut pass makes its own boxes
    // rather than finding those of the shadow pass.
    const std::string mode = cut ? "cut-" : "shadow-";
    {
      AbstractNode *group = top();
      auto *projection = add<ProjectionNode>(group, calls.make("projection"));
      projection->cut = cut;
      // The boxes reach from z = -1 to 1, so the plane z = 0 runs through their middle and not
      // along a face. Shadow and cut then give the same unit square, and one set of expectations
      // serves both modes.
      add<GeometryLeaf>(projection, calls.make("leaf"), unique(mode + "kept"), box(0, 0, -1, 1, 1, 1));
      add<GeometryLeaf>(projection, calls.make("leaf", "%"), unique(mode + "far"), box(5, 5, -1, 7, 7, 1));
      // The two background boxes fail in different ways if they are used: the far one would add 4
      // to the area and stretch the bounds to 7, while the covering one would swallow the unit
      // square and give 9.
      add<GeometryLeaf>(projection, calls.make("leaf", "%"), unique(mode + "covering"), box(-1, -1, -1, 2, 2, 1));
      CollectedMessages messages;
      const auto geom = std::dynamic_pointer_cast<const Polygon2d>(evaluate());
      ASSERT_TRUE(geom);
      EXPECT_DOUBLE_EQ(filledArea(*geom), 1);
      const BoundingBox bounds = geom->getBoundingBox();
      EXPECT_EQ(bounds.min(), Vec3(0, 0, 0));
      EXPECT_EQ(bounds.max(), Vec3(1, 1, 0));
      EXPECT_TRUE(messages.lines.empty());
    }
    {
      AbstractNode *group = top();
      auto *projection = add<ProjectionNode>(group, calls.make("projection"));
      projection->cut = cut;
      add<GeometryLeaf>(projection, calls.make("leaf", "%"), unique(mode + "alone"), box(0, 0, -1, 1, 1, 1));
      CollectedMessages messages;
      const auto geom = evaluate();
      // The result is a null pointer, not a polygon without outlines.
      EXPECT_EQ(geom, nullptr);
      EXPECT_TRUE(messages.lines.empty());
    }
  }
}

TEST_F(GeometryEvaluatorTest, ASecondEvaluationIsAnsweredFromTheCache)
{
  AbstractNode *group = top();
  auto *leaf = add<GeometryLeaf>(group, calls.make("leaf"), unique("a"), rect(0, 0, 1, 1));
  CollectedMessages quiet;
  const auto first = evaluate();
  ASSERT_TRUE(first);
  const auto second = evaluate();
  // Compares pointers: the second call returns the very object of the first, not an equal one.
  EXPECT_EQ(second, first);
  // Still 1 after two evaluations, so the second did not visit the leaf again. This has to be read
  // before top() replaces the tree.
  EXPECT_EQ(leaf->requests, 1);

  // A subtree met again in another tree is pruned at its cached id.
  AbstractNode *other = top();
  // The additional empty group makes this tree differ from the first one. Otherwise the stored top
  // result could answer at once and the leaf's own entry would not be put to the test.
  add<AbstractNode>(other, calls.make("group"));
  auto *again = add<GeometryLeaf>(other, calls.make("leaf"), unique("a"), rect(0, 0, 1, 1));
  ASSERT_TRUE(evaluate());
  // This is a new node with a count of its own, so 0 means that its geometry came from the entry
  // stored for the first leaf, which has the same text.
  EXPECT_EQ(again->requests, 0);
}

TEST_F(GeometryEvaluatorTest, AGroupOfOne3DChildPassesTheObjectThrough)
{
  AbstractNode *group = top();
  add<GeometryLeaf>(group, calls.make("leaf"), unique("a"), box(0, 0, 0, 1, 1, 1));
  CollectedMessages quiet;
  const auto geom = evaluate();
  ASSERT_TRUE(geom);
  // The leaf's own object, as the cache holds it.
  auto *leafNode = topNode->children[0];
  // Pointer equality again: a lone 3D child is handed up without a copy, so the result is shared
  // with the cache and must not be changed in place.
  EXPECT_EQ(geom, GeometryCache::instance()->get(tree.getIdString(*leafNode)));
}

TEST_F(GeometryEvaluatorTest, AGroupOfOne2DChildYieldsACopy)
{
  AbstractNode *group = top();
  auto *leaf = add<GeometryLeaf>(group, calls.make("leaf"), unique("a"), rect(0, 0, 2, 1));
  CollectedMessages quiet;
  const auto geom = evaluate();
  ASSERT_TRUE(geom);
  const auto child = GeometryCache::instance()->get(tree.getIdString(*leaf));
  // Unlike a lone 3D child, a lone 2D child comes back as another object; the check below shows
  // that the copy has the same vertices in the same order.
  EXPECT_NE(geom, child);
  EXPECT_EQ(std::dynamic_pointer_cast<const Polygon2d>(geom)->outlines()[0].vertices,
            std::dynamic_pointer_cast<const Polygon2d>(child)->outlines()[0].vertices);
}

// A 3D child beside a 2D one warns of the mixing and the first dimension is kept: a
// background child still counts for the mixing test, though not as an operand, and an
// empty 3D child is skipped with the warning.
TEST_F(GeometryEvaluatorTest, MixingDimensionsWarnsAndKeepsTheFirst)
{
  const Lines mixing{"WARNING: Mixing 2D and 3D objects is not supported."};
  // The second line appears only when the 3D child is really taken as an operand. A background
  // cube therefore gives just the first, while an empty mesh gives both.
  const Lines ignoring{"WARNING: Mixing 2D and 3D objects is not supported.",
                       "WARNING: Ignoring 3D child object for 2D operation"};
  struct Case
  {
    const char *what;
    // A maker rather than a finished object, so that the leaf can produce its geometry when it is
    // asked.
    std::function<Geometry *()> second;
    bool background;
    Lines messages;
  };
  const Case cases[] = {
      {"a cube", box(0, 0, 0, 1, 1, 1), false, ignoring},
      {"a background cube", box(0, 0, 0, 1, 1, 1), true, mixing},
      {"an empty mesh", emptyMesh(), false, ignoring},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    AbstractNode *group = top();
    // The square comes first in each case, so 2D is the dimension that is kept and the 3D child is
    // the one ignored.
    add<GeometryLeaf>(group, calls.make("leaf"), unique(std::string(c.what) + "-square"), rect(0, 0, 1, 1));
    add<GeometryLeaf>(group, calls.make("leaf", c.background ? "%" : ""), unique(c.what), c.second);
    CollectedMessages messages;
    const auto geom = evaluate();
    ASSERT_TRUE(geom);
    EXPECT_EQ(geom->getDimension(), 2u);
    EXPECT_EQ(messages.lines, c.messages);
  }
}

TEST_F(GeometryEvaluatorTest, TheFirstChildWithGeometryIsTheSubjectOfADifference)
{
  AbstractNode *group = top();
  auto *difference = add<CsgNode>(group, calls.make("difference"), CsgOperation::Difference);
  // A leaf without geometry in first place. If it were taken as the subject, there would be
  // nothing to cut from and the result would be empty.
  add<GeometryLeaf>(difference, calls.make("leaf"), unique("nothing"), nullptr);
  add<GeometryLeaf>(difference, calls.make("leaf"), unique("base"), rect(0, 0, 4, 4));
  add<GeometryLeaf>(difference, calls.make("leaf"), unique("cut"), rect(1, 1, 2, 2));
  CollectedMessages quiet;
  auto geom = std::dynamic_pointer_cast<const Polygon2d>(evaluate());
  ASSERT_TRUE(geom);
  // The 4 by 4 base less the unit square: 16 - 1 = 15.
  EXPECT_DOUBLE_EQ(filledArea(*geom), 15);
  // The outer outline comes first and the hole second, which is why the next check looks at index
  // 1.
  ASSERT_EQ(geom->outlines().size(), 2u);
  EXPECT_FALSE(geom->outlines()[1].positive);
}

TEST_F(GeometryEvaluatorTest, CsgNodesApplyTheirOperationIn2D)
{
  struct Case
  {
    CsgOperation op;
    double area; // < 0: no result
  };
  // Two 2 by 2 squares share the unit square from (1, 1) to (2, 2). The union counts it once, 4 +
  // 4 - 1 = 7, the intersection is that square alone, 1, and the difference keeps 4 - 1 = 3.
  const Case cases[] = {
      {CsgOperation::Union, 4 + 4 - 1},
      {CsgOperation::Intersection, 1},
      {CsgOperation::Difference, 3},
  };
  // Numbers the leaf texts, so that each case has leaves and cache entries of its own.
  int n = 0;
  for (const auto &c : cases) {
    AbstractNode *group = top();
    auto *csg = add<CsgNode>(group, calls.make("csg"), c.op);
    add<GeometryLeaf>(csg, calls.make("leaf"), unique("a" + std::to_string(n)), rect(0, 0, 2, 2));
    add<GeometryLeaf>(csg, calls.make("leaf"), unique("b" + std::to_string(n)), rect(1, 1, 3, 3));
    ++n;
    CollectedMessages quiet;
    auto geom = std::dynamic_pointer_cast<const Polygon2d>(evaluate());
    ASSERT_TRUE(geom) << static_cast<int>(c.op);
    EXPECT_DOUBLE_EQ(filledArea(*geom), c.area) << static_cast<int>(c.op);
  }
}

TEST_F(GeometryEvaluatorTest, ADifferenceThatRemovesEverythingYieldsNothing)
{
  AbstractNode *group = top();
  auto *difference = add<CsgNode>(group, calls.make("difference"), CsgOperation::Difference);
  add<GeometryLeaf>(difference, calls.make("leaf"), unique("a"), rect(0, 0, 1, 1));
  add<GeometryLeaf>(difference, calls.make("leaf"), unique("b"), rect(-1, -1, 2, 2));
  CollectedMessages quiet;
  // When the second square covers the first completely, the answer is null, not an empty polygon.
  // A 2D scale by zero behaves differently: it gives a polygon without outlines.
  EXPECT_EQ(evaluate(), nullptr);
}

TEST_F(GeometryEvaluatorTest, AnUnknownOperationIn2DPrintsItsNumber)
{
  AbstractNode *group = top();
  // A value outside the operations used elsewhere here. It has no name to print, so the message
  // must show the number itself.
  auto *csg = add<CsgNode>(group, calls.make("csg"), static_cast<CsgOperation>(7));
  add<GeometryLeaf>(csg, calls.make("leaf"), unique("a"), rect(0, 0, 1, 1));
  add<GeometryLeaf>(csg, calls.make("leaf"), unique("b"), rect(2, 0, 3, 1));
  CollectedMessages messages;
  EXPECT_EQ(evaluate(), nullptr);
  EXPECT_EQ(messages.lines, Lines{"Error: Unknown boolean operation 7"});
}

TEST_F(GeometryEvaluatorTest, UnsanitizedLeafOutlinesAreSanitized)
{
  AbstractNode *group = top();
  // The polygon is built by hand and not marked as sanitized, so the evaluator has to do that work
  // before it passes the outlines on.
  add<GeometryLeaf>(group, calls.make("leaf"), unique("a"), [] {
    auto *p = new Polygon2d();
    // Clockwise, and an inner outline that even-odd turns into a hole.
    PolygonOutline outer;
    outer.vertices = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    p->addOutline(outer);
    p->addOutline(rectangle(4, 4, 6, 6));
    return p;
  });
  CollectedMessages quiet;
  auto geom = std::dynamic_pointer_cast<const Polygon2d>(evaluate());
  ASSERT_TRUE(geom);
  EXPECT_TRUE(geom->isSanitized());
  // The 10 by 10 outer square less the 2 by 2 inner one: 100 - 4 = 96. If the inner outline were
  // filled and not a hole, the area would not drop below 100.
  EXPECT_DOUBLE_EQ(filledArea(*geom), 96);
}

TEST_F(GeometryEvaluatorTest, Transforms2DUseThePlanarPartOfTheMatrix)
{
  AbstractNode *group = top();
  auto *transform = add<TransformNode>(group, calls.make("multmatrix"));
  // Scale x by 2, move by (10, 20, 30); the z row and column must not matter.
  transform->matrix.matrix() << 2, 0, 7, 10, 0, 1, 7, 20, 7, 7, 7, 30, 0, 0, 0, 1;
  add<GeometryLeaf>(transform, calls.make("leaf"), unique("a"), rect(0, 0, 1, 1));
  CollectedMessages quiet;
  auto geom = std::dynamic_pointer_cast<const Polygon2d>(evaluate());
  ASSERT_TRUE(geom);
  const BoundingBox bounds = geom->getBoundingBox();
  // The planar part maps x to 2x + 10 and y to y + 20, so the unit square reaches from (10, 20) to
  // (12, 21). Neither the sevens nor the 30 in the z row show up in the bounds.
  EXPECT_EQ(bounds.min(), Vec3(10, 20, 0));
  EXPECT_EQ(bounds.max(), Vec3(12, 21, 0));
  // The cached child is not changed by its parent's transform.
  const auto child = std::dynamic_pointer_cast<const Polygon2d>(
      GeometryCache::instance()->get(tree.getIdString(*transform->children[0])));
  // The cached object may serve other trees too, so the transform has to work on a copy; an upper
  // corner of (12, 21) here would mean the shared one was moved.
  EXPECT_EQ(child->getBoundingBox().max(), Vec3(1, 1, 0));
}

TEST_F(GeometryEvaluatorTest, AScaleByZeroRemoves2DOutlines)
{
  AbstractNode *group = top();
  auto *transform = add<TransformNode>(group, calls.make("multmatrix"));
  // Flattens y, so the square would shrink to a line without area.
  transform->matrix.matrix()(1, 1) = 0;
  add<GeometryLeaf>(transform, calls.make("leaf"), unique("a"), rect(0, 0, 1, 1));
  CollectedMessages messages;
  auto geom = std::dynamic_pointer_cast<const Polygon2d>(evaluate());
  ASSERT_TRUE(geom);
  // There is a result, but it has no outlines. This differs from a matrix with NaN or infinity,
  // where the transform's result is null.
  EXPECT_TRUE(geom->outlines().empty());
  EXPECT_EQ(messages.lines, Lines{"Warning: Scaling a 2D object with 0 - removing object"});
}

TEST_F(GeometryEvaluatorTest, Transforms3DMoveACopyOfTheMesh)
{
  AbstractNode *group = top();
  auto *transform = add<TransformNode>(group, calls.make("multmatrix"));
  transform->matrix.translation() = Vec3(0, 0, 5);
  add<GeometryLeaf>(transform, calls.make("leaf"), unique("a"), box(0, 0, 0, 1, 1, 1));
  CollectedMessages quiet;
  const auto geom = evaluate();
  ASSERT_TRUE(geom);
  // Only z moves, from 0 to 5. The group above passes a lone mesh on as it is, so this is the
  // transform's own result.
  EXPECT_EQ(geom->getBoundingBox().min(), Vec3(0, 0, 5));
  const auto child = GeometryCache::instance()->get(tree.getIdString(*transform->children[0]));
  EXPECT_EQ(child->getBoundingBox().min(), Vec3(0, 0, 0));
}

TEST_F(GeometryEvaluatorTest, RenderSetsItsConvexityOnACopyOfAMesh)
{
  AbstractNode *group = top();
  auto *render = add<RenderNode>(group, calls.make("render"));
  render->convexity = 5;
  auto *leaf = add<GeometryLeaf>(render, calls.make("leaf"), unique("a"), box(0, 0, 0, 1, 1, 1));
  CollectedMessages quiet;
  const auto geom = evaluate();
  ASSERT_TRUE(geom);
  EXPECT_EQ(geom->convexity, 5);
  // The leaf's mesh keeps its 1 although the result has 5, so the render node must not write to
  // the object it gets from its child.
  EXPECT_EQ(GeometryCache::instance()->get(tree.getIdString(*leaf))->convexity, 1);
}

TEST_F(GeometryEvaluatorTest, RenderPassesOutlinesOnUnchanged)
{
  AbstractNode *group = top();
  auto *render = add<RenderNode>(group, calls.make("render"));
  render->convexity = 5;
  add<GeometryLeaf>(render, calls.make("leaf"), unique("a"), rect(0, 0, 1, 1));
  CollectedMessages quiet;
  const auto geom = evaluate();
  ASSERT_TRUE(geom);
  // The render node asks for 5, but outlines keep their 1; its convexity is applied to meshes only
  // in the test before.
  EXPECT_EQ(geom->convexity, 1);
}

TEST_F(GeometryEvaluatorTest, ANodeWithoutAVisitAbortsAndYieldsNothing)
{
  AbstractNode *group = top();
  add<GeometryLeaf>(group, calls.make("leaf"), unique("a"), rect(0, 0, 1, 1));
  CollectedMessages quiet;
  tree.setRoot(topNode.get());
  // One evaluator made by hand for both trees, because evaluate() of the fixture would start a new
  // one and could not show a result left over from the first.
  GeometryEvaluator evaluator(tree);
  // Has to succeed, so that there is an earlier result that could wrongly come back after the
  // abort.
  ASSERT_TRUE(evaluator.evaluate(*topNode, true));
  // The same evaluator must not hand out the previous result after an abort.
  auto other = std::make_unique<AbstractNode>(calls.make("group"));
  // A node type the evaluator has no visit for, which makes it abort the traversal.
  add<UnknownPolyNode>(other.get(), calls.make("unknown"));
  tree.setRoot(other.get());
  EXPECT_EQ(evaluator.evaluate(*other, true), nullptr);
}

TEST_F(GeometryEvaluatorTest, NothingAtAllIsAnEmptyResultThatIsStillStored)
{
  AbstractNode *group = top();
  add<GeometryLeaf>(group, calls.make("leaf"), unique("nothing"), nullptr);
  CollectedMessages quiet;
  EXPECT_EQ(evaluate(), nullptr);
  // The null result gets an entry as well, so an empty tree can be recognised as already
  // evaluated.
  EXPECT_TRUE(cached(*group));
}
} // namespace
