// parent_module: names on the stack of module instantiations counted from the
// innermost, the default index, conversion of the index, and both warnings.
#include "ParentModuleFunction.h"

#include "BuiltinCallSupport.h"
#include "Module.h"

#include <gtest/gtest.h>

using namespace builtintest;

namespace {
// Fills Module::callStack with names, calls builtinParentModule and compares both the returned
// name and the exact messages. The stack is shared static state, so a test creates its StackOf
// before the first call and lets the destructor empty it. Expected warnings are built from the
// index as the builtin prints it, which is the converted integer and not the argument as written.
const std::string beyond = "greater than the number of modules on the stack";

std::string indexWarning(const std::string &index) { return "WARNING: Parent module index (" + index + ") " + beyond; }

std::string negativeWarning(const std::string &index)
{
  return "WARNING: Negative parent module index (" + index + ") not allowed";
}

// Sets the stack for one test and empties it again.
class StackOf
{
public:
  // The last name is the innermost module. Assigning replaces whatever the stack held, and the
  // destructor clears it without restoring that, so two live StackOf objects would disturb each
  // other.
  explicit StackOf(std::initializer_list<std::string> names) { Module::callStack.assign(names); }
  ~StackOf() { Module::callStack.clear(); }
};

struct Case
{
  const char *what;
  std::vector<ScriptValue> arguments;
  ScriptValue expected;
  // Compared in full and in order; an empty list demands silence.
  std::vector<std::string> messages;
};

TEST(ParentModuleFunction, TwoModulesOnTheStack)
{
  // The top level called p, whose body called m.
  StackOf stack({"p", "m"});
  // Index i picks the name i places before the last: 0 is "m", 1 is "p", and no argument means 1.
  // Fractions are cut toward zero before the sign is tested, so -0.5 becomes 0 and is accepted.
  // 1e10 and NaN do not fit an int and are expected as -2147483648, hence the negative warning. An
  // explicit undef does not select the default.
  const Case cases[] = {
      {"parent_module(0)", {0}, "m", {}},
      {"parent_module()", {}, "p", {}},
      {"parent_module(1)", {1}, "p", {}},
      {"parent_module(1.9)", {1.9}, "p", {}},
      {"parent_module(-0.5)", {-0.5}, "m", {}},
      {"parent_module(2)", {2}, ScriptValue(), {indexWarning("2")}},
      {"parent_module(-1)", {-1}, ScriptValue(), {negativeWarning("-1")}},
      {"parent_module(1e10)", {1e10}, ScriptValue(), {negativeWarning("-2147483648")}},
      {"parent_module(nan)", {nan()}, ScriptValue(), {negativeWarning("-2147483648")}},
      {"parent_module(\"1\")", {"1"}, ScriptValue(), {}},
      {"parent_module(undef)", {ScriptValue()}, ScriptValue(), {}},
      {"parent_module(0, 1)", {0, 1}, ScriptValue(), {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh collector per row keeps one row's warning out of the next comparison.
    CollectedMessages collector;
    EXPECT_VALUE(call(builtinParentModule, c.arguments), c.expected);
    EXPECT_EQ(collector.lines, c.messages);
  }
}

TEST(ParentModuleFunction, EmptyStack)
{
  StackOf stack({});
  // The second row shows that the default index 1 goes through the same range check and appears in
  // the warning.
  const Case cases[] = {
      {"parent_module(0)", {0}, ScriptValue(), {indexWarning("0")}},
      {"parent_module()", {}, ScriptValue(), {indexWarning("1")}},
      {"parent_module(5)", {5}, ScriptValue(), {indexWarning("5")}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    CollectedMessages collector;
    EXPECT_VALUE(call(builtinParentModule, c.arguments), c.expected);
    EXPECT_EQ(collector.lines, c.messages);
  }
}

TEST(ParentModuleFunction, DeepStack)
{
  StackOf stack({"a", "b", "c", "d"});
  // With four names the last valid index is 3, the outermost module; 4, equal to the stack size,
  // is the first one refused.
  EXPECT_VALUE(call(builtinParentModule, {3}), "a");
  EXPECT_VALUE(call(builtinParentModule, {2}), "b");
  CollectedMessages collector;
  EXPECT_VALUE(call(builtinParentModule, {4}), ScriptValue());
  EXPECT_EQ(collector.lines, std::vector<std::string>{indexWarning("4")});
}

TEST(ParentModuleFunction, TwoArgumentsAreNotEvaluated)
{
  StackOf stack({"m"});
  CollectedMessages collector;
  // Either witness would leave a warning if evaluated, so the count must be tested first.
  EXPECT_VALUE(callWith(builtinParentModule, {witness("a"), witness("b")}), ScriptValue());
  EXPECT_TRUE(collector.lines.empty());
}
} // namespace
