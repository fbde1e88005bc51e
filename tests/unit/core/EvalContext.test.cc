// Call contexts: reading the arguments and the children of one call.
#include "EvalContext.h"

#include "EvaluationTestSupport.h"

#include <gtest/gtest.h>

using namespace evaltest;

namespace {

// Adds a parsed call to the ScriptTest fixture, whose root context and collected messages the
// tests use directly.
class EvalContextTest : public ScriptTest
{
protected:
  // The instantiation of the script's first top-level call.
  const ModuleInstantiation *firstCall(const std::string &script)
  {
    // The fixture's module owns the tree the returned pointer points into, so a second firstCall
    // invalidates the result of the first.
    module = parseScript(script);
    // Null for a failed parse as well as for a script without calls, so callers must check before
    // using it.
    return module && !module->scope.children.empty() ? module->scope.children[0] : nullptr;
  }
};

TEST_F(EvalContextTest, ArgumentsAreReadAsWrittenAndEvaluatedAnew)
{
  // Covers one positional argument, one whose evaluation leaves a message, and one that depends on
  // the context it is resolved in.
  const ModuleInstantiation *inst = firstCall("m(1, b = note(\"v\"), c = a);");
  ASSERT_NE(inst, nullptr);
  Context caller(root.get());
  caller.define_variable("a", ScriptValue(5));
  EvalContext call(&caller, &inst->arguments, &inst->scope);
  ASSERT_EQ(call.argumentCount(), 3u);
  EXPECT_EQ(call.argumentName(0), "");
  EXPECT_EQ(call.argumentName(1), "b");
  EXPECT_EQ(call.argumentName(2), "c");
  EXPECT_EQ(call.argumentValue(0), ScriptValue(1));
  EXPECT_EQ(call.argumentValue(1), ScriptValue("v"));
  // The repeated read is deliberate: the value is the same, but note runs again, so two "NOTE: v"
  // lines show that results are not cached.
  EXPECT_EQ(call.argumentValue(1), ScriptValue("v"));
  EXPECT_EQ(messages->lines, (std::vector<std::string>{"NOTE: v", "NOTE: v"}));
  // Without a context the argument resolves where the call is written; with one, there.
  EXPECT_EQ(call.argumentValue(2), ScriptValue(5));
  Context elsewhere(root.get());
  elsewhere.define_variable("a", ScriptValue(6));
  EXPECT_EQ(call.argumentValue(2, &elsewhere), ScriptValue(6));
  // The call context holds nothing itself.
  EXPECT_TRUE(call.variables.empty());
  EXPECT_TRUE(call.specialVariables.empty());
}

TEST_F(EvalContextTest, ArgumentWithoutExpressionIsUndef)
{
  AssignmentList parameters{Assignment("p")};
  EvalContext call(root.get(), &parameters);
  EXPECT_EQ(call.argumentName(0), "p");
  EXPECT_TRUE(call.argumentValue(0).isUndefined());
  EXPECT_TRUE(messages->lines.empty());
}

TEST_F(EvalContextTest, ChildrenOfTheCall)
{
  // A null first marks a row without children, for which only the count is checked.
  const struct
  {
    const char *script;
    size_t count;
    const char *first;
  } cases[] = {
      {"m() { leaf(); report(); }", 2, "leaf"},
      {"m() report();", 1, "report"},
      {"m();", 0, nullptr},
  };
  for (const auto &c : cases) {
    const ModuleInstantiation *inst = firstCall(c.script);
    ASSERT_NE(inst, nullptr) << c.script;
    EvalContext call(root.get(), &inst->arguments, &inst->scope);
    EXPECT_EQ(call.childCount(), c.count) << c.script;
    if (c.first) {
      ASSERT_NE(call.child(0), nullptr);
      EXPECT_EQ(call.child(0)->name, c.first) << c.script;
      // Compares pointers: the context hands out the parsed instantiation itself, not a copy.
      EXPECT_EQ(call.child(0), inst->scope.children[0]);
    }
  }
  // A function call has no child scope.
  AssignmentList none;
  // With a null scope the count is 0 and child(0) gives null, so neither needs a scope to look
  // into.
  EvalContext functionCall(root.get(), &none, nullptr);
  EXPECT_EQ(functionCall.childCount(), 0u);
  EXPECT_EQ(functionCall.child(0), nullptr);
}

} // namespace
