// The payload of a range value: begin, step and end, with the deprecated-order fix-up,
// the step count that callers use as their element limit, and the accumulating iterator.
#pragma once

#include <cstdint>

class ValueRange
{
public:
  enum class IterState { Begin = 0, Running = 1, End = 2 };

  class iterator
  {
  public:
    iterator(const ValueRange &range, IterState state);
    double operator*() const { return current; }
    iterator &operator++();
    iterator operator++(int);
    bool operator==(const iterator &other) const;
    bool operator!=(const iterator &other) const { return !(*this == other); }

  private:
    void endTest();

    const ValueRange &range;
    double current;
    IterState state;
  };

  ValueRange() : begin(0), step(0), end(0) {}
  ValueRange(double begin, double step, double end) : begin(begin), step(step), end(end) {}

  // Swaps a [begin:end] range written backwards, with a once-per-run deprecation notice.
  void normalize();

  // Whole steps from begin to end; 4294967295 for ranges that never end.
  uint32_t stepCount() const;

  iterator beginIterator() const { return iterator(*this, IterState::Begin); }
  iterator endIterator() const { return iterator(*this, IterState::End); }

  bool operator==(const ValueRange &other) const
  {
    return begin == other.begin && step == other.step && end == other.end;
  }

  double begin;
  double step;
  double end;
};
