// Locale-free number texts built on std::to_chars, which is exactly rounded and never
// consults the locale.
#include "NumberFormat.h"

#include <charconv>
#include <cmath>

namespace {
const char *specialText(double value)
{
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  return nullptr;
}
} // namespace

std::string formatGeneralNumber(double value)
{
  if (const char *special = specialText(value)) return special;
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 6);
  std::string text(buffer, result.ptr);
  // The exponent gets at least three digits: e+06 becomes e+006.
  const auto e = text.find('e');
  if (e != std::string::npos) {
    const std::string mantissa = text.substr(0, e + 2); // up to and including the sign
    std::string digits = text.substr(e + 2);
    while (digits.size() < 3) digits.insert(digits.begin(), '0');
    text = mantissa + digits;
  }
  return text;
}

std::ostream &writeGeneralNumber(std::ostream &stream, double value) { return stream << formatGeneralNumber(value); }

std::string formatFixedNumber(double value, int decimals)
{
  if (const char *special = specialText(value)) return special;
  // The largest double has 309 integer digits.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}
