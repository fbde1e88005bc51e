// len and str: lengths in characters, kinds without a length, and the text of values.
// The tables below are laid out by hand, row by row: no automatic layout.
// clang-format off
#include "StringFunctions.h"

#include "BuiltinCallSupport.h"

#include <gtest/gtest.h>

using namespace builtintest;

namespace {
// Checks len and str on tables of ready values, then uses witnesses through callWith to see how
// str evaluates its arguments. len counts the elements of a vector or the characters of a string
// and answers undef, silently, for other kinds or a wrong count. str accepts any number of
// arguments, none included, and joins their texts.
TEST(StringFunctions, Len)
{
  // Nested vectors count as one element, so [1, [2, 3]] has length 2. In the broken string \xe2
  // announces three bytes but two remain, so \x80, a, \xe2 and \x82 count singly and give 4. That
  // literal is split because a is a hex digit and would extend the \x80 escape.
  const CallCase cases[] = {
    {"len([1, [2, 3]])", builtinLen, {vec({1, vec({2, 3})})}, 2},
    {"len([])", builtinLen, {vec({})}, 0},
    {"len(\"a\")", builtinLen, {"a"}, 1},
    {"len(\"\")", builtinLen, {""}, 0},
    {"len(two two-byte characters)", builtinLen, {"\xc3\xa4\xc3\xb6"}, 2},
    {"len(a three-byte and a four-byte character)", builtinLen, {"\xe2\x82\xac\xf0\x9f\x98\x80"}, 2},
    // Every byte of a broken sequence counts as one character; nothing is read past the end.
    {"len(a lone continuation byte and a cut sequence)", builtinLen, {"\x80" "a\xe2\x82"}, 4},
    {"len(5)", builtinLen, {5}, ScriptValue()},
    {"len(undef)", builtinLen, {ScriptValue()}, ScriptValue()},
    {"len(true)", builtinLen, {true}, ScriptValue()},
    {"len([0 : 3])", builtinLen, {ScriptValue(ValueRange(0, 1, 3))}, ScriptValue()},
    {"len()", builtinLen, {}, ScriptValue()},
    {"len(\"a\", \"b\")", builtinLen, {"a", "b"}, ScriptValue()},
  };
  CollectedMessages collector;
  for (const CallCase &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_VALUE(call(c.function, c.arguments), c.expected);
  }
  EXPECT_TRUE(collector.lines.empty());
}

TEST(StringFunctions, LenCountsAnEmbeddedNulByte)
{
  // The explicit length 3 matters: a std::string built from the bare literal would stop at the NUL
  // and hold one character.
  EXPECT_VALUE(call(builtinLen, {ScriptValue(std::string("a\0b", 3))}), 3);
}

TEST(StringFunctions, Str)
{
  // A string given directly is copied as it stands; inside a vector it gains quotes and escapes.
  // The number row's literal is split into the three texts: a shortened third, -0 without its
  // sign, and 1e20 written out without an exponent.
  const CallCase cases[] = {
    {"str()", builtinStr, {}, ""},
    {"str(\"a\", 1, \"b\")", builtinStr, {"a", 1, "b"}, "a1b"},
    {"str([\"a\", 1])", builtinStr, {vec({"a", 1})}, "[\"a\", 1]"},
    {"str(\"q\\\"t\")", builtinStr, {"q\"t"}, "q\"t"},
    {"str([\"q\\\"t\"])", builtinStr, {vec({"q\"t"})}, "[\"q\\\"t\"]"},
    {"str(1/3, -0, 1e20)", builtinStr, {1.0 / 3, -0.0, 1e20}, "0.33333333333" "0" "100000000000000000000"},
    {"str(undef, true, false)", builtinStr, {ScriptValue(), true, false}, "undeftruefalse"},
    {"str([0 : 0.5 : 10])", builtinStr, {ScriptValue(ValueRange(0, 0.5, 10))}, "[0 : 0.5 : 10]"},
    {"str(nan, inf, -inf)", builtinStr, {nan(), inf(), -HUGE_VAL}, "naninf-inf"},
    {"str([])", builtinStr, {vec({})}, "[]"},
  };
  for (const CallCase &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_VALUE(call(c.function, c.arguments), c.expected);
  }
}

TEST(StringFunctions, StrEvaluatesEveryArgumentOnceInOrder)
{
  CollectedMessages collector;
  // The undef values appear as text, and the order of the two warnings shows evaluation from left
  // to right.
  EXPECT_VALUE(callWith(builtinStr, {witness("a"), constant(1), witness("b")}), "undef1undef");
  EXPECT_EQ(collector.lines, (std::vector<std::string>{unknownVariableWarning("a"), unknownVariableWarning("b")}));
}
} // namespace
// clang-format on
