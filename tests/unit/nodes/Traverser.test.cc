// The depth-first walk: visit orders, prune and abort rules, and the state each visit
// is handed.
// The tables below are laid out by hand, row by row: no automatic layout.
// clang-format off
#include "Traverser.h"
#include "State.h"
#include "TestNodes.h"
#include "Visitor.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>

using namespace testnodes;

namespace {
// Walks one small fixed tree with a visitor that writes down each visit, then compares the record
// with tables written by hand. The fixture builds the tree anew for each test. A test first fills
// the recorder's maps, keyed by phase and node name, then runs the walk, because the visits look
// the maps up as they happen. The walk's return value is checked beside the record where an answer
// may cut it short. A record is taken after its own visit has changed the state, so it shows the
// matrix and colour that the visit leaves behind.
struct Seen
{
  std::string node;
  bool prefix;
  bool postfix;
  std::string parent;
  unsigned int numChildren;
  double shift;  // x translation of the state's matrix
  float red;     // red of the state's colour
};

// Records every visit; answers and state changes are set per "pre name" / "post name".
class Recorder : public Visitor
{
public:
  // The order inside is fixed: change the state, record it, then answer. Lookups use find, so a
  // visit without an entry changes nothing and answers Continue, and the maps don't grow during
  // the walk.
  VisitResult visit(State &state, const AbstractNode &node) override
  {
    const std::string phase = state.isPrefix() ? "pre " : "post ";
    const std::string key = phase + node.name();
    auto shift = shifts.find(key);
    // Multiplied on the right, the translation adds to what the node inherited: 5 from a and then
    // 2 at a1 give 7.
    if (shift != shifts.end()) state.setMatrix(state.matrix() * Transform3(Eigen::Translation3d(shift->second, 0, 0)));
    auto colour = colours.find(key);
    if (colour != colours.end()) state.setColor(Rgba(colour->second, 0, 0, 1));
    // The root has no parent to name, so "-" stands in its place; no node of the tree has that
    // name.
    seen.push_back({node.name(), state.isPrefix(), state.isPostfix(), state.parent() ? state.parent()->name() : "-",
                    state.numChildren(), state.matrix().translation().x(), state.color()[0]});
    auto answer = answers.find(key);
    return answer == answers.end() ? VisitResult::Continue : answer->second;
  }

  // The label follows the prefix flag alone, so a visit with neither flag set would read as
  // "post". The test that compares the two flags covers that case.
  std::vector<std::string> phases() const
  {
    std::vector<std::string> out;
    for (const Seen &s : seen) out.push_back((s.prefix ? "pre " : "post ") + s.node);
    return out;
  }

