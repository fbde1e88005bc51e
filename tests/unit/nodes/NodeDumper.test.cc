// Node texts: indentation per depth, children in braces, modifier marks, the id
// prefix, and the cache the texts go to.
#include "NodeDumper.h"
#include "NodeCache.h"
#include "State.h"
#include "TestNodes.h"
#include "Traverser.h"

#include <gtest/gtest.h>

using namespace testnodes;

namespace {
// Runs a full dump below the given node and reads its text back from the cache. The traversal must
// visit before and after the children, since a node's text can be closed only once the texts of
// its children exist.
std::string dump(NodeCache &cache, const AbstractNode &root, bool idPrefix = false)
{
  NodeDumper dumper(cache, idPrefix);
  Traverser(dumper, root, TraversalOrder::PreAndPostOrder).run();
  return cache.get(root);
}

TEST(NodeDumper, NodesWithoutChildrenEndInASemicolon)
{
  Calls calls;
  NodeCache cache;
  Leaf leaf(calls.make("cube"), "cube", "size = [1, 1, 1], center = false");
  EXPECT_EQ(dump(cache, leaf), "cube(size = [1, 1, 1], center = false);");
  AbstractNode empty(calls.make("group"));
  EXPECT_EQ(dump(cache, empty), "group();");
  AbstractIntersectionNode intersection(calls.make("intersection_for"));
  // The text comes from the node and not from the name it was called by: intersection_for is
  // written as intersection().
  EXPECT_EQ(dump(cache, intersection), "intersection();");
}

// group { union { cube  %sphere } }
class DumperTree : public ::testing::Test
{
protected:
  // root is built from calls, so calls must stay declared before it; members are initialized in
  // the order of their declaration.
  DumperTree() : root(calls.make("group"))
  {
    unite = add<Named>(&root, calls.make("union"), "union");
    cube = add<Leaf>(unite, calls.make("cube"), "cube", "size = [1, 1, 1], center = false");
    sphere = add<Leaf>(unite, calls.make("sphere", "%"), "sphere", "$fn = 0, $fa = 12, $fs = 2, r = 1");
  }
  Calls calls;
  AbstractNode root;
  Named *unite;
  Leaf *cube;
  Leaf *sphere;
};

TEST_F(DumperTree, ChildrenInBracesOneTabPerDepthMarksBeforeTheTabs)
{
  NodeCache cache;
  EXPECT_EQ(dump(cache, root), "group() {\n"
                               "\tunion() {\n"
                               "\t\tcube(size = [1, 1, 1], center = false);\n"
                               "%\t\tsphere($fn = 0, $fa = 12, $fs = 2, r = 1);\n"
                               "\t}\n"
                               "}");
  // Every node's own text is kept, indented for its depth and without its own mark.
  EXPECT_EQ(cache.get(*unite), "\tunion() {\n"
                               "\t\tcube(size = [1, 1, 1], center = false);\n"
                               "%\t\tsphere($fn = 0, $fa = 12, $fs = 2, r = 1);\n"
                               "\t}");
  // The % of the sphere is missing here but present in the text of the union, so the mark is added
  // by the parent when it gathers its children.
  EXPECT_EQ(cache.get(*sphere), "\t\tsphere($fn = 0, $fa = 12, $fs = 2, r = 1);");
}

TEST_F(DumperTree, ASubtreeIsIndentedFromItsOwnTop)
{
  NodeCache cache;
  // Depth counts from the node where the traversal starts, so the same union has one tab less on
  // each line than in a dump from root. The root is not visited and gets no text.
  EXPECT_EQ(dump(cache, *unite), "union() {\n"
                                 "\tcube(size = [1, 1, 1], center = false);\n"
                                 "%\tsphere($fn = 0, $fa = 12, $fs = 2, r = 1);\n"
                                 "}");
  EXPECT_FALSE(cache.contains(root));
}

TEST_F(DumperTree, IdPrefixPutsTheIndexAfterTheIndentation)
{
  NodeCache cache;
  // The expected ids are read from the nodes and not written as numbers, because the index a node
  // gets depends on how many were made before it. On a marked line the order is mark, tabs, id,
  // text.
  const std::string n = [](const AbstractNode &node) { return "n" + std::to_string(node.index()) + ":"; }(root);
  EXPECT_EQ(dump(cache, root, true),
            n + "group() {\n" + "\tn" + std::to_string(unite->index()) + ":union() {\n" + "\t\tn" +
                std::to_string(cube->index()) + ":cube(size = [1, 1, 1], center = false);\n" + "%\t\tn" +
                std::to_string(sphere->index()) + ":sphere($fn = 0, $fa = 12, $fs = 2, r = 1);\n" + "\t}\n" + "}");
}

// Marks are written as % before #, whatever their order in the call, so "!#%" and "%#" both give
// "%#". The ! leaves no mark in the text.
TEST(NodeDumper, ModifierMarks)
{
  Calls calls;
  // The top's own marks are not written: it has no parent to write them.
  AbstractNode top(calls.make("group", "#%"));
  add<Leaf>(&top, calls.make("cube", "#"), "cube");
  add<Leaf>(&top, calls.make("sphere", "%#"), "sphere");
  add<Leaf>(&top, calls.make("cylinder", "!"), "cylinder");
  add<Leaf>(&top, calls.make("cylinder", "!#%"), "cylinder");
  auto *inner = add<AbstractNode>(&top, calls.make("group", "%"));
  add<Leaf>(inner, calls.make("square", "#"), "square");
  // A node without an instantiation has no modifiers to ask for and must still be written, simply
  // without marks.
  add<Leaf>(&top, nullptr, "circle");
  NodeCache cache;
  EXPECT_EQ(dump(cache, top), "group() {\n"
                              "#\tcube();\n"
                              "%#\tsphere();\n"
                              "\tcylinder();\n"
                              "%#\tcylinder();\n"
                              "%\tgroup() {\n"
                              "#\t\tsquare();\n"
                              "\t}\n"
                              "\tcircle();\n"
                              "}");
}

TEST_F(DumperTree, ANodeWithATextIsPrunedAndKeepsIt)
{
  NodeCache cache;
  // A text the dumper would not produce itself, so the last check can tell a kept entry from a
  // rewritten one.
  cache.insert(*cube, "kept");
  NodeDumper dumper(cache);
  // Both visits of a node are tried, the one before its children and the one after. Each must
  // prune and leave the stored text alone; otherwise a subtree already in the cache would be
  // walked or written again.
  for (bool prefix : {true, false}) {
    State state(unite);
    state.setPrefix(prefix);
    state.setPostfix(!prefix);
    EXPECT_EQ(dumper.visit(state, *cube), VisitResult::Prune);
  }
  EXPECT_EQ(cache.get(*cube), "kept");
}
} // namespace
