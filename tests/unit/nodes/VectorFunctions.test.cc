// concat, norm and cross: splicing, sums of squares, and each refusal of cross with
// its message, in the order the tests run.
#include "VectorFunctions.h"

#include "BuiltinCallSupport.h"

#include <gtest/gtest.h>

using namespace builtintest;

namespace {
// Passes ready values through call, or argument expressions through callWith where evaluation
// itself is under test, and compares the returned value with the expected one. A collector is
// created before the calls whose messages matter, and gathers lines until its scope ends. Concat
// removes one level of vector from an argument: [1, 2], 3 and [[4]] give [1, 2, 3, [4]]. Norm and
// cross answer undef to what they refuse, and the collected lines show which refusals also print a
// message.
TEST(VectorFunctions, Concat)
{
  EXPECT_VALUE(call(builtinConcat, {vec({1, 2}), 3, vec({vec({4})})}), vec({1, 2, 3, vec({4})}));
  EXPECT_VALUE(call(builtinConcat, {}), vec({}));
  EXPECT_VALUE(call(builtinConcat, {vec({}), vec({})}), vec({}));
  EXPECT_VALUE(call(builtinConcat, {"ab", ScriptValue(), true}), vec({"ab", ScriptValue(), true}));
  // A range is one element, not spliced.
  const ScriptValue range(ValueRange(0, 1, 3));
  EXPECT_VALUE(call(builtinConcat, {range, vec({5})}), vec({range, 5}));
}

// The result is the root of the sum of squares: [3, 4] gives the root of 9 + 16, which is 5, and
// an empty vector gives 0. A wrong count or an argument that is no vector is refused silently; a
// vector with an unfit element is refused with a warning.
TEST(VectorFunctions, Norm)
{
  CollectedMessages collector;
  EXPECT_VALUE(call(builtinNorm, {vec({3, 4})}), 5);
  EXPECT_VALUE(call(builtinNorm, {vec({})}), 0);
  EXPECT_VALUE(call(builtinNorm, {vec({-2})}), 2);
  EXPECT_VALUE(call(builtinNorm, {vec({1, 2, 2})}), 3);
  EXPECT_VALUE(call(builtinNorm, {3}), ScriptValue());
  EXPECT_VALUE(call(builtinNorm, {}), ScriptValue());
  EXPECT_VALUE(call(builtinNorm, {vec({3}), vec({4})}), ScriptValue());
  EXPECT_VALUE(call(builtinNorm, {"34"}), ScriptValue());
  // Must stand before the next two calls, because the same collector goes on to gather their
  // warnings.
  EXPECT_TRUE(collector.lines.empty());

  // The 3 ahead of the string doesn't survive as a partial sum; the whole result is undef.
  EXPECT_VALUE(call(builtinNorm, {vec({3, "4"})}), ScriptValue());
  EXPECT_VALUE(call(builtinNorm, {vec({vec({3})})}), ScriptValue());
  // One line for each of the two calls, with two leading blanks that belong to the expected text.
  EXPECT_EQ(collector.lines, (std::vector<std::string>(2, "  WARNING: Incorrect arguments to norm()")));
}

struct CrossCase
{
  const char *what;
  std::vector<ScriptValue> arguments;
  const char *message; // null: no message, the result is a vector
};

// The checks run in a fixed order: count, type, size, then the elements. The first that fails
// decides the message, and no second message follows.
TEST(VectorFunctions, CrossRefusals)
{
  const char *count = "WARNING: Invalid number of parameters for cross()";
  const char *type = "WARNING: Invalid type of parameters for cross()";
  const char *size = "WARNING: Invalid vector size of parameter for cross()";
  const char *value = "WARNING: Invalid value in parameter vector for cross()";
  const char *isNan = "WARNING: Invalid value (NaN) in parameter vector for cross()";
  const char *isInf = "WARNING: Invalid value (INF) in parameter vector for cross()";
  // Some rows are wrong in two ways to pin that order. In "type before size" the first vector is
  // too short and the second argument is no vector, and the type message wins. At one index the
  // first vector's element is examined before the second's.
  const CrossCase cases[] = {
      {"cross([1, 2, 3])", {vec({1, 2, 3})}, count},
      {"cross()", {}, count},
      {"cross(a, b, c)", {vec({1, 0, 0}), vec({0, 1, 0}), vec({0, 0, 1})}, count},
      {"cross(1, [0, 1, 0])", {1, vec({0, 1, 0})}, type},
      {"cross([1, 0, 0], \"abc\")", {vec({1, 0, 0}), "abc"}, type},
      {"cross([1, 0], [0, 1, 0])", {vec({1, 0}), vec({0, 1, 0})}, size},
      {"cross([1, 0, 0], [0, 1, 0, 0])", {vec({1, 0, 0}), vec({0, 1, 0, 0})}, size},
      {"type before size", {vec({1}), 2}, type},
      {"cross([1, \"0\", 0], [0, 1, 0])", {vec({1, "0", 0}), vec({0, 1, 0})}, value},
      {"cross([1, 0, 0], [0, 1, undef])", {vec({1, 0, 0}), vec({0, 1, ScriptValue()})}, value},
      {"cross([nan, 0, 0], [0, 1, 0])", {vec({nan(), 0, 0}), vec({0, 1, 0})}, isNan},
      {"cross([1, 0, 0], [0, -inf, 0])", {vec({1, 0, 0}), vec({0, -HUGE_VAL, 0})}, isInf},
      // Index by index: a NaN at index 0 is found before a string at index 1.
      {"NaN at 0 before a string at 1", {vec({nan(), "x", 0}), vec({0, 1, 0})}, isNan},
      {"infinity at 0 before a NaN at 2", {vec({inf(), 0, nan()}), vec({0, 1, 0})}, isInf},
      {"string at 0 before a NaN at 0 of the other", {vec({"x", 0, 0}), vec({nan(), 1, 0})}, value},
  };
  for (const CrossCase &c : cases) {
    SCOPED_TRACE(c.what);
    // A new collector per case, so that the single line expected below can only come from this
    // call.
    CollectedMessages collector;
    EXPECT_VALUE(call(builtinCross, c.arguments), ScriptValue());
    EXPECT_EQ(collector.lines, std::vector<std::string>{c.message});
  }
}

TEST(VectorFunctions, CrossProducts)
{
  CollectedMessages collector;
  EXPECT_VALUE(call(builtinCross, {vec({1, 0, 0}), vec({0, 1, 0})}), vec({0, 0, 1}));
  EXPECT_VALUE(call(builtinCross, {vec({0, 1, 0}), vec({1, 0, 0})}), vec({0, 0, -1}));
  // Worked out: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3. The rows above show that swapping
  // the arguments flips the sign, and the row below that parallel vectors give zeros.
  EXPECT_VALUE(call(builtinCross, {vec({1, 2, 3}), vec({4, 5, 6})}), vec({-3, 6, -3}));
  EXPECT_VALUE(call(builtinCross, {vec({2, 0, 0}), vec({4, 0, 0})}), vec({0, 0, 0}));
  EXPECT_TRUE(collector.lines.empty());
}

// The witness would leave an unknown-variable warning if it were evaluated. Finding the count
// message alone proves that the count is checked first.
TEST(VectorFunctions, CrossWithWrongCountEvaluatesNothing)
{
  CollectedMessages collector;
  EXPECT_VALUE(callWith(builtinCross, {witness("a")}), ScriptValue());
  EXPECT_EQ(collector.lines, std::vector<std::string>{"WARNING: Invalid number of parameters for cross()"});
}
} // namespace
