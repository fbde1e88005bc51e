// Trigonometry in degrees: the exact values of sine and cosine at multiples of 30 and
// 45 degrees in every quadrant and after reduction, the reduction limit, and the
// inverse functions.
#include "TrigFunctions.h"

#include "BuiltinCallSupport.h"

#include <gtest/gtest.h>

using namespace builtintest;

namespace {
// Calls the builtins with script values, and the degree functions directly where the angle itself
// is of interest. Sine and cosine are compared with exact values, since a result one bit off at a
// round angle would show in scripts; the inverse functions get a small tolerance. The constant
// here is the sine and cosine of 45 degrees.
const double h = 0.7071067811865476;
// The one inexact value the folding into [0, 45] degrees produces for these angles:
// both sin(60) and cos(30) come out as the cosine of 30 degrees.
const double c30 = std::cos(30 * 3.141592653589793 / 180);

struct AngleCase
{
  double degrees;
  double sine;
  double cosine;
};

TEST(TrigFunctions, ExactValues)
{
  // The last rows go through reduction: 765 is two turns and 45, and -870 plus three turns is 210.
  // The largest angle, 2^40 turns and 30 degrees, is still exact as a double, so reduction must
  // lose nothing.
  const AngleCase cases[] = {
      {0, 0, 1},       {30, 0.5, c30},    {45, h, h},         {60, c30, 0.5},
      {90, 1, 0},      {120, c30, -0.5},  {135, h, -h},       {150, 0.5, -c30},
      {180, -0.0, -1}, {210, -0.5, -c30}, {225, -h, -h},      {240, -c30, -0.5},
      {270, -1, -0.0}, {300, -c30, 0.5},  {315, -h, h},       {330, -0.5, c30},
      {360, 0, 1},     {390, 0.5, c30},   {-30, -0.5, c30},   {-60, -c30, 0.5},
      {-90, -1, -0.0}, {765, h, h},       {-870, -0.5, -c30}, {1099511627776.0 * 360 + 30, 0.5, c30},
  };
  for (const AngleCase &c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_VALUE(call(builtinSin, {c.degrees}), ScriptValue(c.sine));
    EXPECT_VALUE(call(builtinCos, {c.degrees}), ScriptValue(c.cosine));
  }
  // Between the exact points the platform's functions answer.
  EXPECT_EQ(sinDegrees(10), std::sin(10 * 3.141592653589793 / 180));
  // Above 45 degrees the complement is handed to the other function: sin(80) is cos(10), and
  // cos(50) is sin(40). The comparison is exact, so a direct call with the larger angle could
  // differ in the last bit.
  EXPECT_EQ(sinDegrees(80), std::cos(10 * 3.141592653589793 / 180));
  EXPECT_EQ(cosDegrees(50), std::sin(40 * 3.141592653589793 / 180));
}

TEST(TrigFunctions, ReductionLimit)
{
  // The limit itself already gives NaN, with either sign. The next double towards zero is the
  // largest magnitude that still gets an answer.
  const double limit = 1621295865853378560.0; // 45 * 2^55
  EXPECT_TRUE(std::isnan(sinDegrees(1e19)));
  EXPECT_TRUE(std::isnan(cosDegrees(-1e19)));
  EXPECT_TRUE(std::isnan(sinDegrees(limit)));
  EXPECT_TRUE(std::isnan(sinDegrees(-limit)));
  EXPECT_TRUE(std::isnan(sinDegrees(HUGE_VAL)));
  EXPECT_TRUE(std::isnan(cosDegrees(-HUGE_VAL)));
  EXPECT_TRUE(std::isnan(cosDegrees(std::nan(""))));
  EXPECT_FALSE(std::isnan(sinDegrees(std::nextafter(limit, 0.0))));
  EXPECT_FALSE(std::isnan(cosDegrees(std::nextafter(-limit, 0.0))));
}

// Tangent has no folding and no exact points, unlike sine and cosine: at 45 degrees it returns the
// platform's result, which is close to 1 but not equal to it.
TEST(TrigFunctions, TangentIsComputedDirectly)
{
  const ScriptValue t = call(builtinTan, {45});
  EXPECT_EQ(t.type(), ScriptValue::Kind::Number);
  EXPECT_EQ(t.toDouble(), std::tan(45 * 3.141592653589793 / 180));
  EXPECT_NE(t.toDouble(), 1);
  EXPECT_NEAR(t.toDouble(), 1, 1e-15);
}

TEST(TrigFunctions, InverseFunctionsInDegrees)
{
  EXPECT_NEAR(call(builtinAsin, {1}).toDouble(), 90, 1e-12);
  EXPECT_NEAR(call(builtinAsin, {-0.5}).toDouble(), -30, 1e-12);
  EXPECT_NEAR(call(builtinAcos, {0}).toDouble(), 90, 1e-12);
  EXPECT_NEAR(call(builtinAcos, {-1}).toDouble(), 180, 1e-12);
  EXPECT_NEAR(call(builtinAtan, {1}).toDouble(), 45, 1e-12);
  // The first argument is y and the second x, so (1, 0) points straight up at 90 degrees. The
  // signs of both choose the quadrant: (-1, -1) gives -135, not 45.
  EXPECT_NEAR(call(builtinAtan2, {1, 0}).toDouble(), 90, 1e-12);
  EXPECT_NEAR(call(builtinAtan2, {0, -1}).toDouble(), 180, 1e-12);
  EXPECT_NEAR(call(builtinAtan2, {-1, -1}).toDouble(), -135, 1e-12);
  EXPECT_TRUE(std::isnan(call(builtinAsin, {2}).toDouble()));
  // Outside the domain the result is NaN, which is still a number; undef is kept for a wrong count
  // or type.
  EXPECT_EQ(call(builtinAsin, {2}).type(), ScriptValue::Kind::Number);
}

// Strings, booleans and one-element vectors are not converted to numbers. The refusals are silent,
// so the collector must stay empty to the end.
TEST(TrigFunctions, UnfitArgumentsGiveUndef)
{
  const BuiltinFunctionCallback unary[] = {builtinSin, builtinCos, builtinAsin, builtinAcos, builtinTan, builtinAtan};
  CollectedMessages collector;
  for (BuiltinFunctionCallback f : unary) {
    EXPECT_VALUE(call(f, {}), ScriptValue());
    EXPECT_VALUE(call(f, {30, 30}), ScriptValue());
    EXPECT_VALUE(call(f, {"30"}), ScriptValue());
    EXPECT_VALUE(call(f, {true}), ScriptValue());
    EXPECT_VALUE(call(f, {vec({30})}), ScriptValue());
  }
  EXPECT_VALUE(call(builtinAtan2, {1}), ScriptValue());
  EXPECT_VALUE(call(builtinAtan2, {1, 2, 3}), ScriptValue());
  EXPECT_VALUE(call(builtinAtan2, {"1", 2}), ScriptValue());
  EXPECT_VALUE(call(builtinAtan2, {1, ScriptValue()}), ScriptValue());
  EXPECT_TRUE(collector.lines.empty());
}

TEST(TrigFunctions, Atan2EvaluatesBothArgumentsFirst)
{
  CollectedMessages collector;
  // The string "y" alone already makes the call unfit. The warning for x appears only if the
  // second argument is evaluated before the first one's type is judged.
  EXPECT_VALUE(callWith(builtinAtan2, {constant("y"), witness("x")}), ScriptValue());
  EXPECT_EQ(collector.lines, std::vector<std::string>{unknownVariableWarning("x")});
}
} // namespace
