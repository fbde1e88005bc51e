// The builtin registry: its special variables, its filled maps, the deprecation table,
// replacement on re-registration, feature-guarded builtins, the hooks it installs for
// the language core, and its one-way destruction.
#include "BuiltinRegistry.h"

#include "AbstractFunction.h"
#include "BuiltinFunction.h"
#include "BuiltinScope.h"
#include "ControlModule.h"
#include "Expression.h"
#include "Feature.h"
#include "NodeFactory.h"
#include "ScriptInstantiation.h"

#include <gtest/gtest.h>

namespace {
using Messages = std::vector<std::string>;
using scriptrun::instantiateScript;
using scriptrun::registry;

TEST(BuiltinRegistry, IsOneObject)
{
  BuiltinRegistry *first = &registry();
  EXPECT_EQ(BuiltinRegistry::instance(), first);
  // Passing false asks for no erasure, so it gives the same object as the plain call.
  EXPECT_EQ(BuiltinRegistry::instance(false), first);
}

TEST(BuiltinRegistry, SevenSpecialVariablesInOrder)
{
  const AssignmentList &assignments = registry().globalScope.assignments;
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"$fn", "0"},          {"$fs", "2"},          {"$fa", "12"},   {"$t", "0"},
      {"$vpt", "[0, 0, 0]"}, {"$vpr", "[0, 0, 0]"}, {"$vpd", "500"},
  };
  // Stops the test on a wrong count, since the loop below indexes the assignments by position and
  // would run past a shorter list.
  ASSERT_EQ(assignments.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(assignments[i].name, expected[i].first);
    ASSERT_TRUE(assignments[i].expr);
    EXPECT_EQ(assignments[i].expr->type, "C");
    EXPECT_EQ(assignments[i].expr->constValue.toString(), expected[i].second) << expected[i].first;
  }
  // Positions 4 and 5 are $vpt and $vpr. The text comparison above would also accept the string
  // "[0, 0, 0]", so their kind, length and elements are checked separately.
  for (size_t i : {4u, 5u}) {
    const ScriptValue &vector = assignments[i].expr->constValue;
    ASSERT_EQ(vector.type(), ScriptValue::Kind::Vector);
    ASSERT_EQ(vector.toVector().size(), 3u);
    for (const ScriptValue &element : vector.toVector()) {
      EXPECT_EQ(element.type(), ScriptValue::Kind::Number);
      EXPECT_EQ(element.toDouble(), 0.0);
    }
  }
  EXPECT_TRUE(registry().globalScope.children.empty());
}

TEST(BuiltinRegistry, ScriptsReadTheSpecialVariablesAndPi)
{
  // PI can be read by scripts although it is not one of the seven assignments checked above; echo
  // prints it with twelve significant digits.
  EXPECT_EQ(scriptrun::messagesOf("echo($fn, $fs, $fa, $t, $vpt, $vpr, $vpd, PI);"),
            Messages{"ECHO: 0, 2, 12, 0, [0, 0, 0], [0, 0, 0], 500, 3.14159265359"});
  // A value given to a call wins over the global default while the call lasts.
  EXPECT_EQ(scriptrun::messagesOf("module m() { echo($fn); } m($fn = 6); m();"), (Messages{"ECHO: 6", "ECHO: 0"}));
}

TEST(BuiltinRegistry, HoldsGroupTheControlModulesAndTheBuiltinFunctions)
{
  const Scope &scope = registry().globalScope;
  for (const char *name : {"group", "child", "children", "echo", "assign", "for", "intersection_for", "if"}) {
    const auto found = scope.modules.find(name);
    ASSERT_NE(found, scope.modules.end()) << name;
    EXPECT_FALSE(found->second->hasFeatureGuard()) << name;
  }
  // The pointer form of dynamic_cast gives null for another type, which shows that "group" is not
  // a control module. The reference form on the next line throws on a mismatch, which fails the
  // test.
  EXPECT_EQ(dynamic_cast<const ControlModule *>(scope.modules.at("group")), nullptr);
  EXPECT_EQ(dynamic_cast<const ControlModule &>(*scope.modules.at("intersection_for")).type,
            ControlType::IntersectionFor);
  for (const char *name : {"abs", "str", "parent_module"}) EXPECT_EQ(scope.functions.count(name), 1u) << name;
  // An exact count, so it holds only while no other function is registered. Tests further down add
  // twice_registered_fn and guarded_fn to the same registry and have to run after this one, as
  // they do in gtest's default order of definition.
  EXPECT_EQ(scope.functions.size(), 30u);
}

