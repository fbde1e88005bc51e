// search in all its forms: numbers in tables and columns, characters in strings and in
// rows, vectors of terms, match limits, and the not-found and none-performed warnings.
#include "SearchFunction.h"

#include "BuiltinCallSupport.h"

#include <gtest/gtest.h>

using namespace builtintest;

namespace {
// Runs rows of arguments through builtinSearch and compares the value and the exact messages. The
// arguments are the term, the table, the match limit N (1 when left out) and the column (0 when
// left out). The kind of the term selects the form: a number, the characters of a string, or the
// elements of a vector; a boolean, undef or a range gives undef and a warning. Positions count
// from 0. The forms differ in how they nest matches and report misses, so each has its own table,
// run by check.
struct Case
{
  const char *what;
  std::vector<ScriptValue> arguments;
  ScriptValue expected;
  std::vector<std::string> messages;
};

// The two leading spaces belong to the message. The caller supplies the quotes, because string
// terms are printed with them and numbers without.
std::string notFound(const std::string &quotedTerm) { return "  WARNING: search term not found: " + quotedTerm; }

// Takes a pointer range so that tables of different lengths can share one loop.
void check(const Case *begin, const Case *end)
{
  for (const Case *c = begin; c != end; ++c) {
    SCOPED_TRACE(c->what);
    // Made inside the loop so that messages do not carry over between rows.
    CollectedMessages collector;
    EXPECT_VALUE(call(builtinSearch, c->arguments), c->expected);
    EXPECT_EQ(collector.lines, c->messages);
  }
}

TEST(SearchFunction, Numbers)
{
  // The number 3 stands in column 0 of rows 1 and 2, so the default limit finds [1] and N = 0
  // finds [1, 2].
  const ScriptValue pairs = vec({vec({1, "a"}), vec({3, "b"}), vec({3, "c"})});
  // A number gives one flat list whatever N is, and a miss is silent. N is cut to an integer and
  // reduced to 32 bits: 1.9 becomes 1, and 4294967297 = 2^32 + 1 becomes 1 too. Zero, a negative N
  // and an N that is not a number all lift the limit.
  const Case cases[] = {
      {"first match", {3, vec({1, 3, 5, 3})}, vec({1}), {}},
      {"N = 0: every match", {3, vec({1, 3, 5, 3}), 0}, vec({1, 3}), {}},
      {"N = 2", {3, vec({3, 3, 3}), 2}, vec({0, 1}), {}},
      {"N = -1 is no limit", {3, vec({3, 3, 3}), -1}, vec({0, 1, 2}), {}},
      {"N not a number is 0", {3, vec({3, 3, 3}), "x"}, vec({0, 1, 2}), {}},
      {"N = 1.9 is 1", {3, vec({3, 3}), 1.9}, vec({0}), {}},
      {"N = 2^32 + 1 is 1", {3, vec({3, 3}), 4294967297.0}, vec({0}), {}},
      {"no match prints nothing", {4, vec({1, 3})}, vec({}), {}},
      {"column 0 of rows", {3, pairs}, vec({1}), {}},
      {"column 0 of rows, N = 0", {3, pairs, 0}, vec({1, 2}), {}},
      {"column 1 holds no numbers", {3, pairs, 0, 1}, vec({}), {}},
      {"column beyond the rows", {3, vec({vec({3})}), 0, 1}, vec({}), {}},
      {"column 1", {5, vec({vec({"a", 5}), vec({"b", 6}), vec({"c", 5})}), 0, 1}, vec({0, 2}), {}},
      {"table not a vector", {3, 3}, vec({}), {}},
      {"table a string", {3, "333"}, vec({}), {}},
      {"NaN matches nothing", {nan(), vec({nan()})}, vec({}), {}},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(SearchFunction, CharactersInAString)
{
  // With N = 1 the positions stand bare, one per character found: "ab" in "xab" gives [1, 2].
  // Other limits give a vector per character, [[1], [2]]. A missing character is dropped for N =
  // 1, so "aqb" in "ab" gives [0, 1] and results no longer line up with the term, while N = 0
  // keeps an empty vector in its place. The literal before "b" is split because b is a hex digit
  // and would otherwise join the \xa4 escape.
  const Case cases[] = {
      {"one position per character", {"ab", "xab"}, vec({1, 2}), {}},
      {"N = 0: vectors", {"ab", "xab", 0}, vec({vec({1}), vec({2})}), {}},
      {"N = 0: every position", {"a", "abcabca", 0}, vec({vec({0, 3, 6})}), {}},
      {"N = 2", {"a", "abcabca", 2}, vec({vec({0, 3})}), {}},
      {"N = 1: the first position only", {"a", "abcabca"}, vec({0}), {}},
      {"repeated character", {"aa", "ba"}, vec({1, 1}), {}},
      {"not found, N = 1", {"q", "abc"}, vec({}), {notFound("\"q\"")}},
      {"not found among found", {"aqb", "ab"}, vec({0, 1}), {notFound("\"q\"")}},
      {"not found, N = 0", {"q", "abc", 0}, vec({vec({})}), {notFound("\"q\"")}},
      {"character positions, not bytes",
       {"b", "\xc3\xa4"
             "b"},
       vec({1}),
       {}},
      {"a two-byte character", {"\xc3\xb6", "a\xc3\xa4\xc3\xb6"}, vec({2}), {}},
      {"a two-byte character not found", {"\xc3\xb6", "o"}, vec({}), {notFound("\"\xc3\xb6\"")}},
      {"the empty match", {"", "abc"}, vec({}), {}},
      {"the empty table", {"a", ""}, vec({}), {notFound("\"a\"")}},
      {"a column is ignored", {"b", "ab", 1, 5}, vec({1}), {}},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(SearchFunction, CharactersInRows)
{
  // Column 1 holds "a", "b" and "ab", so "a" begins rows 0 and 2. Column 0 reads as "1", "3" and
  // "bx", which lets "3" find a number and "b" find row 2.
  const ScriptValue rows = vec({vec({1, "a"}), vec({3, "b"}), vec({"bx", "ab"})});
  // A match means that the element's text begins with the whole character: a lone \xc3 does not
  // match the two-byte character it starts. Rows that lack the column, or are strings themselves,
  // are passed over and the search ends in the usual not-found warning.
  const Case cases[] = {
      {"column 1", {"b", vec({vec({1, "a"}), vec({3, "b"})}), 1, 1}, vec({1}), {}},
      {"the text of the element begins with it", {"a", rows, 0, 1}, vec({vec({0, 2})}), {}},
      {"column 0, numbers as text", {"3", rows}, vec({1}), {}},
      {"column 0", {"b", rows}, vec({2}), {}},
      {"several characters", {"ab", rows, 1, 1}, vec({0, 1}), {}},
      {"not found", {"z", rows}, vec({}), {notFound("\"z\"")}},
      {"not found, N = 0", {"z", rows, 0}, vec({vec({})}), {notFound("\"z\"")}},
      {"rows too short never match", {"a", vec({vec({"a"}), "a"}), 1, 1}, vec({}), {notFound("\"a\"")}},
      {"rows that are strings never match", {"a", vec({"abc"})}, vec({}), {notFound("\"a\"")}},
      {"table not a vector", {"a", 5}, vec({}), {notFound("\"a\"")}},
      {"a two-byte character begins the text", {"\xc3\xa4", vec({vec({"\xc3\xa4x"})})}, vec({0}), {}},
      {"its first byte is not the character", {"\xc3", vec({vec({"\xc3\xa4"})})}, vec({}), {notFound("\"\xc3\"")}},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(SearchFunction, VectorsOfTerms)
{
  // A string inside the vector is one term, not a run of characters. A miss keeps its place even
  // for N = 1: [1, 9] in [1, 2] gives [0, []], so results stay aligned with the terms. Numbers are
  // printed in the warning with six significant digits and a three-digit exponent, so 1234567
  // reads 1.23457e+006. Booleans and vectors that are not found stay silent.
  const Case cases[] = {
      {"found and not found", {vec({1, 9}), vec({1, 2})}, vec({0, vec({})}), {notFound("9")}},
      {"a string term", {vec({"b"}), vec({"a", "b"})}, vec({1}), {}},
      {"a string term not found", {vec({"zz"}), vec({"a"})}, vec({vec({})}), {notFound("\"zz\"")}},
      {"a number not found in six digits", {vec({0.1234567}), vec({1})}, vec({vec({})}), {notFound("0.123457")}},
      {"a large number not found", {vec({1234567}), vec({1})}, vec({vec({})}), {notFound("1.23457e+006")}},
      {"other kinds not found print nothing", {vec({true, vec({1})}), vec({0})}, vec({vec({}), vec({})}), {}},
      {"a vector term matches a row", {vec({vec({1, 2})}), vec({vec({0}), vec({1, 2})})}, vec({1}), {}},
      {"column 1",
       {vec({"b", "c"}), vec({vec({1, "a"}), vec({3, "b"})}), 1, 1},
       vec({1, vec({})}),
       {notFound("\"c\"")}},
      {"N = 0", {vec({3, 4}), vec({3, 1, 3}), 0}, vec({vec({0, 2}), vec({})}), {}},
      {"N = 2", {vec({3}), vec({3, 3, 3}), 2}, vec({vec({0, 1})}), {}},
      {"the empty vector", {vec({}), vec({1})}, vec({}), {}},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(SearchFunction, NothingToSearchFor)
{
  const std::string none = "  WARNING: search: none performed on input ";
  // The warning needs a table to be present; with fewer than two arguments the result is undef
  // without a message.
  const Case cases[] = {
      {"a boolean", {true, vec({1})}, ScriptValue(), {none + "true"}},
      {"undef", {ScriptValue(), vec({1})}, ScriptValue(), {none + "undef"}},
      {"a range", {ScriptValue(ValueRange(0, 1, 3)), vec({1})}, ScriptValue(), {none + "[0 : 1 : 3]"}},
      {"one argument", {1}, ScriptValue(), {}},
      {"no argument", {}, ScriptValue(), {}},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(SearchFunction, FurtherArgumentsAreNotEvaluated)
{
  CollectedMessages collector;
  // A fifth argument does not spoil the call: the first four still find 3 at position 0, and the
  // witness leaves no warning.
  EXPECT_VALUE(callWith(builtinSearch, {constant(3), constant(vec({3})), constant(1), constant(0), witness("fifth")}),
               vec({0}));
  EXPECT_TRUE(collector.lines.empty());
}
} // namespace
