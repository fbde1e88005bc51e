// The CSG term evaluator and the compilation of a tree's products: node classes and
// their terms, transforms and colours at the leaves, highlight and background marks,
// pruning while children are combined, and the compilation's messages.
#include "CSGTermEvaluator.h"

#include "AbstractIntersectionNode.h"
#include "CSGCompilation.h"
#include "ColorNode.h"
#include "CsgNode.h"
#include "EvaluatorTestNodes.h"
#include "GeometryEvaluator.h"
#include "NodeTree.h"
#include "RenderNode.h"
#include "TransformNode.h"

#include <gtest/gtest.h>

using namespace evaltest;

namespace {

// Builds node trees by hand and checks the terms, marks and product lists made from them. A test
// calls top() first, hangs nodes below it with leaf() and add, then runs evaluate() or dump() for
// the evaluator alone, or compile() for the whole compilation. Node indices restart with each
// top(), and terms are labelled by node name and index, so the expected texts depend on the order
// in which nodes are created. The evaluator reports marked objects through the two lists of the
// fixture, while a compilation keeps its own.
class CSGTermEvaluatorTest : public ::testing::Test
{
protected:
  // The vector holds pointers, not the instantiations themselves, so the address returned here
  // stays valid when later calls make the vector grow.
  const ModuleInstantiation *call(const std::string &name, bool highlight = false, bool background = false)
  {
    calls.push_back(std::make_unique<ModuleInstantiation>(name));
    calls.back()->tagHighlight = highlight;
    calls.back()->tagBackground = background;
    return calls.back().get();
  }
  AbstractNode *top()
  {
    // Must come before the group is made, so that the group is node 1 and the next node created is
    // 2.
    AbstractNode::nextIndex = 1;
    topNode = std::make_unique<AbstractNode>(call("group"));
    return topNode.get();
  }
  // A leaf over a box; the parameter text keeps its id apart from other tests' leaves.
  GeometryLeaf *leaf(AbstractNode *parent, double x0, double x1, bool highlight = false, bool background = false)
  {
    // The counter is not reset by top(), so a second tree in the same test gets new texts too,
    // such as a name ending in -3 after two earlier leaves.
    const std::string params =
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + std::to_string(++leaves);
    return add<GeometryLeaf>(parent, call("leaf", highlight, background), params, box(x0, 0, 0, x1, 1, 1));
  }
  // Uses new evaluators on each call, so a test may add nodes and evaluate again. The two lists
  // are not cleared here; the tests that read them evaluate just once.
  std::shared_ptr<CSGTerm> evaluate(bool withGeometry = true)
  {
    tree.setRoot(topNode.get());
    GeometryEvaluator geometry(tree);
    CSGTermEvaluator evaluator(tree, withGeometry ? &geometry : nullptr);
    return evaluator.evaluate(*topNode, highlights, background);
  }
  std::string dump(bool withGeometry = true)
  {
    const auto term = evaluate(withGeometry);
    return term ? term->dump() : "null";
  }
  // Passes on the result of compileProducts, which is true even when the model normalises to
  // nothing; false is what a tree without a root term gives.
  bool compile(CSGCompilation &compilation)
  {
    tree.setRoot(topNode.get());
    return compilation.compileProducts(tree);
  }

