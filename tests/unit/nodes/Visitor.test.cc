// Double dispatch and the visits' defaults: every node reaches the most specific visit
// a visitor overrides along its chain of base classes.
#include "Visitor.h"
#include "State.h"
#include "TestNodes.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

using namespace testnodes;

// Stand-ins for the node classes of the geometry modules, with the bases those classes
// have. This test program links no library above the node tree, so the names are free
// here; it must never link one.
#define STAND_IN(NodeClass, BaseClass, keyword)                                                                        \
  class NodeClass : public BaseClass                                                                                   \
  {                                                                                                                    \
  public:                                                                                                              \
    explicit NodeClass(bool link = true) : BaseClass(nullptr)                                                          \
    {                                                                                                                  \
      if (link) NodeBaseLink<NodeClass, BaseClass>::install();                                                         \
    }                                                                                                                  \
    VisitResult accept(State &state, Visitor &visitor) const override { return visitor.visit(state, *this); }          \
    std::string name() const override { return keyword; }                                                              \
    STAND_IN_GEOMETRY_##BaseClass                                                                                      \
  };
#define STAND_IN_GEOMETRY_AbstractNode
#define STAND_IN_GEOMETRY_AbstractPolyNode
// STAND_IN pastes its base's name onto this prefix, so a base used there needs a define of its
// own, empty when it adds nothing. Dispatch never asks a leaf for geometry, so null will do.
#define STAND_IN_GEOMETRY_LeafNode                                                                                     \
  Geometry *createGeometry() const override { return nullptr; }

// The second argument decides which rows of the tests a class satisfies, since an unoverridden
// visit moves on to the base class. Accept is written out in each class because there *this has
// that class's own type, which selects the overload; an inherited accept would select the base's.
// The constructor installs the link to the base unless it is told not to, which the death test
// relies on.
STAND_IN(CgaladvNode, AbstractNode, "minkowski")
STAND_IN(CsgNode, AbstractNode, "union")
STAND_IN(LinearExtrudeNode, AbstractPolyNode, "linear_extrude")
STAND_IN(RotateExtrudeNode, AbstractPolyNode, "rotate_extrude")
STAND_IN(ImportNode, LeafNode, "import")
STAND_IN(PrimitiveNode, LeafNode, "cube")
STAND_IN(TextNode, AbstractPolyNode, "text")
STAND_IN(ProjectionNode, AbstractPolyNode, "projection")
STAND_IN(RenderNode, AbstractNode, "render")
STAND_IN(SurfaceNode, LeafNode, "surface")
STAND_IN(TransformNode, AbstractNode, "multmatrix")
STAND_IN(ColorNode, AbstractNode, "color")
STAND_IN(OffsetNode, AbstractPolyNode, "offset")

namespace {
// Overrides only the pure visit and the leaf visit.
class LeafOrNode : public Visitor
{
public:
  // Declaring visit here hides the other overloads by name in this class. That doesn't matter to
  // the tests, because accept calls through a Visitor reference, where they are still visible.
  VisitResult visit(State &, const AbstractNode &node) override { return record("node", node); }
  VisitResult visit(State &, const LeafNode &node) override { return record("leaf", node); }

