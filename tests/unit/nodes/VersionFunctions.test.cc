// version and version_num: the version vector, its number, and versions given as
// arguments.
#include "VersionFunctions.h"

#include "BuiltinCallSupport.h"

#include <gtest/gtest.h>

using namespace builtintest;

namespace {
// Compares the version vector and the number made from it with fixed values, so a change of
// version must be carried into both tests. Witness arguments reveal evaluation by the warning they
// leave, and an empty collector shows that they were not touched.
TEST(VersionFunctions, Version)
{
  CollectedMessages collector;
  EXPECT_VALUE(call(builtinVersion, {}), vec({2014, 7, 22}));
  // Arguments are ignored and never evaluated.
  EXPECT_VALUE(callWith(builtinVersion, {witness("ignored"), constant(1)}), vec({2014, 7, 22}));
  EXPECT_TRUE(collector.lines.empty());
}

TEST(VersionFunctions, VersionNum)
{
  struct Case
  {
    const char *what;
    std::vector<ScriptValue> arguments;
    ScriptValue expected;
  };
  // The number is first * 10000 + second * 100 + third, so [1, 2, 3] gives 10000 + 200 + 3 =
  // 10203. A missing third element counts as 0: [2015, 3] gives 20150300. One element, four
  // elements or any element that is no number gives undef.
  const Case cases[] = {
      {"version_num()", {}, 20140722},
      {"version_num([1, 2, 3])", {vec({1, 2, 3})}, 10203},
      {"version_num([1, 2])", {vec({1, 2})}, 10200},
      {"only the first argument counts", {vec({1, 2, 3}), "x"}, 10203},
      {"version_num([2015, 3])", {vec({2015, 3})}, 20150300},
      {"version_num(\"x\")", {"x"}, ScriptValue()},
      {"version_num([\"a\", \"b\"])", {vec({"a", "b"})}, ScriptValue()},
      {"version_num([1])", {vec({1})}, ScriptValue()},
      {"version_num([1, 2, 3, 4])", {vec({1, 2, 3, 4})}, ScriptValue()},
      {"version_num([1, 2, \"3\"])", {vec({1, 2, "3"})}, ScriptValue()},
      {"version_num(undef)", {ScriptValue()}, ScriptValue()},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_VALUE(call(builtinVersionNum, c.arguments), c.expected);
  }
}

// The table above shows that a second argument doesn't change the result; this shows that it isn't
// evaluated either.
TEST(VersionFunctions, VersionNumEvaluatesOnlyTheFirstArgument)
{
  CollectedMessages collector;
  EXPECT_VALUE(callWith(builtinVersionNum, {constant(vec({1, 2})), witness("second")}), 10200);
  EXPECT_TRUE(collector.lines.empty());
}
} // namespace
