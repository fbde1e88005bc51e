// The tree's texts and ids: depths, whitespace outside and inside quoted strings, and
// the caches that are filled on the first request.
#include "NodeTree.h"
#include "ScriptValue.h"
#include "TestNodes.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace testnodes;

namespace {
// group { union { cube  %sphere }  group { group { union { cube } } } }
class NodeTreeTest : public ::testing::Test
{
protected:
  NodeTreeTest()
  {
    AbstractNode::nextIndex = 1;
    top = std::make_unique<AbstractNode>(calls.make("group"));
    shallow = add<Named>(top.get(), calls.make("union"), "union");
    add<Leaf>(shallow, calls.make("cube"), "cube", "size = [1, 1, 1], center = false");
    sphere = add<Leaf>(shallow, calls.make("sphere", "%"), "sphere", "r = 1");
    auto *outer = add<AbstractNode>(top.get(), calls.make("group"));
    inner = add<AbstractNode>(outer, calls.make("group"));
    deep = add<Named>(inner, calls.make("union"), "union");
    add<Leaf>(deep, calls.make("cube"), "cube", "size = [1, 1, 1], center = false");
    tree.setRoot(top.get());
    // Made after the tree, so its index is none of the tree's.
    outside = std::make_unique<AbstractNode>(calls.make("group"));
  }
  Calls calls;
  std::unique_ptr<AbstractNode> top;
  std::unique_ptr<AbstractNode> outside;
  Named *shallow;
  Leaf *sphere;
  AbstractNode *inner;
  Named *deep;
  NodeTree tree;
};

TEST_F(NodeTreeTest, TextsOfTheRootAndOfInnerNodes)
{
  EXPECT_EQ(tree.root(), top.get());
  EXPECT_EQ(tree.getString(*top), "group() {\n"
                                  "\tunion() {\n"
                                  "\t\tcube(size = [1, 1, 1], center = false);\n"
                                  "%\t\tsphere(r = 1);\n"
                                  "\t}\n"
                                  "\tgroup() {\n"
                                  "\t\tgroup() {\n"
                                  "\t\t\tunion() {\n"
                                  "\t\t\t\tcube(size = [1, 1, 1], center = false);\n"
                                  "\t\t\t}\n"
                                  "\t\t}\n"
                                  "\t}\n"
                                  "}");
  EXPECT_EQ(tree.getString(*deep), "\t\t\tunion() {\n"
                                   "\t\t\t\tcube(size = [1, 1, 1], center = false);\n"
                                   "\t\t\t}");
  EXPECT_EQ(tree.getString(*sphere), "\t\tsphere(r = 1);");
}

TEST_F(NodeTreeTest, IdsDropTheLayoutSoEqualSubtreesShareOne)
{
  EXPECT_NE(tree.getString(*shallow), tree.getString(*deep));
  EXPECT_EQ(tree.getIdString(*shallow), "union(){cube(size=[1,1,1],center=false);%sphere(r=1);}");
  EXPECT_EQ(tree.getIdString(*deep), "union(){cube(size=[1,1,1],center=false);}");
  EXPECT_EQ(tree.getIdString(*inner), "group(){union(){cube(size=[1,1,1],center=false);}}");
  EXPECT_EQ(tree.getIdString(*top), "group(){union(){cube(size=[1,1,1],center=false);%sphere(r=1);}"
                                    "group(){group(){union(){cube(size=[1,1,1],center=false);}}}}");
}

TEST_F(NodeTreeTest, NodesOutsideTheTreeHaveNoTextAndNoId)
{
  EXPECT_EQ(tree.getString(*outside), "");
  EXPECT_EQ(tree.getIdString(*outside), "");
  NodeTree empty;
  EXPECT_EQ(empty.root(), nullptr);
  EXPECT_EQ(empty.getString(*top), "");
  EXPECT_EQ(empty.getIdString(*top), "");
}

TEST_F(NodeTreeTest, EqualSubtreesShareAnIdAcrossDepths)
{
  // The same leaf text under one, two and four levels.
  auto *a = add<Leaf>(top.get(), calls.make("cube"), "cube", "size = 2");
  auto *b = add<Leaf>(shallow, calls.make("cube"), "cube", "size = 2");
  auto *c = add<Leaf>(deep, calls.make("cube"), "cube", "size = 2");
  tree.setRoot(top.get());
  EXPECT_EQ(tree.getString(*a), "\tcube(size = 2);");
  EXPECT_EQ(tree.getString(*c), "\t\t\t\tcube(size = 2);");
  for (const Leaf *leaf : {a, b, c}) EXPECT_EQ(tree.getIdString(*leaf), "cube(size=2);");
}

TEST(NodeTreeIds, WhitespaceIsRemovedOnlyOutsideQuotedStrings)
{
  struct Case
  {
    std::string params;
    std::string id;
  };
  const std::vector<Case> cases = {
      {"text = " + quotedString("a b") + ", size = 10", "text(text=\"a b\",size=10);"},
      {"text = " + quotedString("ab") + ", size = 10", "text(text=\"ab\",size=10);"},
      {"text = " + quotedString("a  b") + ", size = 10", "text(text=\"a  b\",size=10);"},
      {"file = " + quotedString("a b.stl") + ", layer = " + quotedString(""), "f(file=\"a b.stl\",layer=\"\");"},
      // An escaped quote does not end the string; an escaped backslash before the quote does.
      {"t = " + quotedString("say \"hi there\" ok") + ", n = 1", "f(t=\"say \\\"hi there\\\" ok\",n=1);"},
      {"t = " + quotedString("ends \\") + ", n = 1", "f(t=\"ends \\\\\",n=1);"},
      {"t = " + quotedString("\\\" x"), "f(t=\"\\\\\\\" x\");"},
      // Tabs, newlines and carriage returns in a string are escaped, so they stay as written.
      {"t = " + quotedString("a\tb\nc\rd e"), "f(t=\"a\\tb\\nc\\rd e\");"},
      // Layout between and after strings goes.
      {"a = " + quotedString("x y") + ",\t b = " + quotedString("p q") + " , c = [1,  2]",
       "f(a=\"x y\",b=\"p q\",c=[1,2]);"},
      {"v = [" + quotedString(" l ") + ", " + quotedString("r ") + "]", "f(v=[\" l \",\"r \"]);"},
  };
  Calls calls;
  for (const Case &c : cases) {
    AbstractNode top(calls.make("group"));
    const std::string keyword = c.id.substr(0, c.id.find('('));
    auto *leaf = add<Leaf>(&top, calls.make(keyword), keyword, c.params);
    NodeTree tree;
    tree.setRoot(&top);
    EXPECT_EQ(tree.getIdString(*leaf), c.id) << c.params;
    EXPECT_EQ(tree.getIdString(top), "group(){" + c.id + "}") << c.params;
  }
}

TEST(NodeTreeIds, TextsThatDifferOnlyInsideAStringKeepDifferentIds)
{
  Calls calls;
  AbstractNode top(calls.make("group"));
  auto *spaced = add<Leaf>(&top, calls.make("text"), "text", "text = " + quotedString("a b"));
  auto *joined = add<Leaf>(&top, calls.make("text"), "text", "text = " + quotedString("ab"));
  auto *wrapped = add<AbstractNode>(&top, calls.make("group"));
  auto *again = add<Leaf>(wrapped, calls.make("text"), "text", "text = " + quotedString("a b"));
  NodeTree tree;
  tree.setRoot(&top);
  EXPECT_NE(tree.getIdString(*spaced), tree.getIdString(*joined));
  EXPECT_EQ(tree.getIdString(*spaced), tree.getIdString(*again));
}

TEST_F(NodeTreeTest, TextsAndIdsAreMadeOnDemandAndKept)
{
  textRequests = 0;
  tree.getString(*deep);
  const int perDump = textRequests;
  EXPECT_EQ(perDump, 5); // one text per node of the counting classes
  tree.getString(*deep);
  tree.getString(*top); // the traversal's root keeps its text too
  EXPECT_EQ(textRequests, perDump);

  // The ids are built once, from the nodes' own texts, without the indented texts.
  for (const AbstractNode *node : {top.get(), static_cast<AbstractNode *>(shallow), inner}) {
    tree.getIdString(*node);
  }
  EXPECT_EQ(textRequests, 2 * perDump);

  // Only the text asked for is kept besides the root's: another inner node dumps again.
  tree.getString(*inner);
  tree.getString(*inner);
  EXPECT_EQ(textRequests, 3 * perDump);

  // A node outside the tree finds no text and no id, so every request works again.
  tree.getString(*outside);
  tree.getIdString(*outside);
  EXPECT_EQ(textRequests, 5 * perDump);

  // A new root forgets the texts but keeps the ids.
  const std::string earlier = tree.getIdString(*shallow);
  tree.setRoot(top.get());
  EXPECT_EQ(tree.getIdString(*shallow), earlier);
  EXPECT_EQ(textRequests, 5 * perDump);
  tree.getString(*shallow);
  EXPECT_EQ(textRequests, 6 * perDump);
}

// The ids are built apart from the texts; they must still be the texts without layout.
TEST_F(NodeTreeTest, EveryIdIsItsTextWithoutLayout)
{
  const std::vector<const AbstractNode *> nodes = {top.get(), shallow, sphere, inner, deep};
  for (const AbstractNode *node : nodes) {
    std::string text = tree.getString(*node);
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n'; }),
               text.end());
    EXPECT_EQ(tree.getIdString(*node), text);
  }
}

// Indented texts of a chain grow with the cube of its depth in all; the ids must not.
TEST(NodeTreeIds, ADeepChainGetsItsIdsWithoutItsIndentedTexts)
{
  Calls calls;
  AbstractNode::nextIndex = 1;
  const int depth = 3000;
  auto top = std::make_unique<AbstractNode>(calls.make("group"));
  AbstractNode *last = top.get();
  for (int i = 1; i < depth; ++i) last = add<AbstractNode>(last, calls.make("group"));
  NodeTree tree;
  tree.setRoot(top.get());
  std::string expected;
  for (int i = 1; i < depth; ++i) expected += "group(){";
  expected += "group();";
  for (int i = 1; i < depth; ++i) expected += "}";
  EXPECT_EQ(tree.getIdString(*top), expected);
  EXPECT_EQ(tree.getIdString(*last), "group();");
}
} // namespace
