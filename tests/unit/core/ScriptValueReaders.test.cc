// Conversions through which the system reads values.
#include "ScriptValue.h"

#include <gtest/gtest.h>
#include <limits>

namespace {
using List = ScriptValue::List;
const double nan = std::numeric_limits<double>::quiet_NaN();

TEST(ToBool, EveryKind)
{
  // Emptiness decides, not content: "0" is true because it has a character, List{0} because it has
  // an element, and a range is true even with begin, step and end all zero. NaN counts as true,
  // and both signs of zero as false.
  const std::vector<std::pair<ScriptValue, bool>> cases = {
      {ScriptValue(), false},
      {ScriptValue(true), true},
      {ScriptValue(false), false},
      {ScriptValue(nan), true},
      {ScriptValue(-0.0), false},
      {ScriptValue(0.0), false},
      {ScriptValue(0.25), true},
      {ScriptValue(-std::numeric_limits<double>::infinity()), true},
      {ScriptValue(""), false},
      {ScriptValue("0"), true},
      {ScriptValue(List{}), false},
      {ScriptValue(List{0}), true},
      {ScriptValue(ValueRange(0, 0, 0)), true},
  };
  for (const auto &c : cases) EXPECT_EQ(c.first.toBool(), c.second) << c.first.toString();
}

TEST(ToDouble, OnlyNumbersHaveOne)
{
  EXPECT_EQ(ScriptValue(true).toDouble(), 0.0);
  EXPECT_EQ(ScriptValue("12").toDouble(), 0.0);
  EXPECT_EQ(ScriptValue(3.5).toDouble(), 3.5);
  // A starting value that no conversion here produces, so the check after the failed call shows
  // that out was left alone.
  double out = 7;
  EXPECT_FALSE(ScriptValue("12").getDouble(out));
  EXPECT_EQ(out, 7);
  EXPECT_TRUE(ScriptValue(2).getDouble(out));
  EXPECT_EQ(out, 2);
}

TEST(ToVector, NonVectorsShareOneEmptyList)
{
  const ScriptValue v(List{1, 2});
  // Comparing addresses shows that toVector hands out a reference to one list instead of building
  // a new one per call.
  EXPECT_EQ(&v.toVector(), &v.toVector());
  EXPECT_EQ(v.toVector().size(), 2u);
  EXPECT_TRUE(ScriptValue(3).toVector().empty());
  // Both temporaries live until the end of the statement, so equal addresses mean the empty list
  // belongs to neither of them.
  EXPECT_EQ(&ScriptValue(3).toVector(), &ScriptValue("x").toVector());
}

TEST(GetVec2, ExactlyTwoNumbers)
{
  double x = -1, y = -1;
  EXPECT_TRUE(ScriptValue(List{1, 2}).getVec2(x, y));
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
  // Reset, because the successful call above left 1 and 2 behind and would hide what the failing
  // call writes.
  x = y = -1;
  EXPECT_FALSE(ScriptValue(List{4, "s"}).getVec2(x, y));
  EXPECT_EQ(x, 4); // the first number is written although the whole fails
  EXPECT_EQ(y, -1);
  EXPECT_FALSE(ScriptValue(List{1, 2, 3}).getVec2(x, y));
}

// x, y and z are the contents expected after the call, also for a failing one; -1 means the
// variable was never written.
struct Vec3Case
{
  ScriptValue value;
  bool ok;
  double x, y, z;
};

TEST(GetVec3, TwoAndThreeElementForms)
{
  // With two elements z becomes the default 5, even if y then fails. With three, reading stops at
  // the first non-number, so {1, "s", 3} leaves z at -1. Other lengths and ranges write nothing.
  const std::vector<Vec3Case> cases = {
      {ScriptValue(List{1, 2}), true, 1, 2, 5},           {ScriptValue(List{1, 2, 3}), true, 1, 2, 3},
      {ScriptValue(List{1, "s"}), false, 1, -1, 5}, // z still takes the default
      {ScriptValue(List{1, "s", 3}), false, 1, -1, -1},   {ScriptValue(List{1}), false, -1, -1, -1},
      {ScriptValue(List{1, 2, 3, 4}), false, -1, -1, -1}, {ScriptValue(ValueRange(1, 1, 3)), false, -1, -1, -1},
  };
  for (const auto &c : cases) {
    double x = -1, y = -1, z = -1;
    EXPECT_EQ(c.value.getVec3(x, y, z, 5), c.ok) << c.value.toString();
    EXPECT_EQ(x, c.x) << c.value.toString();
    EXPECT_EQ(y, c.y) << c.value.toString();
    EXPECT_EQ(z, c.z) << c.value.toString();
  }
}

TEST(ToRange, DefaultsToZeros)
{
  const ValueRange r = ScriptValue("x").toRange();
  EXPECT_EQ(r.begin, 0);
  EXPECT_EQ(r.step, 0);
  EXPECT_EQ(r.end, 0);
  EXPECT_EQ(ScriptValue(ValueRange(1, 2, 9)).toRange().end, 9);
}

TEST(Copying, IsDeep)
{
  ScriptValue a(List{1, List{2, 3}});
  ScriptValue b = a;
  a = ScriptValue("other");
  EXPECT_EQ(b.toString(), "[1, [2, 3]]");
  // Assigns b to itself. Releasing the old content before copying it would lose the nested list
  // here.
  const ScriptValue &self = b;
  b = self;
  EXPECT_EQ(b.toString(), "[1, [2, 3]]");
  // Pins the numeric values of the kinds, so reordering the enumeration fails here.
  EXPECT_EQ(static_cast<int>(ScriptValue(1).type()), 2);
  EXPECT_EQ(static_cast<int>(ScriptValue(ValueRange()).type()), 5);
}
} // namespace
