// Conversion of number literals.
#include "NumberLiteral.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace {
// Decimal order of magnitude of a literal whose conversion is out of range: positive
// for an overflow, zero or negative for an underflow. Saturates instead of overflowing
// on absurd exponents.
long long decimalMagnitude(const char *text, size_t length)
{
  const long long limit = 1000000000000LL;
  long long digitsBeforePoint = 0;
  long long firstNonZero = -1; // position among all mantissa digits
  long long position = 0;
  bool seenPoint = false;
  size_t i = 0;
  for (; i < length && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      seenPoint = true;
      continue;
    }
    if (firstNonZero < 0 && text[i] != '0') firstNonZero = position;
    ++position;
    if (!seenPoint) ++digitsBeforePoint;
  }
  if (firstNonZero < 0) return -limit; // all zeros: the value is 0
  long long exponent = 0;
  bool negative = false;
  if (i < length) {
    ++i;
    if (i < length && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    for (; i < length; ++i) {
      if (exponent < limit) exponent = exponent * 10 + (text[i] - '0');
    }
  }
  if (negative) exponent = -exponent;
  return digitsBeforePoint - firstNonZero + exponent;
}
} // namespace

double numberLiteralValue(const char *text, size_t length)
{
  double value = 0;
  const std::from_chars_result result = std::from_chars(text, text + length, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    return decimalMagnitude(text, length) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  if (result.ec != std::errc()) return 0.0;
  return value;
}