  std::map<std::string, VisitResult> answers;
  std::map<std::string, double> shifts;
  std::map<std::string, float> colours;
  std::vector<Seen> seen;
};

// root { a { a1 a2 } b { b1 } c }
class TraverserTest : public ::testing::Test
{
protected:
  // Siblings are added in the order the expected tables list them. Names must stay unique, because
  // the recorder's maps and the shape table find a node by its name alone.
  TraverserTest() : root(nullptr, "root")
  {
    auto *a = add<Named>(&root, nullptr, "a");
    add<Leaf>(a, nullptr, "a1");
    add<Leaf>(a, nullptr, "a2");
    auto *b = add<Named>(&root, nullptr, "b");
    add<Leaf>(b, nullptr, "b1");
    add<Leaf>(&root, nullptr, "c");
  }
  Named root;
};

using Phases = std::vector<std::string>;

// Seven nodes with two visits each give 14 entries. A leaf's two visits are adjacent, while an
// inner node's enclose those of its children.
const Phases fullWalk = {"pre root", "pre a",  "pre a1", "post a1", "pre a2", "post a2", "post a",
                         "pre b",    "pre b1", "post b1", "post b", "pre c",  "post c",  "post root"};

// The orders with one phase are the full walk with the other phase's entries struck out; what
// remains keeps its sequence.
TEST_F(TraverserTest, Orders)
{
  const std::vector<std::pair<TraversalOrder, Phases>> cases = {
    {TraversalOrder::PreAndPostOrder, fullWalk},
    {TraversalOrder::PreOrder, {"pre root", "pre a", "pre a1", "pre a2", "pre b", "pre b1", "pre c"}},
    {TraversalOrder::PostOrder, {"post a1", "post a2", "post a", "post b1", "post b", "post c", "post root"}},
  };
  for (const auto &[order, expected] : cases) {
    Recorder recorder;
    EXPECT_EQ(Traverser(recorder, root, order).run(), VisitResult::Continue);
    EXPECT_EQ(recorder.phases(), expected) << static_cast<int>(order);
  }
}

// Each case gives one special answer at one visit, and the other visits answer Continue. Only
// Abort comes out of run; a Prune stays inside the walk, which still ends with Continue.
TEST_F(TraverserTest, PruneAndAbort)
{
  struct Case
  {
    const char *what;
    TraversalOrder order;
    // A key such as "post a1". It must name a visit that the case's order makes, or the answer is
    // never given and the case tests a plain walk.
    std::string visit;
    VisitResult answer;
    VisitResult result;
    Phases expected;
  };
  const std::vector<Case> cases = {
    {"abort at the root's prefix visit", TraversalOrder::PreAndPostOrder, "pre root", VisitResult::Abort,
     VisitResult::Abort, {"pre root"}},
    {"prune the root", TraversalOrder::PreAndPostOrder, "pre root", VisitResult::Prune, VisitResult::Continue,
     {"pre root", "post root"}},
    {"prune a node: its postfix visit stays", TraversalOrder::PreAndPostOrder, "pre a", VisitResult::Prune,
     VisitResult::Continue,
     {"pre root", "pre a", "post a", "pre b", "pre b1", "post b1", "post b", "pre c", "post c", "post root"}},
    {"abort in a child's prefix: no sibling, no ancestor's postfix", TraversalOrder::PreAndPostOrder, "pre a2",
     VisitResult::Abort, VisitResult::Abort, {"pre root", "pre a", "pre a1", "post a1", "pre a2"}},
    {"abort in a child's postfix", TraversalOrder::PreAndPostOrder, "post a1", VisitResult::Abort,
     VisitResult::Abort, {"pre root", "pre a", "pre a1", "post a1"}},
    {"abort in a subtree's postfix skips later siblings", TraversalOrder::PreAndPostOrder, "post a",
     VisitResult::Abort, VisitResult::Abort, {"pre root", "pre a", "pre a1", "post a1", "pre a2", "post a2", "post a"}},
    {"prune in a postfix visit counts as continue", TraversalOrder::PreAndPostOrder, "post a", VisitResult::Prune,
     VisitResult::Continue, fullWalk},
    {"abort at the root's postfix visit", TraversalOrder::PreAndPostOrder, "post root", VisitResult::Abort,
     VisitResult::Abort, fullWalk},
    {"prune with prefix visits only", TraversalOrder::PreOrder, "pre a", VisitResult::Prune, VisitResult::Continue,
     {"pre root", "pre a", "pre b", "pre b1", "pre c"}},
    {"abort with prefix visits only", TraversalOrder::PreOrder, "pre b", VisitResult::Abort, VisitResult::Abort,
     {"pre root", "pre a", "pre a1", "pre a2", "pre b"}},
    {"prune with postfix visits only is ignored", TraversalOrder::PostOrder, "post a1", VisitResult::Prune,
     VisitResult::Continue, {"post a1", "post a2", "post a", "post b1", "post b", "post c", "post root"}},
    {"abort with postfix visits only", TraversalOrder::PostOrder, "post a2", VisitResult::Abort, VisitResult::Abort,
     {"post a1", "post a2"}},
  };
  for (const Case &c : cases) {
    Recorder recorder;
    recorder.answers[c.visit] = c.answer;
    EXPECT_EQ(Traverser(recorder, root, c.order).run(), c.result) << c.what;
    EXPECT_EQ(recorder.phases(), c.expected) << c.what;
  }
}

TEST_F(TraverserTest, EachVisitSeesItsParentItsChildCountAndOnePhase)
{
  Recorder recorder;
  Traverser(recorder, root, TraversalOrder::PreAndPostOrder).run();
  const std::map<std::string, std::pair<std::string, unsigned int>> shape = {
    {"root", {"-", 3}}, {"a", {"root", 2}}, {"a1", {"a", 0}}, {"a2", {"a", 0}},
    {"b", {"root", 1}}, {"b1", {"b", 0}},   {"c", {"root", 0}},
  };
  // Checked first and fatal, because the loop below would pass without checking anything if no
  // visit had been recorded.
  ASSERT_EQ(recorder.seen.size(), fullWalk.size());
  for (const Seen &s : recorder.seen) {
    // Exactly one of the two flags must be set: both set or both clear fails here.
    EXPECT_NE(s.prefix, s.postfix) << s.node;
    EXPECT_EQ(s.parent, shape.at(s.node).first) << s.node;
    EXPECT_EQ(s.numChildren, shape.at(s.node).second) << s.node;
    // The state the traversal starts from: identity matrix, no colour.
    EXPECT_EQ(s.shift, 0.0);
    EXPECT_EQ(s.red, -1.0f);
  }
}

// Aborting at the first visit leaves just the root's prefix state to look at.
TEST_F(TraverserTest, RootStateHasNoParentIdentityAndNoColour)
{
  struct Probe : Visitor
  {
    VisitResult visit(State &state, const AbstractNode &) override
    {
      // The vector keeps a copy, so the state can still be examined after the run has ended.
      states.push_back(state);
      return VisitResult::Abort;
    }
    std::vector<State> states;
  } probe;
  Traverser(probe, root, TraversalOrder::PreAndPostOrder).run();
  ASSERT_EQ(probe.states.size(), 1u);
  const State &s = probe.states[0];
  EXPECT_EQ(s.parent(), nullptr);
  EXPECT_TRUE(s.isPrefix());
  EXPECT_FALSE(s.isPostfix());
  EXPECT_TRUE(s.matrix().matrix().isApprox(Eigen::Matrix4d::Identity()));
  // Minus one in all four components is how a state says that no colour was set.
  EXPECT_EQ(s.color(), Rgba(-1, -1, -1, -1));
}

// A change made in a prefix visit lasts until the node's own postfix visit and then ends: a's 5
// still shows at "post a", but "pre b" is back at 0. Likewise b's colour reaches b1 but not c, and
// the 9 set in c's postfix visit doesn't reach "post root".
TEST_F(TraverserTest, PrefixChangesReachTheSubtreeAndTheOwnPostfixOnly)
{
  Recorder recorder;
  recorder.shifts["pre a"] = 5;
  recorder.shifts["pre a1"] = 2; // a1 on top of a: 7, but not for its sibling a2
  recorder.colours["pre b"] = 0.5f;
  recorder.shifts["post c"] = 9; // too late for anyone but c's own record
  Traverser(recorder, root, TraversalOrder::PreAndPostOrder).run();
  std::vector<std::tuple<std::string, double, float>> got;
  // The tuples are compared exactly, which works because the shifts are small whole numbers and
  // 0.5 has an exact float value.
  for (const Seen &s : recorder.seen) got.emplace_back((s.prefix ? "pre " : "post ") + s.node, s.shift, s.red);
  const std::vector<std::tuple<std::string, double, float>> expected = {
    {"pre root", 0, -1}, {"pre a", 5, -1},   {"pre a1", 7, -1}, {"post a1", 7, -1}, {"pre a2", 5, -1},
    {"post a2", 5, -1},  {"post a", 5, -1},  {"pre b", 0, 0.5f}, {"pre b1", 0, 0.5f}, {"post b1", 0, 0.5f},
    {"post b", 0, 0.5f}, {"pre c", 0, -1},   {"post c", 9, -1}, {"post root", 0, -1},
  };
  EXPECT_EQ(got, expected);
}

// Calls walk directly with a state owned by the test, since run offers no view of the state it
// starts from.
TEST_F(TraverserTest, WalkLeavesTheStateHandedInUnchanged)
{
  Recorder recorder;
  // The shift at the root would show up in start if the walk worked on the caller's state instead
  // of on one of its own.
  recorder.shifts["pre root"] = 3;
  State start(nullptr);
  Traverser traverser(recorder, root, TraversalOrder::PreAndPostOrder);
  EXPECT_EQ(traverser.walk(root, start), VisitResult::Continue);
  EXPECT_EQ(recorder.seen.size(), fullWalk.size());
  EXPECT_FALSE(start.isPrefix());
  EXPECT_FALSE(start.isPostfix());
  // Still 0, although the root that was visited has three children.
  EXPECT_EQ(start.numChildren(), 0u);
  EXPECT_EQ(start.matrix().translation().x(), 0.0);
}
} // namespace
// clang-format on
