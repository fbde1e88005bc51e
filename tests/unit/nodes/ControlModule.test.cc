// The control modules through whole scripts: which children they instantiate, in which
// contexts, with which warnings, and the shape of the nodes they return.
#include "ControlModule.h"

#include "EvalContext.h"
#include "ModuleContext.h"
#include "ScriptInstantiation.h"

#include <gtest/gtest.h>

namespace {
using scriptrun::instantiateScript;
using Messages = std::vector<std::string>;

// The top group around one node written as the lines given (indented from depth 1).
std::string topWith(const std::vector<std::string> &lines)
{
  // A group without children is written with a semicolon, so an empty list must not fall through
  // to the braces: "group() {\n}" would match no tree.
  if (lines.empty()) return "group();";
  std::string text = "group() {\n";
  for (const std::string &line : lines) text += "\t" + line + "\n";
  return text + "}";
}

// The lines of a node with the given children lines, or of a childless node.
std::vector<std::string> node(const std::string &own, const std::vector<std::string> &children = {})
{
  // The result is a list of lines rather than one string, so that it can serve as the children of
  // another node or be joined with siblings. A childless node is the single line "probe(0);".
  if (children.empty()) return {own + ";"};
  std::vector<std::string> lines{own + " {"};
  // The children arrive as finished lines and each enclosing node puts one more tab before all of
  // them. A probe inside node("group()", ...) has one tab, and topWith adds the second, so depth
  // comes from nesting the calls and is not written by hand.
  for (const std::string &line : children) lines.push_back("\t" + line);
  lines.push_back("}");
  return lines;
}

// Puts siblings one after another at the same depth. The order of the parts is the order expected
// in the tree, and a part may itself span several lines.
std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts)
{
  std::vector<std::string> all;
  for (const auto &part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The "%s" is a plain marker that badTypeOf replaces; this text never goes through printf.
const char *const badType = "WARNING: Bad parameter type (%s) for children, only accept: empty, number, vector, range.";

// Puts the value in as bare text, so the script string "x" is expected as (x) without its quotes,
// and undef as (undef). The 2 is the length of the marker.
std::string badTypeOf(const std::string &text)
{
  std::string message = badType;
  return message.replace(message.find("%s"), 2, text);
}

// One call of children() with the part of the tree and the messages it must give. An empty
// inModule means that the call adds no node at all, which differs from the one line "group();" of
// an empty group.
struct ChildrenRow
{
  // Script source pasted between the parentheses of children(), so it can be empty, hold several
  // arguments, or carry its own quotes.
  std::string argument;
  // Lines of what the module's group node holds.
  std::vector<std::string> inModule;
  // The whole list in order, not a selection: an empty list asserts that the call is silent.
  Messages messages;
};

// A number gives the bare child, while no argument, a vector or a range gives a group around the
// selection. A single index that selects nothing leaves no node, but a bad element inside a vector
// is only passed over and the rest of the vector still counts.
TEST(ChildrenModule, SelectsChildrenByItsArgument)
{
  const std::vector<std::string> first = node("probe(0)"), second = node("probe(1)");
  const std::string outOfBounds5 = "WARNING: Children index (5) out of bounds (2 children)";
  // Fractions are cut towards zero, so 1.9 selects 1 and -0.5 selects 0 instead of being refused
  // as negative. 0/0 and 1e10 are both reported as the smallest 32-bit int and so take the
  // negative branch. The size in the range warnings counts steps: [0:10000] holds 10001 values but
  // is reported as 10000, and a zero step is reported as the largest unsigned 32-bit number.
  const std::vector<ChildrenRow> rows = {
      {"", node("group()", concat({first, second})), {}},
      {"0", first, {}},
      // The child's own node, without a group around it.
      {"1", second, {}},
      {"1.9", second, {}},
      {"-0.5", first, {}},
      {"1, 0", second, {}},
      {"[1, 0, 1]", node("group()", concat({second, first, second})), {}},
      {"[]", node("group()"), {}},
      {"[0:1]", node("group()", concat({first, second})), {}},
      {"[1:-1:0]", node("group()", concat({second, first})), {}},
      {"[0, 5, \"x\"]", node("group()", first), {outOfBounds5, badTypeOf("x")}},
      {"-1", {}, {"WARNING: Negative children index (-1) not allowed"}},
      {"5", {}, {outOfBounds5}},
      {"0/0", {}, {"WARNING: Negative children index (-2147483648) not allowed"}},
      {"1e10", {}, {"WARNING: Negative children index (-2147483648) not allowed"}},
      {"\"a\"", {}, {badTypeOf("a")}},
      {"undef", {}, {badTypeOf("undef")}},
      {"true", {}, {badTypeOf("true")}},
      {"[0:10000]", {}, {"WARNING: Bad range parameter for children: too many elements (10000)."}},
      {"[0:0:1]", {}, {"WARNING: Bad range parameter for children: too many elements (4294967295)."}},
  };
  for (const ChildrenRow &row : rows) {
    // Both probes are always passed to m, so valid indices are 0 and 1. The call of m makes a
    // group of its own, which is why the expectation wraps inModule once more before topWith adds
    // the top.
    const auto run = instantiateScript("module m() { children(" + row.argument + "); } m() { probe(0); probe(1); }");
    EXPECT_EQ(run.tree, topWith(node("group()", row.inModule))) << row.argument;
    EXPECT_EQ(run.messages, row.messages) << row.argument;
  }
}

TEST(ChildrenModule, RangeOfJustUnderTenThousandStepsIsAccepted)
{
  // One step less than the refused [0:10000]. The two existing children are gathered and each of
  // the other indices, 2 to 9999, gives its own warning: 10000 - 2 = 9998.
  const auto run = instantiateScript("module m() { children([0:9999]); } m() { probe(0); probe(1); }");
  EXPECT_EQ(run.tree, topWith(node("group()", node("group()", concat({node("probe(0)"), node("probe(1)")})))));
  // ASSERT instead of EXPECT, because front() and back() below must not be reached with an empty
  // list.
  ASSERT_EQ(run.messages.size(), 9998u);
  EXPECT_EQ(run.messages.front(), "WARNING: Children index (2) out of bounds (2 children)");
  EXPECT_EQ(run.messages.back(), "WARNING: Children index (9999) out of bounds (2 children)");
}

TEST(ChildrenModule, OutsideEveryModuleCallYieldsNothingAndEvaluatesNothing)
{
  // The name nosuch would give an unknown variable warning if it were evaluated, so the empty
  // message list proves that the argument is left alone. The one group() in the expected tree is
  // the script's own; children() adds nothing to it.
  const auto run = instantiateScript("children(); children(nosuch); group() children(); probe();");
  EXPECT_EQ(run.tree, topWith(concat({node("group()"), node("probe()")})));
  EXPECT_TRUE(run.messages.empty());
}

TEST(ChildrenModule, ModuleCalledWithoutChildrenGivesAnEmptyGroup)
{
  // Here there is a call to take children from, it just has none, so children() still makes its
  // group inside that of m. Outside a module call even that group is absent.
  const auto run = instantiateScript("module m() { children(); } m();");
  EXPECT_EQ(run.tree, topWith(node("group()", node("group()"))));
}

TEST(ChildrenModule, ChildrenAreEvaluatedWhereTheCallIsWritten)
{
  // x of the module body is not seen by the child; x of the caller is.
  auto run = instantiateScript("module m() { x = 2; children(); } x = 1; m() probe(x);");
  // From the outside in, the groups are the top, the call of m and the children() call. The value
  // 1 shows that the probe found the caller's x and not the 2 of the module body.
  EXPECT_EQ(run.tree, topWith(node("group()", node("group()", node("probe(1)")))));
  // "$children" is lexical: the caller's context has none.
  run = instantiateScript("module m() { children(); } m() probe($children);");
  EXPECT_EQ(run.messages, Messages{"WARNING: Ignoring unknown variable '$children'."});
  EXPECT_EQ(run.tree, topWith(node("group()", node("group()", node("probe(undef)")))));
}

TEST(ChildrenModule, PassesChildrenThroughTwoModules)
{
  // The children(0) is written in the body of outer, so it selects from the call of outer and
  // finds probe(7), although it is instantiated by the children() inside inner. If it looked at
  // the innermost running call instead, it would find itself.
  const auto run = instantiateScript(
      "module inner() { children(); } module outer() { inner() children(0); } outer() { probe(7); probe(8); }");
  // The four groups are the top, outer, inner and the children() without argument. The children(0)
  // has a number and adds no group.
  EXPECT_EQ(run.tree, topWith(node("group()", node("group()", node("group()", node("probe(7)"))))));
  EXPECT_TRUE(run.messages.empty());
}

// Every child() call of this test program is here: its notice is printed once per process.
TEST(ChildModule, SelectsOneChildAndIsDeprecatedOnce)
{
  // Expected in the first row alone, so that row has to run before any other child() call of the
  // process. A new row belongs after it.
  const std::string deprecation = "DEPRECATED: child() will be removed in future releases. Use children() instead.";
  struct Row
  {
    std::string argument;
    std::vector<std::string> inModule;
    Messages messages;
  };
  // Anything that is not a number, be it a missing argument, a string or a vector, selects child 0
  // without a warning; children() refuses a string. Numbers are cut as there, so 1.7 selects 1,
  // and a bad index leaves the group of m empty.
  const std::vector<Row> rows = {
      {"1.7", node("probe(1)"), {deprecation}},
      {"", node("probe(0)"), {}},
      {"\"x\"", node("probe(0)"), {}},
      {"[1]", node("probe(0)"), {}},
      {"-1", {}, {"WARNING: Negative child index (-1) not allowed"}},
      {"2", {}, {"WARNING: Child index (2) out of bounds (2 children)"}},
      {"0/0", {}, {"WARNING: Negative child index (-2147483648) not allowed"}},
  };
  for (const Row &row : rows) {
    const auto run = instantiateScript("module m() { child(" + row.argument + "); } m() { probe(0); probe(1); }");
    EXPECT_EQ(run.tree, topWith(node("group()", row.inModule))) << row.argument;
    EXPECT_EQ(run.messages, row.messages) << row.argument;
  }
  // At the top level there is no call to take a child from; unlike children(), the index
  // is read before the call is looked for.
  const auto run = instantiateScript("child(0); child(nosuch);");
  EXPECT_EQ(run.tree, "group();");
  EXPECT_EQ(run.messages, Messages{"WARNING: Ignoring unknown variable 'nosuch'."});
}

TEST(EchoModule, PrintsItsArgumentsOnOneLine)
{
  // Named arguments keep their name before the value, special variables such as $fn included, and
  // a range is printed with spaces around its colons. Without arguments the prefix stays, with its
  // trailing space.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"echo(1, \"a\", b = [1, \"x\"], undef);", "ECHO: 1, \"a\", b = [1, \"x\"], undef"},
      {"echo();", "ECHO: "},
      {"echo($fn = 3, [0:2:10]);", "ECHO: $fn = 3, [0 : 2 : 10]"},
      // A string argument is quoted but not escaped; inside a vector it is escaped.
      {"echo(\"a\\tb\\\"\", [\"a\\tb\"]);", "ECHO: \"a\tb\"\", [\"a\\tb\"]"},
      {"echo(s = \"\");", "ECHO: s = \"\""},
  };
  for (const auto &row : rows) {
    const auto run = instantiateScript(row.first);
    EXPECT_EQ(run.messages, Messages{row.second}) << row.first;
    // Printing does not make echo vanish from the tree: it still leaves one empty group.
    EXPECT_EQ(run.tree, topWith(node("group()"))) << row.first;
  }
}

TEST(EchoModule, NeverInstantiatesItsChildren)
{
  // Either child would leave a trace if it were instantiated, a warning for nosuch or a second
  // ECHO line. The single message rules out both.
  const auto run = instantiateScript("echo(x = 1) { probe(nosuch); echo(2); }");
  EXPECT_EQ(run.messages, Messages{"ECHO: x = 1"});
  EXPECT_EQ(run.tree, topWith(node("group()")));
}

TEST(EchoModule, ArgumentMessagesComeBeforeTheLine)
{
  // The line can be printed only after all its values are known, so warnings raised while
  // evaluating them come first, in argument order. The unknown values themselves print as undef.
  EXPECT_EQ(scriptrun::messagesOf("echo(u1, u2);"),
            (Messages{"WARNING: Ignoring unknown variable 'u1'.", "WARNING: Ignoring unknown variable 'u2'.",
                      "ECHO: undef, undef"}));
}

TEST(AssignModule, BindsNamedArgumentsForItsChildrenOnly)
{
  struct Row
  {
    std::string script;
    std::vector<std::string> lines;
    Messages messages;
  };
  // With a = 7 outside, assign(a = 1, b = a) gives its child a as 1 but b as 7, since arguments do
  // not see one another. An unnamed argument such as the 5 binds nothing, and the probe(q) after
  // the block shows that the binding ends with it.
  const std::vector<Row> rows = {
      // b = a is evaluated where assign is called, where a is unknown.
      {"assign(a = 1, b = a) probe(a, b);",
       node("group()", node("probe(1, undef)")),
       {"WARNING: Ignoring unknown variable 'a'."}},
      {"a = 7; assign(a = 1, b = a) probe(a, b);", node("group()", node("probe(1, 7)")), {}},
      {"assign(5, c = 2) probe(c);", node("group()", node("probe(2)")), {}},
      {"assign(q = 1) { probe(q); probe(q + 1); } probe(q);",
       concat({node("group()", concat({node("probe(1)"), node("probe(2)")})), node("probe(undef)")}),
       {"WARNING: Ignoring unknown variable 'q'."}},
      {"assign(a = 1);", node("group()"), {}},
  };
  for (const Row &row : rows) {
    const auto run = instantiateScript(row.script);
    EXPECT_EQ(run.tree, topWith(row.lines)) << row.script;
    EXPECT_EQ(run.messages, row.messages) << row.script;
  }
}

TEST(ForModule, IteratesEveryCombinationFirstArgumentOutermost)
{
  // The inner range depends on i, so the outer values 0, 1 and 2 give one, two and three probes.
  // All six lie directly in one group, with no group per iteration.
  const auto run = instantiateScript("for (i = [0:2], j = [0:i]) probe(i, j);");
  EXPECT_EQ(run.tree,
            topWith(node("group()", concat({node("probe(0, 0)"), node("probe(1, 0)"), node("probe(1, 1)"),
                                            node("probe(2, 0)"), node("probe(2, 1)"), node("probe(2, 2)")}))));
  EXPECT_TRUE(run.messages.empty());
}

// A vector or range is walked, while any other defined value, a string or false included, is used
// once as it is. undef, an empty vector and a missing argument give no iteration.
TEST(ForModule, KindsOfLoopValues)
{
  struct Row
  {
    std::string script;
    // The contents of the loop's single group. That group is there even when this is empty, as
    // with a refused range.
    std::vector<std::string> inLoop;
    Messages messages;
  };
  const std::vector<Row> rows = {
      {"for (i = undef) probe();", {}, {}},
      {"for () probe();", {}, {}},
      {"for (i = []) probe();", {}, {}},
      {"for (i = 5) probe(i);", node("probe(5)"), {}},
      {"for (s = \"ab\") probe(s);", node("probe(\"ab\")"), {}},
      {"for (b = false) probe(b);", node("probe(false)"), {}},
      {"for (v = [[1, 2], \"x\", undef]) probe(v);",
       concat({node("probe([1, 2])"), node("probe(\"x\")"), node("probe(undef)")}),
       {}},
      {"for (i = [1:0.5:2]) probe(i);", concat({node("probe(1)"), node("probe(1.5)"), node("probe(2)")}), {}},
      {"for (i = [1:2]) { probe(i); probe(-i); }",
       concat({node("probe(1)"), node("probe(-1)"), node("probe(2)"), node("probe(-2)")}),
       {}},
      // A later argument is evaluated where the earlier loop variables are defined.
      {"for (i = [1:2], j = i * 10) probe(j);", concat({node("probe(10)"), node("probe(20)")}), {}},
      {"for (i = [0:1:10000]) probe();",
       {},
       {"WARNING: Bad range parameter in for statement: too many elements (10000)."}},
      {"for (i = [0:0:1]) probe();",
       {},
       {"WARNING: Bad range parameter in for statement: too many elements (4294967295)."}},
      // A refused inner range refuses once per outer value.
      {"for (i = [0:1], j = [0:10000]) probe();",
       {},
       {"WARNING: Bad range parameter in for statement: too many elements (10000).",
        "WARNING: Bad range parameter in for statement: too many elements (10000)."}},
      {"for (i = [0:1]) probe(nosuch);",
       concat({node("probe(undef)"), node("probe(undef)")}),
       {"WARNING: Ignoring unknown variable 'nosuch'.", "WARNING: Ignoring unknown variable 'nosuch'."}},
  };
  for (const Row &row : rows) {
    const auto run = instantiateScript(row.script);
    EXPECT_EQ(run.tree, topWith(node("group()", row.inLoop))) << row.script;
    EXPECT_EQ(run.messages, row.messages) << row.script;
  }
}

TEST(ForModule, RangeOfJustUnderTenThousandStepsIsAccepted)
{
  // The loop has the same limit as children(): this range is 9999 steps long and gives 10000
  // iterations, one more than its step count.
  const auto run = instantiateScript("for (i = [0:9999]) probe();");
  EXPECT_TRUE(run.messages.empty());
  // The top group, the loop's group and ten thousand probes.
  EXPECT_EQ(run.indices.size(), 10002u);
}

TEST(ForModule, LoopNodeIsMadeBeforeItsChildren)
{
  // In order of creation: the top is 1, the first probe 2, the loop 3, its two probes 4 and 5, and
  // the last probe 6. Making the children before their loop node would move the loop's number
  // behind theirs.
  const auto run = instantiateScript("probe(); for (i = [0:1]) probe(i); probe();");
  EXPECT_EQ(run.indices, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(IntersectionForModule, GathersTheIterationsUnderAnIntersectionNode)
{
  // The iterations are the same as with for and only the gathering node differs. A refused range
  // still leaves that node, childless, and its warning speaks of a for statement here too.
  auto run = instantiateScript("intersection_for (i = [0:1], j = [5]) probe(i, j);");
  EXPECT_EQ(run.tree, topWith(node("intersection()", concat({node("probe(0, 5)"), node("probe(1, 5)")}))));
  run = instantiateScript("intersection_for (i = [0:10000]) probe();");
  EXPECT_EQ(run.tree, topWith(node("intersection()")));
  EXPECT_EQ(run.messages, Messages{"WARNING: Bad range parameter in for statement: too many elements (10000)."});
}

TEST(IfModule, PicksOneBranchByTheConditionsTruth)
{
  // NaN counts as true, and so does a vector with any element, even [0], or a range without values
  // such as [0:1:-1]. Zero, undef, an empty string and an empty vector are false. In the second
  // row the branch not taken holds nosuch, so the absence of messages shows it is not evaluated.
  const std::vector<std::pair<std::string, std::vector<std::string>>> rows = {
      {"if (0) probe(1); else probe(2);", node("probe(2)")},
      {"if (1) probe(1); else probe(nosuch);", node("probe(1)")},
      {"if (0/0) probe(1);", node("probe(1)")},
      {"if (false) probe(1);", {}},
      {"if (\"\") probe(1); else probe(2);", node("probe(2)")},
      {"if ([0]) probe(1);", node("probe(1)")},
      {"if ([]) probe(1); else probe(2);", node("probe(2)")},
      {"if (undef) probe(1); else { probe(2); probe(3); }", concat({node("probe(2)"), node("probe(3)")})},
      {"if ([0:1:-1]) probe(1);", node("probe(1)")},
  };
  for (const auto &row : rows) {
    const auto run = instantiateScript(row.first);
    EXPECT_EQ(run.tree, topWith(node("group()", row.second))) << row.first;
    EXPECT_TRUE(run.messages.empty()) << row.first;
  }
}

TEST(IfModule, BranchesSeeTheCallersVariables)
{
  // m(3) takes the first branch and m(1) the second, as 1 > 1 is false. Each result sits in two
  // groups, one from the call of m and one from the if.
  const auto run = instantiateScript("module m(a) { if (a > 1) probe(a); else probe(-a); } m(3); m(1);");
  EXPECT_EQ(run.tree, topWith(concat({node("group()", node("group()", node("probe(3)"))),
                                      node("group()", node("group()", node("probe(-1)")))})));
}

TEST(EnclosingModuleCall, FirstModuleContextAboveDecides)
{
  EXPECT_EQ(enclosingModuleCall(nullptr), nullptr);
  ModuleContext root;
  const AssignmentList noArguments;
  const Scope noChildren;
  EvalContext outerCall(&root, &noArguments, &noChildren);
  // Each body gets its call twice, as the context above it and as the call it belongs to. The
  // chain from the inside is block, innerBody, innerCall, outerBody, outerCall, root. It is linked
  // by raw pointers, so the declarations must stay in this order for each context to outlive those
  // that refer to it.
  ModuleContext outerBody(&outerCall, &outerCall);
  EvalContext innerCall(&outerBody, &noArguments, &noChildren);
  ModuleContext innerBody(&innerCall, &innerCall);
  Context block(&innerBody);
  EXPECT_EQ(enclosingModuleCall(&block), &innerCall);
  // The context itself is not asked, only those above it.
  EXPECT_EQ(enclosingModuleCall(&innerBody), &outerCall);
  // Above outerBody the next module context is root, which was made without a call, so the search
  // ends there with null.
  EXPECT_EQ(enclosingModuleCall(&outerBody), nullptr);
  EXPECT_EQ(enclosingModuleCall(&root), nullptr);
}
} // namespace
