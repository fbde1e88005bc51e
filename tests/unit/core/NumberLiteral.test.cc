// Number literals: exact conversion, and values beyond the range of a double.
#include "NumberLiteral.h"

#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace {
double valueOf(const char *text) { return numberLiteralValue(text, std::strlen(text)); }

TEST(NumberLiteral, Conversions)
{
  const double inf = std::numeric_limits<double>::infinity();
  // The whole number decides, not the exponent alone: 0.001e312 is 1e309 and overflows, 10000e-330
  // is 1e-326 and becomes zero. Exponents too long for an integer type must still go the right
  // way, and a zero mantissa gives zero whatever follows.
  const struct
  {
    const char *text;
    double value;
  } cases[] = {
      {"0", 0.0},
      {"42", 42.0},
      {"0.1", 0.1},
      {".5", 0.5},
      {"5.", 5.0},
      {"5.e2", 500.0},
      {"1E-2", 0.01},
      {"1e+5", 100000.0},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"4.9e-324", 4.9e-324},
      {"2.5e-324", 4.9e-324}, // rounds up to the smallest subnormal
      {"1e999", inf},
      {"1.8e308", inf},
      {"0.001e312", inf},
      {"123456e99999999999999999999", inf},
      {"1e-400", 0.0},
      {"2.4e-324", 0.0},
      {"10000e-330", 0.0},
      {"1e-99999999999999999999", 0.0},
      {"0e999", 0.0},
      {"000.000e99999999999999999", 0.0},
  };
  for (const auto &c : cases) EXPECT_EQ(valueOf(c.text), c.value) << c.text;
}

TEST(NumberLiteral, OnlyTheGivenLengthIsRead)
{
  EXPECT_EQ(numberLiteralValue("12345", 2), 12.0);
  // Three characters are "1e9". Reading on to the end would give infinity.
  EXPECT_EQ(numberLiteralValue("1e999", 3), 1e9);
}
} // namespace