TEST(BuiltinRegistry, GroupModuleGroupsItsChildren)
{
  // An echo leaves an empty group node in the tree, so the inner list shows two groups: one from
  // group() and one from echo(). The outermost group is the root that holds the script's top-level
  // nodes.
  const auto run = instantiateScript("group() { group(); echo(); } group();");
  EXPECT_EQ(run.tree, "group() {\n\tgroup() {\n\t\tgroup();\n\t\tgroup();\n\t}\n\tgroup();\n}");
  EXPECT_EQ(run.messages, Messages{"ECHO: "});
}

TEST(BuiltinRegistry, DeprecatedNamesAndTheirReplacements)
{
  // An empty replacement means that the name is not deprecated. The lookup is case-sensitive:
  // "import_stl" gives "import", "IMPORT_STL" gives nothing.
  const BuiltinRegistry &self = registry();
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"dxf_linear_extrude", "linear_extrude"},
      {"dxf_rotate_extrude", "rotate_extrude"},
      {"import_stl", "import"},
      {"import_off", "import"},
      {"import_dxf", "import"},
      {"cube", ""},
      {"import", ""},
      {"IMPORT_STL", ""},
      {"", ""},
  };
  for (const auto &row : rows) EXPECT_EQ(self.deprecationReplacement(row.first), row.second) << row.first;
  // Asking for names that are not deprecated adds nothing.
  EXPECT_EQ(self.deprecations.size(), 5u);
  // The language core asks through BuiltinScope, which has to reach the same table.
  EXPECT_EQ(BuiltinScope::deprecationReplacement("dxf_rotate_extrude"), "rotate_extrude");
}

TEST(BuiltinRegistry, ModuleFoundUnderADeprecatedNameIsNoticedOncePerRun)
{
  scriptrun::registerProbe();
  BuiltinRegistry::registerModule("import_stl", new scriptrun::ProbeModule());
  const std::string notice =
      "DEPRECATED: The import_stl() module will be removed in future releases. Use import() instead.";
  // Both calls find the module and add their node, but only the first prints the notice.
  const auto run = instantiateScript("import_stl(1); import_stl(2);");
  EXPECT_EQ(run.messages, Messages{notice});
  EXPECT_EQ(run.tree, "group() {\n\tprobe(1);\n\tprobe(2);\n}");
  // The notice is remembered across scripts, so a new script in the same process prints nothing.
  // For the same reason, no test that runs earlier in this process may call import_stl from a
  // script.
  EXPECT_TRUE(scriptrun::messagesOf("import_stl();").empty());
}

// Shows which of two registrations a script reaches.
class MarkedModule : public AbstractModule
{
public:
  explicit MarkedModule(std::string mark) : mark(std::move(mark)) {}
  // Puts the mark into the node's text, so the printed tree tells which registration was reached:
  // "probe(second)" for the second one.
  AbstractNode *instantiate(const Context *, const ModuleInstantiation *inst, const EvalContext *) const override
  {
    return new scriptrun::ProbeNode(inst, mark);
  }
  std::string mark;
};

ScriptValue firstValue(const Context *, const EvalContext *) { return ScriptValue("first"); }
ScriptValue secondValue(const Context *, const EvalContext *) { return ScriptValue("second"); }

TEST(BuiltinRegistry, RegisteringANameAgainReplacesTheEntry)
{
  registry();
  auto *first = new MarkedModule("first");
  auto *second = new MarkedModule("second");
  BuiltinRegistry::registerModule("twice_registered", first);
  BuiltinRegistry::registerModule("twice_registered", second);
  // Checks the map entry itself; the script run after it checks that name lookup during
  // instantiation ends at the same module.
  EXPECT_EQ(registry().globalScope.modules.at("twice_registered"), second);
  EXPECT_EQ(instantiateScript("twice_registered();").tree, "group() {\n\tprobe(second);\n}");

  auto *firstFunction = new BuiltinFunction(&firstValue);
  auto *secondFunction = new BuiltinFunction(&secondValue);
  BuiltinRegistry::registerFunction("twice_registered_fn", firstFunction);
  BuiltinRegistry::registerFunction("twice_registered_fn", secondFunction);
  EXPECT_EQ(registry().globalScope.functions.at("twice_registered_fn"), secondFunction);
  // A string passed to echo is printed in quotes, hence the escaped quotes in the expected
  // message.
  EXPECT_EQ(scriptrun::messagesOf("echo(twice_registered_fn());"), Messages{"ECHO: \"second\""});
}

// The guarded builtins are given this object's address and stay in the registry after their test,
// so it needs static lifetime. It can also be found by its name, which Feature::enable relies on
// below.
Feature guardFeature("registry-test-guard", "Guards the builtins of the registry test.");