  // Declared before topNode and therefore destroyed after it, so the instantiations outlive the
  // node that was built from them.
  std::vector<std::unique_ptr<ModuleInstantiation>> calls;
  int leaves = 0;
  NodeTree tree;
  std::unique_ptr<AbstractNode> topNode;
  std::vector<std::shared_ptr<CSGTerm>> highlights, background;
};

TEST_F(CSGTermEvaluatorTest, OperationNodesCombineTheirChildrenInOrder)
{
  AbstractNode *group = top();                                                        // 1
  auto *diff = add<CsgNode>(group, call("difference"), CsgOperation::Difference);     // 2
  auto *uni = add<CsgNode>(diff, call("union"), CsgOperation::Union);                 // 3
  // The boxes of each pair overlap, here x 0 to 2 and 1 to 3, so that nothing is pruned and the
  // text shows the plain order of the children.
  leaf(uni, 0, 2);                                                                    // 4
  leaf(uni, 1, 3);                                                                    // 5
  auto *inter = add<CsgNode>(diff, call("intersection"), CsgOperation::Intersection); // 6
  leaf(inter, 0, 2);                                                                  // 7
  leaf(inter, 1, 3);                                                                  // 8
  auto *forNode = add<AbstractIntersectionNode>(group, call("intersection_for"));     // 9
  leaf(forNode, 10, 12);                                                              // 10
  leaf(forNode, 11, 13);                                                              // 11
  EXPECT_EQ(dump(), "(((leaf4 + leaf5) - (leaf7 * leaf8)) + (leaf10 * leaf11))");
  EXPECT_TRUE(highlights.empty());
  EXPECT_TRUE(background.empty());
}

TEST_F(CSGTermEvaluatorTest, WithoutGeometryEvaluatorNothingIsMade)
{
  AbstractNode *group = top();
  auto *diff = add<CsgNode>(group, call("difference"), CsgOperation::Difference);
  leaf(diff, 0, 10);
  leaf(diff, 2, 4);
  // Without geometry the leaves give no terms, so the difference and the group above it have
  // nothing to combine.
  EXPECT_EQ(dump(false), "null");
}

TEST_F(CSGTermEvaluatorTest, TransformsAndColoursReachTheLeaves)
{
  AbstractNode *group = top();
  auto *move = add<TransformNode>(group, call("multmatrix"));
  move->matrix.translate(Vec3(5, 0, 0));
  auto *scale = add<TransformNode>(move, call("multmatrix"));
  scale->matrix.scale(Vec3(2, 2, 2));
  auto *red = add<ColorNode>(scale, call("color"));
  red->color = Rgba(1, 0, 0, 1);
  auto *blue = add<ColorNode>(red, call("color"));
  blue->color = Rgba(0, 0, 1, 1);
  leaf(blue, 0, 1);
  const auto term = evaluate();
  ASSERT_TRUE(term);
  EXPECT_EQ(term->type, CSGTerm::Primitive);
  // The translation applies after the scale, and the outer colour wins.
  EXPECT_EQ(term->bbox.min(), Vec3(5, 0, 0));
  // On x the leaf's 0 to 1 is doubled to 0 to 2 and then moved to 5 to 7; on y and z it is only
  // doubled.
  EXPECT_EQ(term->bbox.max(), Vec3(7, 2, 2));
  EXPECT_EQ(term->color, Rgba(1, 0, 0, 1));
  EXPECT_TRUE(term->matrix.isApprox(move->matrix * scale->matrix));
  // A leaf outside every colour has none.
  leaf(group, 20, 21);
  // The group now has two children, so the root term is a union with the new leaf on its right.
  // The boxes lie apart, which does not prune a union.
  const auto both = evaluate();
  ASSERT_TRUE(both && both->right);
  EXPECT_EQ(both->right->color, Rgba(-1, -1, -1, -1));
}

TEST_F(CSGTermEvaluatorTest, HighlightedObjectsStayAndAreListed)
{
  AbstractNode *group = top();
  auto *diff = add<CsgNode>(group, call("difference", true), CsgOperation::Difference); // 2, highlighted
  leaf(diff, 0, 10);                                                                    // 3
  leaf(diff, 2, 4, true);                                                               // 4, highlighted
  const auto term = evaluate();
  ASSERT_TRUE(term);
  EXPECT_EQ(term->dump(), "(leaf3 - leaf4)");
  // combine leaves the flag of a new term at None, so this mark comes from the evaluator, after
  // the children were combined.
  EXPECT_EQ(term->flag, CSGTerm::Highlight);
  ASSERT_EQ(highlights.size(), 2u);
  // In the order the nodes finished.
  EXPECT_EQ(highlights[0]->dump(), "leaf4");
  EXPECT_EQ(highlights[0]->flag, CSGTerm::Highlight);
  // The group has a single child and passes its term on as it is, so the root is the very object
  // that was listed, not a copy.
  EXPECT_EQ(highlights[1], term);
}

TEST_F(CSGTermEvaluatorTest, BackgroundObjectsAreTakenOut)
{
  AbstractNode *group = top();
  leaf(group, 0, 1);              // 2
  leaf(group, 3, 4, false, true); // 3, background
  // Carries both marks, so it is taken out of the model and must appear in both lists as the same
  // term.
  leaf(group, 6, 7, true, true);  // 4, both marks
  EXPECT_EQ(dump(), "leaf2");
  ASSERT_EQ(background.size(), 2u);
  EXPECT_EQ(background[0]->dump(), "leaf3");
  EXPECT_EQ(background[1]->dump(), "leaf4");
  ASSERT_EQ(highlights.size(), 1u);
  EXPECT_EQ(highlights[0], background[1]);
}

TEST_F(CSGTermEvaluatorTest, PrunedIntersectionStaysEmpty)
{
  // The first two are apart; the third overlaps both, but must not stand for the whole.
  AbstractNode *group = top();
  auto *inter = add<CsgNode>(group, call("intersection"), CsgOperation::Intersection);
  leaf(inter, 0, 1);
  leaf(inter, 5, 6);
  // Made without leaf(), which fixes y and z to 0 to 1; this box has to contain both others. Once
  // the first two have given null, the evaluator must tell that from having no operand yet, or
  // this leaf would become the result.
  add<GeometryLeaf>(inter, call("leaf"), "wide-" + std::to_string(++leaves), box(-10, -10, -10, 10, 10, 10));
  EXPECT_EQ(dump(), "null");

  // A child without a term (an empty group) is skipped, not taken as pruning.
  AbstractNode *second = top();
  auto *inter2 = add<CsgNode>(second, call("intersection"), CsgOperation::Intersection);
  add<AbstractNode>(inter2, call("group"));
  leaf(inter2, 0, 2);
  leaf(inter2, 1, 3);
  EXPECT_EQ(dump(), "(leaf4 * leaf5)");
}

TEST_F(CSGTermEvaluatorTest, LeavesWithoutGeometryGetATermWithoutGeometry)
{
  AbstractNode *group = top();
  auto *diff = add<CsgNode>(group, call("difference"), CsgOperation::Difference);  // 2
  leaf(diff, 0, 1);                                                                // 3
  // An empty std::function makes createGeometry return null, whereas the leaf below returns a mesh
  // without polygons. The two ways of having no geometry are both covered.
  add<GeometryLeaf>(diff, call("leaf"), "nothing", std::function<Geometry *()>()); // 4
  add<GeometryLeaf>(group, call("leaf"), "empty", emptyMesh());                    // 5
  const auto term = evaluate();
  // The difference ignores the empty subtrahend; the union keeps the empty leaf.
  ASSERT_TRUE(term);
  EXPECT_EQ(term->dump(), "(leaf3 + leaf5)");
  EXPECT_FALSE(term->right->geom);
}

TEST_F(CSGTermEvaluatorTest, NodesThatMakeTheirOwnGeometryAreOneLeaf)
{
  AbstractNode *group = top();
  auto *render = add<RenderNode>(group, call("render")); // 2
  leaf(render, 0, 1, true);                              // 3, highlighted
  leaf(render, 0.5, 2);                                  // 4
  const auto term = evaluate();
  ASSERT_TRUE(term);
  EXPECT_EQ(term->dump(), "render2");
  // The box reaches x = 2, the end of the second child, so the single leaf carries the geometry of
  // both children.
  EXPECT_EQ(term->bbox.max(), Vec3(2, 1, 1));
  // The children were visited: the highlighted one is listed with its own term.
  ASSERT_EQ(highlights.size(), 1u);
  EXPECT_EQ(highlights[0]->dump(), "leaf3");
}

TEST_F(CSGTermEvaluatorTest, CompilationFlattensTheNormalisedModel)
{
  AbstractNode *group = top();
  auto *diff = add<CsgNode>(group, call("difference"), CsgOperation::Difference);
  leaf(diff, 0, 10);
  leaf(diff, 2, 4, true);
  CollectedMessages messages;
  CSGCompilation compilation;
  ASSERT_TRUE(compile(compilation));
  ASSERT_TRUE(compilation.rootProducts);
  // In the list text + marks the object a product starts with, - a subtracted one and * an
  // intersected one.
  EXPECT_EQ(compilation.rootProducts->dump(false), "+leaf3 -leaf4\n");
  // The mark on the subtrahend must survive normalisation into the product list.
  EXPECT_EQ(compilation.rootProducts->products[1].flag, CSGTerm::Highlight);
  EXPECT_EQ(compilation.rootNormTerm->dump(), "(leaf3 - leaf4)");
  ASSERT_TRUE(compilation.highlightProducts);
  // In its own list the highlighted object stands alone and positive, although the model subtracts
  // it.
  EXPECT_EQ(compilation.highlightProducts->dump(false), "+leaf4\n");
  EXPECT_EQ(compilation.highlightProducts->products[0].flag, CSGTerm::Highlight);
  EXPECT_FALSE(compilation.backgroundProducts);
  EXPECT_EQ(messages.lines, (Lines{"Compiling design (CSG Products normalization)...",
                                   "Normalized CSG tree has 2 elements", "Compiling highlights (1 CSG Trees)..."}));
}

TEST_F(CSGTermEvaluatorTest, CompilationOfBackgroundAndOfNothing)
{
  AbstractNode *group = top();
  leaf(group, 0, 1, false, true);
  CollectedMessages messages;
  CSGCompilation alone;
  // The only object is background, so no root term is left and compilation fails, but the
  // background term is still collected, as checked below.
  EXPECT_FALSE(compile(alone));
  EXPECT_EQ(messages.lines, Lines{"Error: CSG generation failed! (no top level object found)"});
  EXPECT_FALSE(alone.rootProducts);
  ASSERT_EQ(alone.backgroundTerms.size(), 1u);

  // With a model beside it, the background gets its own list.
  leaf(group, 5, 6);
  // The same collector goes on listening, so the error of the first run has to be cleared before
  // the second.
  messages.lines.clear();
  CSGCompilation withModel;
  ASSERT_TRUE(compile(withModel));
  ASSERT_TRUE(withModel.backgroundProducts);
  EXPECT_EQ(withModel.backgroundProducts->dump(false), "+leaf2\n");
  EXPECT_EQ(messages.lines, (Lines{"Compiling design (CSG Products normalization)...",
                                   "Normalized CSG tree has 1 elements", "Compiling background (1 CSG Trees)..."}));
}

TEST_F(CSGTermEvaluatorTest, CompilationThatNormalisesToNothing)
{
  // The middle object lies between the two others: the union's box meets it, each of
  // its products does not.
  AbstractNode *group = top();
  // The union's box spans x 0 to 5 and meets 2 to 3, so the tree passes the evaluator's pruning.
  // Distributed, it gives 2 to 3 with 0 to 1 and 2 to 3 with 4 to 5, both apart, and both products
  // vanish.
  auto *inter = add<CsgNode>(group, call("intersection"), CsgOperation::Intersection);
  leaf(inter, 2, 3);
  auto *uni = add<CsgNode>(inter, call("union"), CsgOperation::Union);
  leaf(uni, 0, 1);
  leaf(uni, 4, 5);
  CollectedMessages messages;
  CSGCompilation compilation;
  // Still true: a root term existed, and an empty result after normalisation is only a warning.
  EXPECT_TRUE(compile(compilation));
  EXPECT_FALSE(compilation.rootProducts);
  EXPECT_FALSE(compilation.rootNormTerm);
  EXPECT_EQ(messages.lines, (Lines{"Compiling design (CSG Products normalization)...",
                                   "WARNING: CSG normalization resulted in an empty tree"}));
}

TEST_F(CSGTermEvaluatorTest, CompilationWithinTheTermLimit)
{
  AbstractNode *group = top();
  auto *diff = add<CsgNode>(group, call("difference"), CsgOperation::Difference);
  auto *inter = add<CsgNode>(diff, call("intersection"), CsgOperation::Intersection);
  leaf(inter, 0, 2);
  leaf(inter, 1, 3);
  // Overlaps the intersection's box, x 1 to 2, from 1.5 on, so the subtrahend is not pruned and
  // there is something to normalise.
  leaf(diff, 1.5, 4);
  CollectedMessages messages;
  CSGCompilation limited(1);
  EXPECT_TRUE(compile(limited));
  // An aborted normalisation leaves no partial list, and the warning about an empty tree follows
  // the one about the limit.
  EXPECT_FALSE(limited.rootProducts);
  EXPECT_EQ(messages.lines, (Lines{"Compiling design (CSG Products normalization)...",
                                   "WARNING: Normalized tree is growing past 1 elements. Aborting normalization.\n",
                                   "WARNING: CSG normalization resulted in an empty tree"}));

  messages.lines.clear();
  CSGCompilation enough;
  // The limit can also be set after construction, as long as it is before compiling. A limit of 2
  // is enough although the finished list has three objects, so it is not a cap on the objects
  // listed.
  enough.normalizeLimit = 2;
  EXPECT_TRUE(compile(enough));
  ASSERT_TRUE(enough.rootProducts);
  EXPECT_EQ(enough.rootProducts->dump(false), "+leaf4 *leaf5 -leaf6\n");
  // Just the heading and the element count: no warning, and no lines for highlights or background.
  EXPECT_EQ(messages.lines.size(), 2u);
}

} // namespace
