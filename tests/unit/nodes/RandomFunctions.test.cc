// rands: seeded calls reproduce the outputs of the published MT19937 generator, the
// bounds, count and seed conversions, and unseeded calls.
#include "RandomFunctions.h"

#include "BuiltinCallSupport.h"

#include <gtest/gtest.h>

using namespace builtintest;

namespace {
const double twoTo32 = 4294967296.0;

std::vector<double> numbersOf(const ScriptValue &value)
{
  std::vector<double> numbers;
  for (const ScriptValue &element : value.toVector()) {
    EXPECT_EQ(element.type(), ScriptValue::Kind::Number);
    numbers.push_back(element.toDouble());
  }
  return numbers;
}

TEST(RandomFunctions, SeededCallsFollowTheMersenneTwister)
{
  // The first outputs of MT19937 seeded with 5489 and with 42.
  EXPECT_EQ(numbersOf(call(builtinRands, {0, 1, 3, 5489})),
            (std::vector<double>{3499211612 / twoTo32, 581869302 / twoTo32, 3890346734 / twoTo32}));
  EXPECT_EQ(numbersOf(call(builtinRands, {0, 1, 2, 42})),
            (std::vector<double>{1608637542 / twoTo32, 3421126067 / twoTo32}));
  // Scaled into [min, max): min + (max - min) * u / 2^32.
  EXPECT_EQ(numbersOf(call(builtinRands, {10, 20, 1, 5489})), (std::vector<double>{10 + 10 * 3499211612.0 / twoTo32}));
}

TEST(RandomFunctions, TheSameSeedGivesTheSameNumbers)
{
  const ScriptValue first = call(builtinRands, {0, 1, 3, 42});
  call(builtinRands, {0, 1, 5});
  call(builtinRands, {0, 1, 4, 7});
  EXPECT_VALUE(call(builtinRands, {0, 1, 3, 42}), first);
  for (double v : numbersOf(first)) {
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 1);
  }
}

TEST(RandomFunctions, SeedConversion)
{
  // Truncated toward zero, then the low 32 bits.
  EXPECT_VALUE(call(builtinRands, {0, 1, 2, 5489.9}), call(builtinRands, {0, 1, 2, 5489}));
  EXPECT_VALUE(call(builtinRands, {0, 1, 2, 4294967296.0 + 5489}), call(builtinRands, {0, 1, 2, 5489}));
  EXPECT_EQ(numbersOf(call(builtinRands, {0, 1, 1, -1})), (std::vector<double>{419326371 / twoTo32}));
  EXPECT_EQ(numbersOf(call(builtinRands, {0, 1, 1, -0.5})), (std::vector<double>{2357136044 / twoTo32}));
}

TEST(RandomFunctions, BoundsAndCount)
{
  // Swapped bounds draw the same numbers as the ordered ones.
  const ScriptValue swapped = call(builtinRands, {5, 1, 4, 9});
  EXPECT_VALUE(swapped, call(builtinRands, {1, 5, 4, 9}));
  for (double v : numbersOf(swapped)) {
    EXPECT_GE(v, 1);
    EXPECT_LT(v, 5);
  }
  EXPECT_VALUE(call(builtinRands, {2, 2, 3}), vec({2, 2, 2}));
  EXPECT_VALUE(call(builtinRands, {2, 2, 0}), vec({}));
  EXPECT_VALUE(call(builtinRands, {0, 1, -1}), vec({}));
  EXPECT_VALUE(call(builtinRands, {0, 1, 0}), vec({}));
  EXPECT_VALUE(call(builtinRands, {0, 1, nan()}), vec({}));
  EXPECT_VALUE(call(builtinRands, {0, 1, 1e10}), vec({})); // does not fit 32 bits
  EXPECT_EQ(call(builtinRands, {0, 1, 2.9, 1}).toVector().size(), 2u);
  EXPECT_EQ(call(builtinRands, {0, 1, 5}).toVector().size(), 5u);
}

TEST(RandomFunctions, UnfitArgumentsGiveUndef)
{
  CollectedMessages collector;
  EXPECT_VALUE(call(builtinRands, {0, 1}), ScriptValue());
  EXPECT_VALUE(call(builtinRands, {0, 1, 2, 3, 4}), ScriptValue());
  EXPECT_VALUE(call(builtinRands, {"0", 1, 2}), ScriptValue());
  EXPECT_VALUE(call(builtinRands, {0, true, 2}), ScriptValue());
  EXPECT_VALUE(call(builtinRands, {0, 1, vec({2})}), ScriptValue());
  EXPECT_VALUE(call(builtinRands, {0, 1, 2, "seed"}), ScriptValue());
  EXPECT_TRUE(collector.lines.empty());

  // Tested in order: a bad min leaves the rest unevaluated.
  EXPECT_VALUE(callWith(builtinRands, {constant("x"), witness("max"), witness("count")}), ScriptValue());
  EXPECT_TRUE(collector.lines.empty());
  EXPECT_VALUE(callWith(builtinRands, {constant(0), constant(1), witness("count"), witness("seed")}), ScriptValue());
  EXPECT_EQ(collector.lines, std::vector<std::string>{unknownVariableWarning("count")});
}

TEST(RandomFunctions, NonFiniteBoundsEnd)
{
  // No draw can fall below max here; the calls must still end with count values.
  EXPECT_EQ(call(builtinRands, {0, HUGE_VAL, 3, 1}).toVector().size(), 3u);
  EXPECT_EQ(call(builtinRands, {-HUGE_VAL, 0, 3, 1}).toVector().size(), 3u);
  EXPECT_EQ(call(builtinRands, {nan(), 1, 3, 1}).toVector().size(), 3u);
  EXPECT_EQ(call(builtinRands, {-1e308, 1e308, 3, 1}).toVector().size(), 3u);
}
} // namespace
