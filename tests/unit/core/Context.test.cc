// Contexts: where names live, lexical and dynamic lookup, constants, the context stack,
// the document path and parameter binding.
#include "Context.h"

#include "EvaluationTestSupport.h"
#include "Function.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

using namespace evaltest;

namespace {

TEST(Context, NamesGoToTheMapTheirSpellingChooses)
{
  Context root;
  Context inner(&root);
  // Names starting with "$" go to the special map, which is searched dynamically. "$children" is
  // the exception and is kept with ordinary variables, so that it is looked up lexically.
  inner.define_variable("$fn", ScriptValue(3));
  inner.define_variable("$children", ScriptValue(2));
  inner.define_variable("a", ScriptValue(1));
  EXPECT_EQ(inner.specialVariables.count("$fn"), 1u);
  EXPECT_EQ(inner.variables.count("$fn"), 0u);
  EXPECT_EQ(inner.variables.count("$children"), 1u);
  EXPECT_EQ(inner.specialVariables.count("$children"), 0u);
  EXPECT_EQ(inner.variables.count("a"), 1u);

  // has_own_variable covers both maps but does not walk to the parent or to other contexts.
  for (const char *name : {"$fn", "$children", "a"}) {
    EXPECT_TRUE(inner.has_own_variable(name)) << name;
    EXPECT_FALSE(root.has_own_variable(name)) << name;
  }
  // Redefinition replaces, in this context only.
  inner.define_variable("a", ScriptValue(5));
  EXPECT_EQ(inner.lookup_variable("a"), ScriptValue(5));
}

TEST(Context, OrdinaryNamesAreFoundLexicallyAndShadowed)
{
  CollectedMessages messages;
  Context root;
  root.define_variable("a", ScriptValue(1));
  Context middle(&root);
  middle.define_variable("b", ScriptValue(2));
  Context inner(&middle);
  inner.define_variable("a", ScriptValue(10));
  // The search starts in the asking context and moves outwards, so inner finds its own 10 before
  // the 1 in root, while middle has no "a" and gets root's.
  EXPECT_EQ(inner.lookup_variable("a"), ScriptValue(10));
  EXPECT_EQ(inner.lookup_variable("b"), ScriptValue(2));
  EXPECT_EQ(middle.lookup_variable("a"), ScriptValue(1));
  EXPECT_TRUE(messages.lines.empty());
}

TEST(Context, UnknownOrdinaryNameWarnsUnlessSilent)
{
  CollectedMessages messages;
  Context root;
  Context inner(&root);
  EXPECT_TRUE(inner.lookup_variable("nope").isUndefined());
  // The second argument silences the warning, so two failed lookups leave a single message.
  EXPECT_TRUE(inner.lookup_variable("nope", true).isUndefined());
  EXPECT_EQ(messages.lines, std::vector<std::string>{"WARNING: Ignoring unknown variable 'nope'."});
}

TEST(Context, SpecialNamesAreFoundInTheNewestLiveContext)
{
  CollectedMessages messages;
  Context root;
  root.define_variable("$fn", ScriptValue(1));
  Context caller(&root);
  caller.define_variable("$fn", ScriptValue(2));
  caller.define_variable("plain", ScriptValue(7));
  // A sibling of caller, made while caller lives: not on caller's lexical chain.
  Context sibling(&root);
  // Lexically sibling would reach only root and get 1. The search runs over the shared stack from
  // its newest end instead and meets caller's 2 first.
  EXPECT_EQ(sibling.lookup_variable("$fn"), ScriptValue(2));
  // The newest context that defines the name wins, even over the asking context's own
  // ancestors.
  Context newest(&root);
  newest.define_variable("$fn", ScriptValue(3));
  EXPECT_EQ(sibling.lookup_variable("$fn"), ScriptValue(3));
  // Even root sees the value of a context below it: for special names the answer depends on which
  // contexts are alive, not on who asks.
  EXPECT_EQ(root.lookup_variable("$fn"), ScriptValue(3));
  // Ordinary names do not travel that way.
  EXPECT_TRUE(sibling.lookup_variable("plain").isUndefined());
  EXPECT_EQ(messages.lines, std::vector<std::string>{"WARNING: Ignoring unknown variable 'plain'."});
}

TEST(Context, ChildrenCountIsLexicalNotDynamic)
{
  CollectedMessages messages;
  Context root;
  Context module(&root);
  module.define_variable("$children", ScriptValue(2));
  Context body(&module);
  EXPECT_EQ(body.lookup_variable("$children"), ScriptValue(2));
  // Created while module is still alive, so a dynamic search would find the 2. The lexical one
  // goes straight to root and fails, with the same warning as for an ordinary name.
  Context unrelated(&root);
  EXPECT_TRUE(unrelated.lookup_variable("$children").isUndefined());
  EXPECT_EQ(messages.lines, std::vector<std::string>{"WARNING: Ignoring unknown variable '$children'."});
}

TEST(Context, UnknownSpecialNameIsUndefWithoutWarning)
{
  CollectedMessages messages;
  Context root;
  Context inner(&root);
  EXPECT_TRUE(inner.lookup_variable("$nowhere").isUndefined());
  // Even when silence is explicitly not asked for, an unset special name gives undef without a
  // message.
  EXPECT_TRUE(inner.lookup_variable("$nowhere", false).isUndefined());
  EXPECT_TRUE(messages.lines.empty());
}

TEST(Context, ConstantsCountOnlyAtTheRootAndAreShadowedByVariables)
{
  CollectedMessages messages;
  Context root;
  root.define_constant("K", ScriptValue(1));
  Context inner(&root);
  EXPECT_EQ(inner.lookup_variable("K"), ScriptValue(1));
  // At the root a constant counts as an own variable, though it is stored apart from the
  // variables.
  EXPECT_TRUE(root.has_own_variable("K"));

  Context shadowing(&inner);
  shadowing.define_variable("K", ScriptValue(2));
  EXPECT_EQ(shadowing.lookup_variable("K"), ScriptValue(2));
  EXPECT_EQ(inner.lookup_variable("K"), ScriptValue(1));

  // A constant stored in an inner context is never consulted.
  inner.define_constant("J", ScriptValue(3));
  // The search passes through inner on its way to root but looks only at inner's variables, so the
  // 3 stays unseen.
  EXPECT_TRUE(shadowing.lookup_variable("J").isUndefined());
  EXPECT_FALSE(inner.has_own_variable("J"));
  EXPECT_EQ(messages.lines, std::vector<std::string>{"WARNING: Ignoring unknown variable 'J'."});
}

TEST(Context, ConstantDefinedTwiceKeepsItsFirstValue)
{
  CollectedMessages messages;
  Context root;
  root.define_constant("PI", ScriptValue(3.5));
  root.define_constant("PI", ScriptValue(4));
  // Unlike a variable, which a second definition replaces, a constant keeps 3.5 and the attempt is
  // reported.
  EXPECT_EQ(root.lookup_variable("PI"), ScriptValue(3.5));
  EXPECT_EQ(messages.lines, std::vector<std::string>{"WARNING: Attempt to modify constant 'PI'."});
}

TEST(Context, EveryContextOfATreeSharesOneStackInCreationOrder)
{
  Context root;
  ASSERT_NE(root.contextStack, nullptr);
  // A root context makes the stack and enters itself as the first element.
  EXPECT_EQ(*root.contextStack, Context::Stack{&root});
  {
    Context a(&root);
    Context b(&a);
    EXPECT_EQ(a.contextStack, root.contextStack);
    EXPECT_EQ(b.contextStack, root.contextStack);
    // Creation order is what makes the search for special names work: the last element is the
    // newest context.
    EXPECT_EQ(*root.contextStack, (Context::Stack{&root, &a, &b}));
  }
  // Each context takes itself off the stack when destroyed. Automatic objects die in reverse
  // order, so b leaves before a.
  EXPECT_EQ(*root.contextStack, Context::Stack{&root});
  Context other;
  // A second root starts a stack of its own, so special variables do not cross from one tree to
  // another.
  EXPECT_NE(other.contextStack, root.contextStack);
}

TEST(Context, DocumentPathIsCopiedAtConstructionOnly)
{
  Context root;
  EXPECT_EQ(root.documentPath, "");
  root.documentPath = "/first";
  Context early(&root);
  root.documentPath = "/second";
  Context late(&root);
  // The path is a copy, so changing the parent later reaches only contexts made afterwards.
  EXPECT_EQ(early.documentPath, "/first");
  EXPECT_EQ(late.documentPath, "/second");
}

TEST(Context, AbsolutePathOfJoinsRelativeNamesToTheDocumentPath)
{
  const std::string cwd = boost::filesystem::current_path().string();
  Context root;
  root.documentPath = "/d";
  Context relative(&root);
  // A relative document path is resolved against the current directory, and an empty one leaves
  // just that directory.
  relative.documentPath = "rel";
  Context empty(&root);
  empty.documentPath = "";
  const struct
  {
    const Context *context;
    const char *name;
    std::string expected;
  } cases[] = {
      {&root, "", ""},
      {&root, "/abs/x.dxf", "/abs/x.dxf"},
      {&root, "a/b.dxf", "/d/a/b.dxf"},
      {&root, "../up/./x.dxf", "/d/../up/./x.dxf"},
      {&relative, "a.dxf", cwd + "/rel/a.dxf"},
      {&empty, "a.dxf", cwd + "/a.dxf"},
  };
  // Empty and absolute names come back unchanged. Joined names are not tidied: "../up/./x.dxf"
  // under "/d" keeps its dots.
  for (const auto &c : cases) EXPECT_EQ(c.context->absolute_path_of(c.name), c.expected) << c.name;
}

TEST(Context, UnknownFunctionOrModuleAtTheRootWarns)
{
  CollectedMessages messages;
  Context root;
  Context inner(&root);
  AssignmentList none;
  // The call holds a pointer to the empty list, so the list is declared first and outlives it.
  EvalContext call(&inner, &none);
  EXPECT_TRUE(inner.call_function("nothing", &call).isUndefined());
  ModuleInstantiation inst("nomodule");
  // An unknown module gives a null node, so callers have to allow for it. As with the function,
  // one warning appears although the search passes two contexts.
  EXPECT_EQ(inner.call_module(&inst, &call), nullptr);
  EXPECT_EQ(messages.lines, (std::vector<std::string>{"WARNING: Ignoring unknown function 'nothing'.",
                                                      "WARNING: Ignoring unknown module 'nomodule'."}));
}

// Parameters and call arguments taken from a parsed "function f(PARAMETERS) = g(ARGUMENTS);".
class BindParameters : public ScriptTest
{
protected:
  // The text of each name after binding, and the messages, as one string.
  std::string bind(const std::string &parameters, const std::string &arguments, const std::vector<std::string> &names)
  {
    // Parsing a whole function gives parameters and arguments just as a script would. The call to
    // g is the body of f and is not carried out; only its argument list is used.
    std::unique_ptr<FileModule> file = parseScript("function f(" + parameters + ") = g(" + arguments + ");");
    if (!file) return "<no parse>";
    FileContext defining(file.get(), root.get());
    defining.setup_module(file.get());
    // "size" is 10 here and 3 in the caller, so a result shows which context an expression was
    // evaluated in: a default gives 10, an argument gives 3.
    defining.define_variable("size", ScriptValue(10));
    const Function *f = dynamic_cast<const Function *>(file->scope.functions.at("f"));
    const Expression *call = f->expr;

    Context caller(&defining);
    caller.define_variable("size", ScriptValue(3));
    caller.define_variable("$fn", ScriptValue(100));
    EvalContext evalctx(&caller, &call->callArguments);
    // Made after caller, so it is newer on the stack. In "$fn = $fn * 2" the argument therefore
    // reads the default 4 bound here and gives 8, not 200 from the caller's 100.
    Context bound(&defining);
    bound.bind_parameters(f->arguments, &evalctx);

    std::string text;
    for (const std::string &name : names) {
      // "-" marks a name that was not bound at all, as opposed to one bound to undef. The space
      // after each entry is why expected texts without messages end in a space.
      text += name + "=" + (bound.has_own_variable(name) ? valueText(bound.lookup_variable(name)) : "-") + " ";
    }
    // Nothing separates one message from the next but the bar, which gives "| NOTE: 2| NOTE: 3" in
    // the expected text.
    for (const std::string &line : messages->lines) text += "| " + line;
    return text;
  }
};

TEST_F(BindParameters, Rules)
{
  const struct
  {
    const char *parameters;
    const char *arguments;
    std::vector<std::string> names;
    const char *expected;
  } cases[] = {
      // Defaults are evaluated in the defining context, where a is unknown.
      {"a, b = a", "5", {"a", "b"}, "a=5 b=undef | WARNING: Ignoring unknown variable 'a'."},
      // The positional argument takes the first parameter after the named one set it.
      {"a, b", "a = 1, 2", {"a", "b"}, "a=2 b=undef "},
      // Surplus positional arguments are evaluated and dropped.
      {"a", "1, note(2), note(3)", {"a"}, "a=1 | NOTE: 2| NOTE: 3"},
      // Unknown named arguments become variables of the called context.
      {"a = 4", "c = 7", {"a", "c"}, "a=4 c=7 "},
      // The argument reads the default already bound in the new context.
      {"$fn = 4", "$fn = $fn * 2", {"$fn"}, "$fn=8 "},
      // The default follows the defining context, not the caller's variable of that name.
      {"r = size", "", {"r"}, "r=10 "},
      // Ordinary names of arguments resolve in the calling context.
      {"r", "size", {"r"}, "r=3 "},
      {"a", "", {"a"}, "a=undef "},
  };
  for (const auto &c : cases) {
    // The rows share one collector, so without clearing it a row would also show the messages of
    // the rows before it.
    messages->clear();
    EXPECT_EQ(bind(c.parameters, c.arguments, c.names), c.expected) << c.parameters << " / " << c.arguments;
  }
}

TEST_F(BindParameters, WithoutCallOnlyTheDefaultsAreBound)
{
  std::unique_ptr<FileModule> file = parseScript("function f(a = 1, b) = 0;");
  const Function *f = dynamic_cast<const Function *>(file->scope.functions.at("f"));
  Context bound(root.get());
  // A null call context is allowed and means that there are no arguments to bind.
  bound.bind_parameters(f->arguments, nullptr);
  EXPECT_EQ(bound.variables.size(), 2u);
  EXPECT_EQ(bound.lookup_variable("a"), ScriptValue(1));
  // The lookup below would return undef for a missing name as well; this check shows that b really
  // was bound without a default.
  EXPECT_TRUE(bound.has_own_variable("b"));
  EXPECT_TRUE(bound.lookup_variable("b").isUndefined());
}

} // namespace
