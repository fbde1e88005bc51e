// Node numbering, names and texts, ownership, the root-tag search and progress marks.
#include "AbstractNode.h"
#include "Progress.h"
#include "TestNodes.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <tuple>

using namespace testnodes;

namespace {
// Made before any test runs, when the counter still stands where the process starts it.
const int indexOfFirstNodeEver = AbstractNode(nullptr).index();

// The index is captured during static initialization because tests in this file reset the counter;
// a node built here would get a number that depends on which tests ran before.
TEST(AbstractNodeIndex, UnsetCounterNumbersTheFirstNodeZero) { EXPECT_EQ(indexOfFirstNodeEver, 0); }

TEST(AbstractNodeIndex, NodesTakeTheCounterInConstructionOrder)
{
  // Setting the counter makes the expected numbers independent of earlier tests: the three nodes
  // take 1, 2 and 3, and the counter is left at 4, the next free number. Derived classes share the
  // one counter.
  AbstractNode::nextIndex = 1;
  AbstractNode first(nullptr);
  AbstractIntersectionNode second(nullptr);
  Leaf third(nullptr, "cube");
  EXPECT_EQ(first.index(), 1);
  EXPECT_EQ(second.index(), 2);
  EXPECT_EQ(third.index(), 3);
  EXPECT_EQ(AbstractNode::nextIndex, 4);
  // The progress mark is separate from the index: it stays 0 until progressBegin numbers the tree.
  EXPECT_EQ(third.progressMark(), 0);
}

// Overrides only the keyword: the text follows it.
class Renamed : public AbstractNode
{
public:
  Renamed() : AbstractNode(nullptr) {}
  std::string name() const override { return "frob"; }
};
class RenamedIntersection : public AbstractIntersectionNode
{
public:
  RenamedIntersection() : AbstractIntersectionNode(nullptr) {}
  std::string name() const override { return "meet"; }
};
// Leaves name() alone, so its text shows what a leaf inherits: "group".
class PlainLeaf : public LeafNode
{
public:
  PlainLeaf() : LeafNode(nullptr) {}
  Geometry *createGeometry() const override { return nullptr; }
};

TEST(AbstractNodeText, NamesAndTexts)
{
  const AbstractNode group(nullptr);
  const AbstractIntersectionNode intersection(nullptr);
  const AbstractPolyNode poly(nullptr);
  // A const object without an initializer needs a class with a user-provided default constructor,
  // which is why these small classes spell theirs out.
  const PlainLeaf leaf;
  const Renamed renamed;
  const RenamedIntersection renamedIntersection;
  const std::vector<std::tuple<const AbstractNode *, std::string, std::string>> cases = {
      {&group, "group", "group()"}, {&intersection, "intersection", "intersection()"},
      {&poly, "group", "group()"},  {&leaf, "group", "group()"},
      {&renamed, "frob", "frob()"}, {&renamedIntersection, "meet", "meet()"},
  };
  for (const auto &[node, name, text] : cases) {
    EXPECT_EQ(node->name(), name);
    EXPECT_EQ(node->toString(), text) << name;
    std::ostringstream out;
    // The trailing bar shows that the stream operator hands back the stream and adds nothing after
    // the text: for renamed the result is "frob()|".
    out << *node << "|";
    EXPECT_EQ(out.str(), text + "|");
  }
}

// Records its own destruction so the order of deletion can be checked.
std::vector<std::string> destroyed;
class Tracked : public AbstractNode
{
public:
  explicit Tracked(std::string label) : AbstractNode(nullptr), label(std::move(label)) {}
  // The body of a derived destructor runs before the base class part, so a node records its label
  // before its children record theirs. This is what makes the expected order parent first.
  ~Tracked() override { destroyed.push_back(label); }

private:
  std::string label;
};

TEST(AbstractNodeOwnership, DeletingTheTopFreesTheWholeTreeInOrder)
{
  // The record is a global, so labels left by an earlier run of this test have to go first.
  destroyed.clear();
  auto *top = new Tracked("top");
  auto *a = add<Tracked>(top, "a");
  // A null entry between two real children: deletion has to pass over it and still reach "b"
  // behind it.
  top->children.push_back(nullptr);
  add<Tracked>(a, "a1");
  add<Tracked>(top, "b");
  delete top;
  EXPECT_EQ(destroyed, (std::vector<std::string>{"top", "a", "a1", "b"}));
}

TEST(FindRootTaggedNode, NoTagYieldsNullAndTheNodeItselfIsNeverTested)
{
  Calls calls;
  // The only tag sits on the node the search starts from, so the result is null although a tagged
  // node exists in the tree.
  AbstractNode top(calls.make("group", "!"));
  auto *a = add<AbstractNode>(&top, calls.make("group"));
  add<Leaf>(a, calls.make("cube"), "cube");
  // This leaf has no instantiation, hence no tags to read; the search has to get past it without
  // following the null pointer.
  add<Leaf>(&top, nullptr, "sphere");
  EXPECT_EQ(findRootTaggedNode(top), nullptr);
  EXPECT_EQ(findRootTaggedNode(AbstractNode(nullptr)), nullptr);
}

TEST(FindRootTaggedNode, FirstTaggedNodeInPreOrderWins)
{
  Calls calls;
  // top { a { a1 { a11 } a2 } b }
  struct Case
  {
    const char *what;
    std::string tags; // modifiers of a, a1, a11, a2, b in this order
    int expected;     // position in that order, -1 for none
  };
  const std::vector<Case> cases = {
      {"only a grandchild", "-!---", 1},
      {"only a great-grandchild", "--!--", 2},
      {"a child and a later sibling", "!---!", 0},
      {"tagged inside tagged: the outer one", "!!!--", 0},
      {"deep in the first child before a later child", "--!-!", 2},
      {"a later sibling of the first subtree", "---!!", 3},
      {"only the last child", "----!", 4},
  };
  for (const Case &c : cases) {
    auto tag = [&](int i) { return c.tags[i] == '!' ? std::string("!") : std::string(); };
    AbstractNode top(calls.make("group"));
    // The nodes are added in pre-order, so the position of the first '!' in the tags is the
    // expected index. With "--!-!" that is 2, node a11, although b is tagged too and lies nearer
    // the top.
    std::vector<AbstractNode *> order;
    order.push_back(add<AbstractNode>(&top, calls.make("group", tag(0))));
    order.push_back(add<AbstractNode>(order[0], calls.make("group", tag(1))));
    order.push_back(add<Leaf>(order[1], calls.make("cube", tag(2)), "cube"));
    order.push_back(add<Leaf>(order[0], calls.make("sphere", tag(3)), "sphere"));
    order.push_back(add<Leaf>(&top, calls.make("cylinder", tag(4)), "cylinder"));
    EXPECT_EQ(findRootTaggedNode(top), c.expected < 0 ? nullptr : order[c.expected]) << c.what;
  }
}

// Keeps the arguments of one callback call, so that a test can check them after the progress run
// has ended.
struct Report
{
  const AbstractNode *node;
  void *userData;
  int mark;
};
std::vector<Report> reports;
void collectProgress(const AbstractNode *node, void *userData, int mark) { reports.push_back({node, userData, mark}); }

TEST(Progress, MarksAreGivenInPostOrderFromOne)
{
  AbstractNode root(nullptr);
  auto *first = add<Leaf>(&root, nullptr, "cube");
  auto *second = add<Leaf>(&root, nullptr, "sphere");
  // Numbering does not depend on a callback: with a null one the marks are still given. The root
  // comes last, so its mark equals the number of nodes, here 3.
  progressBegin(&root, nullptr, nullptr);
  EXPECT_EQ(first->progressMark(), 1);
  EXPECT_EQ(second->progressMark(), 2);
  EXPECT_EQ(root.progressMark(), 3);
  progressEnd();

  // root { a { b c } d }: b c a d root; a second numbering starts again from 1.
  AbstractNode deep(nullptr);
  auto *a = add<AbstractNode>(&deep, nullptr);
  auto *b = add<Leaf>(a, nullptr, "b");
  auto *c = add<Leaf>(a, nullptr, "c");
  auto *d = add<Leaf>(&deep, nullptr, "d");
  progressBegin(&deep, nullptr, nullptr);
  EXPECT_EQ(std::vector<int>(
                {b->progressMark(), c->progressMark(), a->progressMark(), d->progressMark(), deep.progressMark()}),
            std::vector<int>({1, 2, 3, 4, 5}));
  progressEnd();
}

TEST(Progress, StepsReachTheCallbackOnlyWhileInstalled)
{
  reports.clear();
  AbstractNode root(nullptr);
  auto *leaf = add<Leaf>(&root, nullptr, "cube");
  int user = 0;

  // Before progressBegin a step has no callback to call, so the list stays empty.
  leaf->progressStep();
  EXPECT_TRUE(reports.empty());

  progressBegin(&root, collectProgress, &user);
  leaf->progressStep();
  root.progressStep();
  // The free function reports the mark it is given, 42, and not the root's own mark, 2, which the
  // member function reported just before.
  progressStep(&root, 42);
  progressEnd();
  // Both forms are tried again after progressEnd. If the callback were still installed, the count
  // below would be 5 instead of 3.
  leaf->progressStep();
  progressStep(&root, 7);

  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0].node, leaf);
  EXPECT_EQ(reports[0].mark, 1);
  EXPECT_EQ(reports[0].userData, &user);
  EXPECT_EQ(reports[1].node, &root);
  EXPECT_EQ(reports[1].mark, 2);
  EXPECT_EQ(reports[2].mark, 42);
}
} // namespace