  // Notes which overload ran and for which object, then returns the answer the test has set.
  VisitResult record(const char *overload, const AbstractNode &node)
  {
    reached = overload;
    received = &node;
    return answer;
  }
  std::string reached;
  const AbstractNode *received = nullptr;
  VisitResult answer = VisitResult::Continue;
};

// Overrides only the pure visit and the poly visit.
class PolyOrNode : public Visitor
{
public:
  VisitResult visit(State &, const AbstractNode &) override
  {
    reached = "node";
    return VisitResult::Continue;
  }
  // Leaves arrive here too, because this visitor has no leaf visit and the next base up from a
  // leaf is the poly node.
  VisitResult visit(State &, const AbstractPolyNode &) override
  {
    reached = "poly";
    return VisitResult::Continue;
  }
  std::string reached;
};

// One node with the label that each of the two visitors must end up with.
struct Dispatch
{
  std::unique_ptr<AbstractNode> node;
  std::string underLeafOrNode;
  std::string underPolyOrNode;
};

std::vector<Dispatch> everyClass()
{
  std::vector<Dispatch> all;
  // Takes ownership of the raw pointer. Rows are pushed one at a time because a Dispatch holds a
  // unique_ptr and can't be copied, as a braced list for the vector would require.
  auto put = [&](AbstractNode *node, const char *leafOrNode, const char *polyOrNode) {
    all.push_back({std::unique_ptr<AbstractNode>(node), leafOrNode, polyOrNode});
  };
  put(new AbstractNode(nullptr), "node", "node");
  put(new AbstractIntersectionNode(nullptr), "node", "node");
  put(new AbstractPolyNode(nullptr), "node", "poly");
  put(new Leaf(nullptr, "leaf"), "leaf", "poly");
  put(new CgaladvNode, "node", "node");
  put(new CsgNode, "node", "node");
  put(new LinearExtrudeNode, "node", "poly");
  put(new RotateExtrudeNode, "node", "poly");
  put(new ImportNode, "leaf", "poly");
  put(new PrimitiveNode, "leaf", "poly");
  put(new TextNode, "node", "poly");
  put(new ProjectionNode, "node", "poly");
  put(new RenderNode, "node", "node");
  put(new SurfaceNode, "leaf", "poly");
  put(new TransformNode, "node", "node");
  put(new ColorNode, "node", "node");
  put(new OffsetNode, "node", "poly");
  return all;
}

TEST(VisitorDefaults, EveryClassReachesTheNearestOverriddenVisit)
{
  for (const Dispatch &d : everyClass()) {
    State state(nullptr);
    // Created per node, so reached starts empty and a label left by the previous node can't pass
    // for this one.
    LeafOrNode leafOrNode;
    // The answer has to come back through the chain of defaults unchanged, so all three values are
    // tried; a default that dropped it and returned Continue would fail on Prune and Abort.
    for (VisitResult answer : {VisitResult::Continue, VisitResult::Prune, VisitResult::Abort}) {
      leafOrNode.answer = answer;
      EXPECT_EQ(d.node->accept(state, leafOrNode), answer) << d.node->name();
    }
    EXPECT_EQ(leafOrNode.reached, d.underLeafOrNode) << d.node->name();
    // The very object arrives, whatever conversions the defaults made on the way.
    EXPECT_EQ(leafOrNode.received, d.node.get()) << d.node->name();

    PolyOrNode polyOrNode;
    d.node->accept(state, polyOrNode);
    EXPECT_EQ(polyOrNode.reached, d.underPolyOrNode) << d.node->name();
  }
}

// Overrides every visit of the node tree's own classes.
class Exact : public Visitor
{
public:
  VisitResult visit(State &, const AbstractNode &) override { return note("AbstractNode"); }
  VisitResult visit(State &, const AbstractIntersectionNode &) override { return note("AbstractIntersectionNode"); }
  VisitResult visit(State &, const AbstractPolyNode &) override { return note("AbstractPolyNode"); }
  VisitResult visit(State &, const LeafNode &) override { return note("LeafNode"); }
  VisitResult note(const char *what)
  {
    reached = what;
    return VisitResult::Continue;
  }
  std::string reached;
};

TEST(VisitorDispatch, EachBaseClassAcceptsWithItsOwnVisit)
{
  const std::vector<std::pair<std::shared_ptr<AbstractNode>, std::string>> cases = {
      {std::make_shared<AbstractNode>(nullptr), "AbstractNode"},
      {std::make_shared<AbstractIntersectionNode>(nullptr), "AbstractIntersectionNode"},
      {std::make_shared<AbstractPolyNode>(nullptr), "AbstractPolyNode"},
      {std::make_shared<Leaf>(nullptr, "leaf"), "LeafNode"},
      {std::make_shared<PrimitiveNode>(), "LeafNode"},
      {std::make_shared<OffsetNode>(), "AbstractPolyNode"},
  };
  for (const auto &[node, expected] : cases) {
    Exact exact;
    State state(nullptr);
    node->accept(state, exact);
    EXPECT_EQ(exact.reached, expected);
  }
}

// The link is installed by a static call, so it belongs to the class and not to the node. The test
// therefore needs a process in which no ColorNode has been built with its link.
TEST(VisitorDefaultsDeathTest, AClassThatNeverLinkedItsBaseStopsWithItsName)
{
  // This style starts the test program again for the dying statement instead of continuing in a
  // forked copy, so links installed by other tests in this process are not inherited.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Passes only if the process dies and its error output contains the class name. LeafOrNode has
  // no visit for ColorNode, so the call must go through the default that needs the link.
  EXPECT_DEATH(
      {
        const ColorNode unlinked(false);
        LeafOrNode visitor;
        State state(nullptr);
        unlinked.accept(state, visitor);
      },
      "ColorNode");
}
} // namespace
