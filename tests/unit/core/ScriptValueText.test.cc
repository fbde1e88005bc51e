// Text forms of values: the script's number text, strings, vectors and ranges.
#include "NumberFormat.h"
#include "ScriptValue.h"

#include <clocale>
#include <gtest/gtest.h>
#include <limits>
#include <locale>

namespace {
const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

struct TextCase
{
  double number;
  const char *text;
};

// GoogleTest finds this overload by argument type and names a table row by its text; otherwise it
// would print the raw bytes of the struct.
void PrintTo(const TextCase &c, std::ostream *os) { *os << c.text; }

class NumberText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(NumberText, MatchesScriptForm) { EXPECT_EQ(ScriptValue(GetParam().number).toString(), GetParam().text); }

// Digits are cut, not rounded: 2.0 / 3 ends in 6, where rounding would give 7. Trailing zeros go,
// so 0.30000000000000004 becomes "0.3". A negative number too small to show loses its minus sign
// as well, and NaN is written without a sign whatever its sign bit.
INSTANTIATE_TEST_SUITE_P(Table, NumberText,
                         ::testing::Values(TextCase{10, "10"}, TextCase{-1.5, "-1.5"}, TextCase{0.1, "0.1"},
                                           TextCase{1.0 / 3, "0.33333333333"}, TextCase{2.0 / 3, "0.66666666666"},
                                           TextCase{1.000000000001, "1"}, TextCase{0.000000000001, "0"},
                                           TextCase{-0.000000000001, "0"}, TextCase{1e-13, "0"}, TextCase{-1e-13, "0"},
                                           TextCase{-0.0, "0"}, TextCase{0.30000000000000004, "0.3"},
                                           TextCase{1e20, "100000000000000000000"}, TextCase{inf, "inf"},
                                           TextCase{-inf, "-inf"}, TextCase{nan, "nan"}, TextCase{-nan, "nan"},
                                           TextCase{123456789.125, "123456789.125"}, TextCase{-2.5e-5, "-0.000025"}));

TEST(NumberText, HugeNumbersAreWrittenInFullWithoutExponent)
{
  const std::string text = ScriptValue(1e300).toString();
  // A 1 followed by 300 digits makes 301 characters. Only the first four are compared, since the
  // double nearest to 1e300 is not an exact power of ten and its later digits are not all zero.
  EXPECT_EQ(text.size(), 301u);
  EXPECT_EQ(text.substr(0, 4), "1000");
  EXPECT_EQ(text.find('e'), std::string::npos);
}

TEST(NumberText, DivisionResultsFromTheOperators)
{
  EXPECT_EQ((ScriptValue(1) / ScriptValue(0)).toString(), "inf");
  EXPECT_EQ((ScriptValue(-1) / ScriptValue(0)).toString(), "-inf");
  // On some processors 0 / 0 yields a NaN with its sign bit set, which must not show up as "-nan".
  EXPECT_EQ((ScriptValue(0) / ScriptValue(0)).toString(), "nan");
}

struct GeneralCase
{
  double number;
  const char *text;
};

void PrintTo(const GeneralCase &c, std::ostream *os) { *os << c.text; }

class GeneralText : public ::testing::TestWithParam<GeneralCase>
{
};

TEST_P(GeneralText, SixDigitsThreeDigitExponent) { EXPECT_EQ(formatGeneralNumber(GetParam().number), GetParam().text); }

// Six significant digits, rounded: 1234567 becomes 1.23457e+006. The exponent starts where six
// digits no longer reach, so 999999 stays plain and 1000000 does not, and it has at least three
// digits on every platform.
INSTANTIATE_TEST_SUITE_P(Table, GeneralText,
                         ::testing::Values(GeneralCase{0, "0"}, GeneralCase{1, "1"}, GeneralCase{0.5, "0.5"},
                                           GeneralCase{10, "10"}, GeneralCase{1000000, "1e+006"},
                                           GeneralCase{1234567, "1.23457e+006"}, GeneralCase{0.0000001, "1e-007"},
                                           GeneralCase{0.0001, "0.0001"}, GeneralCase{0.1234567, "0.123457"},
                                           GeneralCase{999999, "999999"}, GeneralCase{-2.5, "-2.5"},
                                           GeneralCase{1e300, "1e+300"}, GeneralCase{inf, "inf"},
                                           GeneralCase{-inf, "-inf"}, GeneralCase{nan, "nan"},
                                           GeneralCase{-nan, "nan"}));

TEST(RangeText, BoundsInGeneralForm)
{
  // Bounds use the general form, so a million is 1e+006 here, although the same number as a plain
  // value is written in full.
  EXPECT_EQ(ScriptValue(ValueRange(0, 1, 1000000)).toString(), "[0 : 1 : 1e+006]");
  EXPECT_EQ(ScriptValue(ValueRange(0.1234567, 1, 2)).toString(), "[0.123457 : 1 : 2]");
  EXPECT_EQ(ScriptValue(ValueRange(0, 0.5, 10)).toString(), "[0 : 0.5 : 10]");
}

TEST(ValueText, KindsVectorsAndStrings)
{
  EXPECT_EQ(ScriptValue().toString(), "undef");
  EXPECT_EQ(ScriptValue(true).toString(), "true");
  EXPECT_EQ(ScriptValue(false).toString(), "false");
  EXPECT_EQ(ScriptValue(ScriptValue::List{}).toString(), "[]");
  const ScriptValue nested(ScriptValue::List{1, ScriptValue::List{2.5, ScriptValue()}, true});
  EXPECT_EQ(nested.toString(), "[1, [2.5, undef], true]");
  EXPECT_EQ(ScriptValue("ab").toString(), "ab");
  // Quotes appear only around strings inside a vector, at every depth; a string on its own, as
  // above, is returned bare.
  EXPECT_EQ(ScriptValue(ScriptValue::List{"ab", ScriptValue::List{"c"}}).toString(), "[\"ab\", [\"c\"]]");
  // A char must become a string; it could otherwise convert silently to a number or a bool.
  EXPECT_EQ(ScriptValue('x').type(), ScriptValue::Kind::String);
}

TEST(ValueText, StringsEscapeFiveBytesInVectorsAndStreams)
{
  // The "\\f" is a backslash and the letter f, not a form feed. Tab, newline, carriage return,
  // quote and backslash get escaped, while the byte 1 at the end passes through unchanged.
  const std::string raw = std::string("a\tb\nc\rd\"e\\f") + '\x01';
  EXPECT_EQ(ScriptValue(ScriptValue::List{raw}).toString(), std::string("[\"a\\tb\\nc\\rd\\\"e\\\\f\x01\"]"));
  std::ostringstream stream;
  // Streaming quotes and escapes even a string that is not in a vector, unlike toString, and puts
  // nothing between two values.
  stream << ScriptValue(raw) << ScriptValue(2.5);
  EXPECT_EQ(stream.str(), std::string("\"a\\tb\\nc\\rd\\\"e\\\\f\x01\"2.5"));
  EXPECT_EQ(ScriptValue(raw).toString(), raw);
}

// A locale with a decimal comma must not reach the number texts.
TEST(ValueText, IndependentOfTheLocale)
{
  // With this facet a C++ stream would write 1234567.25 as "1.234.567,25", so any formatting that
  // picks up the global locale shows at once.
  struct CommaPunct : std::numpunct<char>
  {
    char do_decimal_point() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
    char do_thousands_sep() const override { return '.'; }
  };
  // The new locale owns the facet and deletes it. It has no name, so it cannot be relied on to
  // switch the C library too; that is done separately below.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  const char *comma = nullptr;
  // setlocale returns null for a locale that is not installed. If none of the names is, the checks
  // still run, but against the C++ locale alone.
  for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
    if (std::setlocale(LC_NUMERIC, name)) {
      comma = name;
      break;
    }
  }
  EXPECT_EQ(ScriptValue(0.5).toString(), "0.5");
  EXPECT_EQ(ScriptValue(1234567.25).toString(), "1234567.25");
  EXPECT_EQ(formatGeneralNumber(0.5), "0.5");
  EXPECT_EQ(formatGeneralNumber(1234567), "1.23457e+006");
  EXPECT_EQ(ScriptValue(ValueRange(0, 0.5, 1000)).toString(), "[0 : 0.5 : 1000]");
  // Both locales are global to the process and would leak into later tests. The checks above are
  // EXPECT, not ASSERT, so a failing one still reaches this point.
  std::locale::global(previous);
  if (comma) std::setlocale(LC_NUMERIC, "C");
}
} // namespace
