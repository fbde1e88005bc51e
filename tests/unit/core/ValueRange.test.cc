// Step counts, normalisation and iteration of ranges.
#include "CollectedMessages.h"
#include "ScriptValue.h"
#include "ValueRange.h"

#include <gtest/gtest.h>
#include <limits>

namespace {
const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

struct StepCase
{
  double begin, step, end;
  uint32_t count;
};

void PrintTo(const StepCase &c, std::ostream *os)
{
  *os << c.begin << " by " << c.step << " to " << c.end << " -> " << c.count;
}

class StepCount : public ::testing::TestWithParam<StepCase>
{
};

TEST_P(StepCount, Table)
{
  const auto &c = GetParam();
  EXPECT_EQ(ValueRange(c.begin, c.step, c.end).stepCount(), c.count);
}

// The count is not the number of values: (0, 0.1, 1) counts 9 but iterates over eleven. Equal
// bounds and a step pointing away from the end give 0. The largest uint32_t, 4294967295, stands
// for a zero step between different bounds, NaN anywhere, an infinite bound, or a quotient too
// large for the type, as with a step of 1e-300.
INSTANTIATE_TEST_SUITE_P(Cases, StepCount,
                         ::testing::Values(StepCase{3, 1, 3, 0}, StepCase{3, 0, 3, 0}, StepCase{5, 1, 0, 0},
                                           StepCase{0, -1, 5, 0}, StepCase{0, 0, 1, 4294967295u},
                                           StepCase{0, 0.0000001, 1, 10000000}, StepCase{0, 1, 999999, 999999},
                                           StepCase{0, 0.1, 1, 9}, StepCase{5, -2, 0, 2},
                                           StepCase{0, nan, 1, 4294967295u}, StepCase{nan, 1, 1, 4294967295u},
                                           StepCase{0, 1, inf, 4294967295u}, StepCase{-inf, 1, 0, 4294967295u},
                                           StepCase{0, inf, 1, 0}, StepCase{0, 1e-300, 1, 4294967295u},
                                           StepCase{0, 1, 4294967295.0, 4294967295u}));

std::vector<std::string> texts(const ValueRange &range, size_t limit = 100)
{
  std::vector<std::string> out;
  // The limit turns an iteration that would never end into a wrong size instead of a hanging test.
  for (auto it = range.beginIterator(); it != range.endIterator() && out.size() < limit; ++it) {
    out.push_back(ScriptValue(*it).toString());
  }
  return out;
}

TEST(RangeIterator, AccumulatesSteps)
{
  using V = std::vector<std::string>;
  // Ten additions of 0.1 give slightly less than 1, so the last value is still inside the range;
  // the number text hides the error and shows "1".
  EXPECT_EQ(texts(ValueRange(0, 0.1, 1)), (V{"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"}));
  EXPECT_EQ(texts(ValueRange(0, 2, 5)), (V{"0", "2", "4"}));
  EXPECT_EQ(texts(ValueRange(3, -1, 1)), (V{"3", "2", "1"}));
  EXPECT_EQ(texts(ValueRange(1, 0, 5)), V{});
  // A zero step yields nothing even when begin equals end, whereas any other step, as in the next
  // line, yields that one value.
  EXPECT_EQ(texts(ValueRange(2, 0, 2)), V{});
  EXPECT_EQ(texts(ValueRange(2, 1, 2)), (V{"2"}));
  EXPECT_EQ(texts(ValueRange(5, 1, 0)), V{});
}

TEST(RangeIterator, AccumulatedValuesAreNotRecomputed)
{
  const ValueRange r(0, 0.1, 1);
  auto it = r.beginIterator();
  for (int i = 0; i < 3; ++i) ++it;
  // Exact comparison is intended: the same additions in the same order give 0.30000000000000004,
  // while computing begin + 3 * step afresh is not what the iterator promises.
  EXPECT_EQ(*it, 0.1 + 0.1 + 0.1);
  EXPECT_NE(*it, 0.3);
}

TEST(RangeIterator, PostfixReturnsThePreviousPosition)
{
  const ValueRange r(1, 1, 3);
  auto it = r.beginIterator();
  auto before = it++;
  EXPECT_EQ(*before, 1);
  EXPECT_EQ(*it, 2);
}

// Adding 1 to 1e17 gives 1e17 again: the range must still end.
TEST(RangeIterator, StepTooSmallToChangeTheValueEnds)
{
  // Doubles near 1e17 lie 16 apart, so adding 1 rounds back to 1e17 and the end is never reached
  // by stepping. The step count stays small, yet iteration must stop after the first value.
  const ValueRange r(1e17, 1, 1e17 + 100);
  EXPECT_LT(r.stepCount(), 9999u);
  EXPECT_EQ(texts(r, 1000).size(), 1u);
}

TEST(RangeIterator, NanStepEnds)
{
  // NaN compares false with everything, itself included, so a plain comparison with the end would
  // never finish. Whether the first value is still delivered is left open.
  EXPECT_LE(texts(ValueRange(0, nan, 5), 1000).size(), 1u);
  EXPECT_LE(texts(ValueRange(nan, 1, 5), 1000).size(), 1u);
}

TEST(RangeNormalize, SwapsBackwardRangesWithOneNotice)
{
  std::vector<std::string> seen;
  // Only a and b run backward with a positive step and get swapped. c is in order, d cannot be
  // compared because of its NaN, and e counts down on purpose, so its begin stays 5.
  ValueRange a(5, 1, 0), b(9, 1, 2), c(0, 1, 5), d(nan, 1, 5), e(5, -1, 0);
  {
    CollectedMessages messages;
    a.normalize();
    b.normalize();
    c.normalize();
    d.normalize();
    e.normalize();
    // The collector ends with this block, so its lines are copied out first. Two ranges are
    // swapped, but a single notice is expected.
    seen = messages.lines;
  }
  EXPECT_EQ(a.begin, 0);
  EXPECT_EQ(a.end, 5);
  EXPECT_EQ(b.begin, 2);
  EXPECT_EQ(c.begin, 0);
  EXPECT_EQ(e.begin, 5);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(
      seen[0],
      "DEPRECATED: Using ranges of the form [begin:end] with begin value greater than the end value is deprecated.");
}
} // namespace
