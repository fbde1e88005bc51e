// lookup: interpolation between the nearest rows below and above the key, clamping at
// both ends, unsorted tables, skipped rows, equal keys, and unfit arguments.
#include "LookupFunction.h"

#include "BuiltinCallSupport.h"

#include <gtest/gtest.h>

using namespace builtintest;

namespace {
// One lookup of a key in a table. The fields have the order in which the rows below fill them, and
// what names the row in a failure.
struct Case
{
  const char *what;
  ScriptValue key;
  ScriptValue table;
  ScriptValue expected;
};

TEST(LookupFunction, Results)
{
  // Two rows on the straight line value = 2 * key, so results between them are easy to check: key
  // 1 gives 2 and key 2 gives 4.
  const ScriptValue line = vec({vec({0, 0}), vec({4, 8})});
  // In the unsorted table key 7 lies between 5 and 10, so the result is 50 + 2/5 * 50 = 70. The
  // first row is stricter than the others: if it is not a pair of numbers the result is undefined,
  // even with a fitting row after it, while a later unfit row is just passed over.
  const Case cases[] = {
      {"inside", 2, line, 4},
      {"below every key", -1, line, 0},
      {"above every key", 9, line, 8},
      {"exact hit on the first row", 0, line, 0},
      {"exact hit on the last row", 4, line, 8},
      {"a quarter of the way", 1, line, 2},
      {"unsorted, inside", 7, vec({vec({10, 100}), vec({0, 0}), vec({5, 50})}), 70},
      {"unsorted, below", 2, vec({vec({10, 100}), vec({5, 50})}), 50},
      {"unsorted, above", 7, vec({vec({5, 50}), vec({0, 0})}), 50},
      {"first row between the others", 3, vec({vec({5, 50}), vec({6, 60}), vec({0, 0})}), 30},
      {"one row, key below", -5, vec({vec({1, 7})}), 7},
      {"one row, key above", 5, vec({vec({1, 7})}), 7},
      {"equal keys: the earlier row", 1, vec({vec({0, 0}), vec({1, 10}), vec({1, 20}), vec({2, 30})}), 10},
      {"equal keys above: the earlier row", 5, vec({vec({0, 0}), vec({1, 10}), vec({1, 20})}), 10},
      {"rows that are not pairs are skipped", 2, vec({vec({0, 0}), vec({1, "x"}), vec({1, 2, 3}), 7, vec({4, 8})}), 4},
      {"table empty", 1, vec({}), ScriptValue()},
      {"table not a vector", 1, 5, ScriptValue()},
      {"key not a number", "x", vec({vec({0, 0})}), ScriptValue()},
      {"first row not a pair", 1, vec({vec({0, 0, 0}), vec({2, 2})}), ScriptValue()},
      {"first row not numbers", 1, vec({vec({"0", 0}), vec({2, 2})}), ScriptValue()},
  };
  CollectedMessages collector;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_VALUE(call(builtinLookup, {c.key, c.table}), c.expected);
  }
  // Covers all the rows at once: the unfit tables and keys give an undefined value without a
  // warning.
  EXPECT_TRUE(collector.lines.empty());
}

TEST(LookupFunction, ArgumentCounts)
{
  CollectedMessages collector;
  EXPECT_VALUE(call(builtinLookup, {}), ScriptValue());
  EXPECT_VALUE(call(builtinLookup, {1}), ScriptValue());
  // Further arguments are ignored and not evaluated.
  const ScriptValue line = vec({vec({0, 0}), vec({4, 8})});
  // Evaluating a witness would add an unknown variable warning to the collector, so the empty list
  // afterwards proves that the third argument was not touched.
  EXPECT_VALUE(callWith(builtinLookup, {constant(2), constant(line), witness("extra")}), 4);
  EXPECT_TRUE(collector.lines.empty());
  // A key that is not a number leaves the table unevaluated.
  EXPECT_VALUE(callWith(builtinLookup, {constant("x"), witness("table")}), ScriptValue());
  EXPECT_TRUE(collector.lines.empty());
}
} // namespace