ScriptValue guardedValue(const Context *, const EvalContext *) { return ScriptValue(42); }

TEST(BuiltinRegistry, GuardedBuiltinsNeedTheirFeature)
{
  registry();
  BuiltinRegistry::registerModule("guarded", new scriptrun::ProbeModule(&guardFeature));
  BuiltinRegistry::registerFunction("guarded_fn", new BuiltinFunction(&guardedValue, &guardFeature));
  EXPECT_TRUE(registry().globalScope.modules.at("guarded")->hasFeatureGuard());

  // Set explicitly, so the first half of the test does not depend on the state a feature starts
  // in.
  guardFeature.setEnabled(false);
  auto run = instantiateScript("guarded(); echo(guarded_fn());");
  // A disabled builtin is first reported as not enabled and then treated as unknown, which gives
  // two warnings per call. The function call yields undef, and echo still prints it.
  EXPECT_EQ(run.messages, (Messages{"WARNING: Experimental builtin module 'guarded' is not enabled.",
                                    "WARNING: Ignoring unknown module 'guarded'.",
                                    "WARNING: Experimental builtin function 'guarded_fn' is not enabled.",
                                    "WARNING: Ignoring unknown function 'guarded_fn'.", "ECHO: undef"}));
  // The disabled module adds no node; the one group inside the root comes from echo.
  EXPECT_EQ(run.tree, "group() {\n\tgroup();\n}");

  // The builtins are not registered again: the guard is looked at when a script uses them, so
  // switching the feature on takes effect for entries already in the registry.
  Feature::enable("registry-test-guard", true);
  run = instantiateScript("guarded(); echo(guarded_fn());");
  EXPECT_EQ(run.messages, Messages{"ECHO: 42"});
  EXPECT_EQ(run.tree, "group() {\n\tprobe();\n\tgroup();\n}");
  // The feature is shared by the whole process, so it is switched off again for whatever runs
  // next.
  guardFeature.setEnabled(false);
}

TEST(BuiltinRegistry, InstallsTheHooksOfTheLanguageCore)
{
  BuiltinRegistry &self = registry();
  EXPECT_EQ(BuiltinScope::scope(), &self.globalScope);
  // The nodes made below keep a pointer to this call, so it has to outlive them.
  const ModuleInstantiation call("group");
  AbstractNode::nextIndex = 7;
  AbstractNode *node = NodeFactory::instance().createGroupNode(&call);
  EXPECT_EQ(node->name(), "group");
  EXPECT_EQ(node->index(), 7);
  EXPECT_EQ(node->modinst, &call);
  // Elements of a braced list are evaluated from left to right, so the numbering is fixed: the
  // parent took 7, the first child takes 8 and the second 9.
  NodeFactory::instance().appendChildren(
      node, {NodeFactory::instance().createGroupNode(&call), NodeFactory::instance().createGroupNode(&call)});
  ASSERT_EQ(node->children.size(), 2u);
  EXPECT_EQ(node->children[1]->index(), 9);
  // The test holds the only pointer to the parent, so it has to hand it back to the factory; the
  // two children belong to the parent by now.
  NodeFactory::instance().destroyNode(node);
}

// In a process of its own: a destroyed registry is gone for good.
TEST(BuiltinRegistryDeathTest, ErasedRegistryIsNeverMadeAgain)
{
  // In this style the child process starts the test program afresh and runs only this test, so it
  // begins without a registry from earlier tests, and the erasure does not reach the tests that
  // run in the parent.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        BuiltinRegistry *made = BuiltinRegistry::instance();
        made->registerAll();
        bool ok = BuiltinScope::scope() == &made->globalScope;
        ok = ok && BuiltinRegistry::instance(true) == nullptr;
        ok = ok && BuiltinScope::scope() == nullptr && BuiltinScope::deprecationReplacement("import_stl").empty();
        ok = ok && BuiltinRegistry::instance() == nullptr;
        // Registering after the end neither makes a registry nor keeps the module.
        BuiltinRegistry::registerModule("late", new scriptrun::ProbeModule());
        ok = ok && BuiltinRegistry::instance() == nullptr;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(BuiltinRegistryDeathTest, FirstCallWithEraseMakesAndDestroysAtOnce)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Here no registry exists before the erasing call, yet the outcome is the same as after a used
  // one: null from that call, null from the next, and no scope left installed. The checks are
  // gathered in one flag because the parent sees only the exit code of the child.
  EXPECT_EXIT(
      {
        bool ok = BuiltinRegistry::instance(true) == nullptr;
        ok = ok && BuiltinRegistry::instance() == nullptr && BuiltinScope::scope() == nullptr;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
} // namespace
