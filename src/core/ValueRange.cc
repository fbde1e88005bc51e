// Range normalisation, step count and iteration.
#include "ValueRange.h"

#include "Messages.h"

#include <cmath>

void ValueRange::normalize()
{
  if (step > 0 && begin > end) {
    std::swap(begin, end);
    printDeprecationOnce(
        "DEPRECATED: Using ranges of the form [begin:end] with begin value greater than the end value is deprecated.");
  }
}

uint32_t ValueRange::stepCount() const
{
  constexpr uint32_t never = 4294967295u;
  if (std::isnan(step)) return never;
  if (!std::isfinite(begin) || !std::isfinite(end)) return never;
  if (begin == end) return 0;
  if (std::isinf(step)) return 0;
  if (step == 0) return never;
  // Extended precision keeps a quotient just below a whole number below it (0 to 1 by 0.1 is 9).
  long double steps;
  if (step < 0) {
    if (begin < end) return 0;
    steps = (static_cast<long double>(begin) - end) / -static_cast<long double>(step);
  }
  else {
    if (begin > end) return 0;
    steps = (static_cast<long double>(end) - begin) / static_cast<long double>(step);
  }
  if (steps >= 4294967296.0L) return never;
  return static_cast<uint32_t>(steps);
}

ValueRange::iterator::iterator(const ValueRange &range, IterState state)
    : range(range), current(range.begin), state(state)
{
  if (state == IterState::Begin) endTest();
}

void ValueRange::iterator::endTest()
{
  const double step = range.step;
  if (step == 0 || (step < 0 && current < range.end) || ((step > 0 || std::isnan(step)) && current > range.end)) {
    state = IterState::End;
  }
}

ValueRange::iterator &ValueRange::iterator::operator++()
{
  if (state == IterState::End) return *this;
  state = IterState::Running;
  const double next = current + range.step;
  // A step too small to change the value, or a NaN, would never reach the end.
  if (next == current || std::isnan(next)) {
    state = IterState::End;
    return *this;
  }
  current = next;
  endTest();
  return *this;
}

ValueRange::iterator ValueRange::iterator::operator++(int)
{
  iterator before = *this;
  ++*this;
  return before;
}

bool ValueRange::iterator::operator==(const iterator &other) const
{
  if (state != other.state) return false;
  if (state == IterState::Running && current != other.current) return false;
  // The same range object always matches itself, even when a field is NaN.
  return &range == &other.range || range == other.range;
}
