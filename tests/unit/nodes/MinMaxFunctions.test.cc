// min and max over number arguments and over a single vector: kinds, ties, NaN, and
// the stop at the first argument that is not a number.
#include "MinMaxFunctions.h"

#include "BuiltinCallSupport.h"

#include <gtest/gtest.h>

using namespace builtintest;

namespace {
TEST(MinMaxFunctions, Results)
{
  const CallCase cases[] = {
      {"min(5)", builtinMin, {5}, 5},
      {"min()", builtinMin, {}, ScriptValue()},
      {"max()", builtinMax, {}, ScriptValue()},
      {"min([])", builtinMin, {vec({})}, ScriptValue()},
      {"min(\"a\")", builtinMin, {"a"}, ScriptValue()},
      {"min(true)", builtinMin, {true}, ScriptValue()},
      {"min(3, 1, 2)", builtinMin, {3, 1, 2}, 1},
      {"max(3, 1, 2)", builtinMax, {3, 1, 2}, 3},
      {"min([3, 1, 2])", builtinMin, {vec({3, 1, 2})}, 1},
      {"max([1, 5, 3])", builtinMax, {vec({1, 5, 3})}, 5},
      {"min(1, \"x\")", builtinMin, {1, "x"}, ScriptValue()},
      {"min(3, [1])", builtinMin, {3, vec({1})}, ScriptValue()},
      {"min([1], 3)", builtinMin, {vec({1}), 3}, ScriptValue()},
      {"max([1, 2], [3])", builtinMax, {vec({1, 2}), vec({3})}, ScriptValue()},
      // A single vector: any kind may win, elements that do not compare are passed over.
      {"min([\"b\", \"a\", \"c\"])", builtinMin, {vec({"b", "a", "c"})}, "a"},
      {"max([\"b\", 7, \"c\"])", builtinMax, {vec({"b", 7, "c"})}, "c"},
      {"min([[2], [1]])", builtinMin, {vec({vec({2}), vec({1})})}, vec({2})},
      {"min([undef, 1])", builtinMin, {vec({ScriptValue(), 1})}, ScriptValue()},
      {"max([true])", builtinMax, {vec({true})}, true},
      // NaN first stays; NaN later is never taken.
      {"min(nan, 1)", builtinMin, {nan(), 1}, nan()},
      {"min(1, nan, 0)", builtinMin, {1, nan(), 0}, 0},
      {"max([nan, 2])", builtinMax, {vec({nan(), 2})}, nan()},
      {"max([2, nan, 1])", builtinMax, {vec({2, nan(), 1})}, 2},
      {"min(-0, 0)", builtinMin, {-0.0, 0}, -0.0},
      {"max(0, -0)", builtinMax, {0, -0.0}, 0},
  };
  CollectedMessages collector;
  for (const CallCase &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_VALUE(call(c.function, c.arguments), c.expected);
  }
  EXPECT_TRUE(collector.lines.empty());
}

TEST(MinMaxFunctions, TiesKeepTheEarlierElement)
{
  // Equal but distinguishable: the sign of zero shows which element was kept.
  EXPECT_VALUE(call(builtinMax, {vec({1, 0.0, -0.0})}), 1);
  EXPECT_VALUE(call(builtinMin, {vec({0.0, -0.0})}), 0.0);
  EXPECT_VALUE(call(builtinMin, {vec({-0.0, 0.0})}), -0.0);
  EXPECT_VALUE(call(builtinMax, {-0.0, 0.0}), -0.0);
}

TEST(MinMaxFunctions, StopsAtTheFirstArgumentThatIsNotANumber)
{
  CollectedMessages collector;
  EXPECT_VALUE(callWith(builtinMin, {constant(1), witness("first"), witness("second")}), ScriptValue());
  EXPECT_EQ(collector.lines, std::vector<std::string>{unknownVariableWarning("first")});
}

TEST(MinMaxFunctions, FirstArgumentIsNotANumber)
{
  CollectedMessages collector;
  EXPECT_VALUE(callWith(builtinMax, {constant("a"), witness("later")}), ScriptValue());
  EXPECT_TRUE(collector.lines.empty());
}
} // namespace
