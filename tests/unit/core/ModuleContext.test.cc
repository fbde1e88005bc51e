// Module contexts: binding module bodies and the builtins, finding definitions, and
// which definition a call resolves to.
#include "ModuleContext.h"

#include "EvaluationTestSupport.h"
#include "Feature.h"
#include "Module.h"

#include <gtest/gtest.h>

using namespace evaltest;

namespace {

using Lines = std::vector<std::string>;

TEST(ModuleContextRoot, AttachBuiltinsBindsTheBuiltinScopeAndDefinesPi)
{
  TestBuiltins::instance().install();
  {
    // The context points into the builtin scope instead of copying it, as the pointer comparisons
    // show. The inner block ends its life before the registry is taken away below.
    ModuleContext root(nullptr, nullptr);
    root.attach_builtins();
    EXPECT_EQ(root.functions, &TestBuiltins::instance().scope->functions);
    EXPECT_EQ(root.modules, &TestBuiltins::instance().scope->modules);
    EXPECT_EQ(root.evalContext, nullptr);
    EXPECT_EQ(root.specialVariables.at("$fn"), ScriptValue(0));
    EXPECT_EQ(root.specialVariables.at("$fs"), ScriptValue(2));
    EXPECT_EQ(root.constants.at("PI"), ScriptValue(3.141592653589793));
    EXPECT_NE(root.find_own_function("note"), nullptr);
    EXPECT_NE(root.find_own_module("leaf"), nullptr);
    EXPECT_EQ(root.find_own_module("nothing"), nullptr);
  }
  // Without a registry there is nothing to bind but the constant.
  BuiltinScope::install(nullptr, nullptr);
  ModuleContext bare(nullptr, nullptr);
  bare.attach_builtins();
  // With no registry the pointer stays null, and the finders have to cope with that. PI does not
  // come from the registry, so it is defined all the same.
  EXPECT_EQ(bare.functions, nullptr);
  EXPECT_EQ(bare.find_own_function("note"), nullptr);
  EXPECT_EQ(bare.lookup_variable("PI"), ScriptValue(3.141592653589793));
}

TEST(ModuleContextRoot, UnboundContextFindsNothing)
{
  CollectedMessages messages;
  ModuleContext context;
  // A context bound to no scope answers null and prints nothing. Warnings about unknown names
  // belong to the resolving of a call, not to this search.
  EXPECT_EQ(context.find_own_function("f"), nullptr);
  EXPECT_EQ(context.find_own_module("m"), nullptr);
  EXPECT_TRUE(messages.lines.empty());
}

// Adds nothing to ScriptTest but a suite name. The root context and the message collector the
// tests use come from the base.
class ModuleContextTest : public ScriptTest
{
};

TEST_F(ModuleContextTest, SetupModuleBindsParametersThenDefinitionsThenAssignments)
{
  std::unique_ptr<FileModule> file =
      parseScript("module m(a, b = 2) { c = a + b; d = e; e = 1; a = 9; function g() = 0; }\n"
                  "m(1);");
  const Module *m = dynamic_cast<const Module *>(file->scope.modules.at("m"));
  // The call, its arguments and its scope belong to the parsed file, so the file has to outlive
  // the two contexts built on them.
  const ModuleInstantiation *call = file->scope.children[0];
  EvalContext evalctx(root.get(), &call->arguments, &call->scope);
  ModuleContext body(root.get(), &evalctx);
  body.setup_module(m);
  EXPECT_EQ(body.functions, &m->scope.functions);
  EXPECT_EQ(body.modules, &m->scope.modules);
  EXPECT_EQ(body.evalContext, &evalctx);
  EXPECT_EQ(body.lookup_variable("b"), ScriptValue(2));
  // c is 1 + 2: a still has the 1 from the call, because a = 9 stands later in the body, and b has
  // its default.
  EXPECT_EQ(body.lookup_variable("c"), ScriptValue(3));
  // An assignment sees only what is assigned before it.
  EXPECT_TRUE(body.lookup_variable("d", true).isUndefined());
  EXPECT_EQ(body.lookup_variable("e"), ScriptValue(1));
  // An assignment to a parameter replaces it.
  EXPECT_EQ(body.lookup_variable("a"), ScriptValue(9));
  EXPECT_NE(body.find_own_function("g"), nullptr);
  // The single warning comes from d = e, which is read before e = 1 has run. Finding it once also
  // shows that the lookups above added nothing.
  EXPECT_EQ(messages->lines, Lines{"WARNING: Ignoring unknown variable 'e'."});
}

TEST_F(ModuleContextTest, PiIsAConstantThatScriptsMayShadow)
{
  EXPECT_EQ(valueOf("x = PI;"), ScriptValue(3.141592653589793));
  // The assignment lands in the script's own context, so it hides the constant without changing
  // it. That is why root still gives the full value at the end.
  EXPECT_EQ(valueOf("PI = 3; x = PI;"), ScriptValue(3));
  // The function body has no PI of its own and reads the one of the file it is defined in.
  EXPECT_EQ(valueOf("PI = 3; x = f(); function f() = PI;"), ScriptValue(3));
  EXPECT_EQ(root->lookup_variable("PI"), ScriptValue(3.141592653589793));
  EXPECT_TRUE(messages->lines.empty());
}

TEST_F(ModuleContextTest, BuiltinSpecialVariablesAreTheFallbackOfEveryLookup)
{
  // 0 and 2 are the values that the root context took from the test builtins. $fa comes out
  // undefined and, unlike a plain unknown name, without a warning.
  EXPECT_EQ(valueOf("x = [$fn, $fs, $fa];"), ScriptValue(ScriptValue::List{0, 2, ScriptValue()}));
  EXPECT_TRUE(messages->lines.empty());
}

TEST_F(ModuleContextTest, FunctionsResolveThroughTheEnclosingModuleBodies)
{
  instantiate("module outer() {\n"
              "  function f() = \"outer f\";\n"
              "  module inner() { report(f()); }\n"
              "  report(f());\n"
              "  inner();\n"
              "}\n"
              "outer();\n"
              "report(f());\n");
  // The call in inner finds f one body further out. After outer has ended its f is out of reach,
  // so the last line of the script gives a warning and then reports undef.
  EXPECT_EQ(messages->lines, (Lines{"REPORT: \"outer f\"", "REPORT: \"outer f\"",
                                    "WARNING: Ignoring unknown function 'f'.", "REPORT: undef"}));
}

TEST_F(ModuleContextTest, InnermostDefinitionWins)
{
  instantiate("function f() = \"top\";\n"
              "module m() { function f() = \"in m\"; report(f()); }\n"
              "module leaf() report(\"own leaf\");\n"
              "m();\n"
              "report(f());\n"
              "leaf();\n");
  // Each step goes to the nearest definition: f in m hides the one at the top only inside m, and
  // the script's leaf hides the builtin of that name.
  EXPECT_EQ(messages->lines, (Lines{"REPORT: \"in m\"", "REPORT: \"top\"", "REPORT: \"own leaf\""}));
}

TEST_F(ModuleContextTest, FunctionBodySeesItsDefiningScopeAndTheCallsSpecialVariables)
{
  instantiate("function f() = [v, $w];\n"
              "module m($w = 4) { v = 1; report(f()); }\n"
              "m();\n");
  // Plain names follow the place of definition and $ names follow the call. f stands at the top,
  // where no v exists, so m's v = 1 does not help it, yet it sees m's $w = 4.
  EXPECT_EQ(messages->lines, (Lines{"WARNING: Ignoring unknown variable 'v'.", "REPORT: [undef, 4]"}));
}

TEST_F(ModuleContextTest, FunctionDefinedInABodyReadsTheParametersOfThatCall)
{
  instantiate("module m(size) { function twice() = size * 2; report(twice()); }\n"
              "m(3);\n"
              "m(size = 5);\n");
  // twice is looked up in the body of the running call and so reads that call's size: 3 * 2, then
  // 5 * 2.
  EXPECT_EQ(messages->lines, (Lines{"REPORT: 6", "REPORT: 10"}));
}

TEST_F(ModuleContextTest, SpecialParameterDefaultHoldsForEverythingTheBodyCalls)
{
  // The default of 8 wins over the 3 from the surrounding let, because f is called without $fn and
  // binds its own parameter. inner has no such parameter and takes the 8 from its caller.
  EXPECT_EQ(textOf("function inner() = $fn;\n"
                   "function f(x, $fn = 8) = [x, $fn, inner()];\n"
                   "x = let($fn = 3) f(1);"),
            "[1, 8, 8]");
  EXPECT_TRUE(messages->lines.empty());
}

TEST_F(ModuleContextTest, SpecialVariableOfAnOuterCallReachesBuiltinsInOtherModules)
{
  instantiate("module inner() { fragments(); }\n"
              "module outer() { inner(); }\n"
              "outer($fn = 5);\n"
              "outer();\n");
  // outer declares no $fn, but a special variable given in a call is passed on anyway, through
  // inner down to the builtin. The second call reports 0, so the 5 ended with the first.
  EXPECT_EQ(messages->lines, (Lines{"FRAGMENTS: 5", "FRAGMENTS: 0"}));
}

TEST_F(ModuleContextTest, LookupOrDefaultIsSilentAndTypeChecked)
{
  const AbstractModule probe;
  // A child of root, so that $fn = 5 hides the builtin value 0.
  Context context(root.get());
  context.define_variable("$fn", ScriptValue(5));
  context.define_variable("label", ScriptValue("tag"));
  context.define_variable("count", ScriptValue(3));
  // Each name is asked for both as a number and as a string. A value of the wrong type counts as
  // missing: label gives -1 as a number and "tag" as a string, count gives 3 and then the default
  // "d".
  const struct
  {
    const char *name;
    double number;
    const char *text;
  } cases[] = {
      {"$fn", 5, "d"}, {"label", -1, "tag"}, {"count", 3, "d"}, {"$unset", -1, "d"}, {"unset", -1, "d"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(probe.lookupNumberOrDefault(&context, c.name, -1), c.number) << c.name;
    EXPECT_EQ(probe.lookupStringOrDefault(&context, c.name, "d"), c.text) << c.name;
  }
  EXPECT_TRUE(messages->lines.empty());
}

class ExperimentalBuiltins : public ScriptTest
{
protected:
  // Points into the fixture, so it is valid only while the running test lives.
  const Feature *experimentalFeature() override { return &feature; }
  // Googletest builds a new fixture for each test, so a feature enabled in one test does not stay
  // enabled in the next.
  Feature feature{"core-test-experiment", "A feature of the core tests."};
};

TEST_F(ExperimentalBuiltins, DisabledBuiltinsWarnAndAreUnknown)
{
  EXPECT_EQ(instantiate("experimental_m();"), "file");
  // Two messages for one call: the search refuses the builtin and says why, then the call is
  // treated like one to a name nobody defined. No node is made, so the tree is the bare file.
  EXPECT_EQ(messages->lines, (Lines{"WARNING: Experimental builtin module 'experimental_m' is not enabled.",
                                    "WARNING: Ignoring unknown module 'experimental_m'."}));
  // The list grows through the whole test. Emptying it lets the function's two warnings be
  // compared alone.
  messages->clear();
  EXPECT_TRUE(valueOf("x = experimental_f(1);").isUndefined());
  EXPECT_EQ(messages->lines, (Lines{"WARNING: Experimental builtin function 'experimental_f' is not enabled.",
                                    "WARNING: Ignoring unknown function 'experimental_f'."}));
}

TEST_F(ExperimentalBuiltins, EnabledBuiltinsAreFound)
{
  feature.setEnabled(true);
  EXPECT_EQ(instantiate("experimental_m();"), "file(experimental_m)");
  EXPECT_EQ(valueOf("x = experimental_f(1);"), ScriptValue(1));
  EXPECT_EQ(messages->lines, Lines{"NOTE: 1"});
}

TEST_F(ModuleContextTest, DeprecatedModuleNameGetsOneNoticePerRunAndStillInstantiates)
{
  EXPECT_EQ(instantiate("retired_a(); retired_a(); leaf();"), "file(retired_a,retired_a,leaf)");
  // A second script in the same test. The notice is remembered beyond a single instantiation, so
  // three calls in two scripts print it once.
  EXPECT_EQ(instantiate("retired_a();"), "file(retired_a)");
  EXPECT_EQ(messages->lines,
            Lines{"DEPRECATED: The retired_a() module will be removed in future releases. Use leaf() instead."});
}

TEST_F(ModuleContextTest, DeprecationIsByNameWhereverTheModuleIsDefined)
{
  // The script's own retired_b is used and instantiates its leaf, yet the notice still appears:
  // the check looks at the name, not at where the definition comes from.
  EXPECT_EQ(instantiate("module retired_b() leaf();\nretired_b();"), "file(retired_b(leaf))");
  EXPECT_EQ(messages->lines,
            Lines{"DEPRECATED: The retired_b() module will be removed in future releases. Use leaf() instead."});
}

} // namespace
