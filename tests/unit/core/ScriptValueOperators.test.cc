// Arithmetic, indexing and comparisons of values, as tables of operands and result texts.
#include "ScriptValue.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {
using List = ScriptValue::List;
using V = ScriptValue;
// Runs the operators of ScriptValue over tables of operands and compares the text of each result,
// or the outcome of each comparison, with the expected one. A row of the arithmetic table carries
// its operator as a callable, so one loop serves all rows, and its label names the row that fails.
// Operands that don't fit give the undefined value, which the loop checks apart from its text.
// Separate tests cover the sign of zero, malformed UTF-8 and operands that must stay as they were.
const V s("s");
const V t("t");
// NaN is unequal even to itself, so the comparison table expects false from == with this value on
// both sides.
const V nan(std::numeric_limits<double>::quiet_NaN());

struct BinaryCase
{
  const char *label;
  V left, right;
  // Every lambda below has a type of its own; std::function lets them share one column.
  std::function<V(const V &, const V &)> op;
  const char *expected; // text of the result; undef for the undefined value
};

const auto plus = [](const V &a, const V &b) { return a + b; };
const auto minus = [](const V &a, const V &b) { return a - b; };
const auto times = [](const V &a, const V &b) { return a * b; };
const auto divide = [](const V &a, const V &b) { return a / b; };
const auto modulo = [](const V &a, const V &b) { return a % b; };
const auto index = [](const V &a, const V &b) { return a[b]; };

// Numbers convert to V inside the braces, so plain numbers and nested vec() calls can be mixed, as
// in vec({1, vec({2, 3})}).
V vec(std::initializer_list<V> values) { return V(List(values)); }

TEST(Operators, Table)
{
  // A matrix is a vector of rows. With [5, 6] on the right the result is [1*5 + 2*6, 3*5 + 4*6] =
  // [17, 39]; with it on the left, [5*1 + 6*3, 5*2 + 6*4] = [23, 34].
  const V m22 = vec({vec({1, 2}), vec({3, 4})});
  // Sums stop at the shorter vector, and a bad element spoils only its own place. In a matrix
  // product a later row may be too short, its missing entries counting as zero, so [3] times the
  // identity gives [3, 0]; a row too long gives undef. The remainder takes the sign of the left
  // operand. An index is cut toward zero, so 1.9 means 1 and -0.5 means 0, while 4294967296 must
  // not wrap round to 0 and give 10. A range answers to 0, 1 and 2 with begin, step and end.
  const std::vector<BinaryCase> cases = {
      {"sum shortest length", vec({1, 2, 3}), vec({10, 20}), plus, "[11, 22]"},
      {"nested difference", vec({1, vec({2, 3})}), vec({1, vec({1, 1})}), minus, "[0, [1, 2]]"},
      {"bad element spoils nothing", vec({1, s}), vec({1, t}), plus, "[2, undef]"},
      {"empty vector sum", vec({}), vec({1}), plus, "[]"},
      {"number plus vector", V(1), vec({1}), plus, "undef"},
      {"string plus string", s, t, plus, "undef"},
      {"bool plus number", V(true), V(1), plus, "undef"},
      {"numbers", V(1.5), V(2), minus, "-0.5"},
      {"dot product", vec({1, 2, 3}), vec({4, 5, 6}), times, "32"},
      {"dot length mismatch", vec({1, 2}), vec({1, 2, 3}), times, "undef"},
      {"dot with string", vec({1, s}), vec({1, 2}), times, "undef"},
      {"empty vectors", vec({}), vec({}), times, "undef"},
      {"matrix by vector", m22, vec({5, 6}), times, "[17, 39]"},
      {"vector by matrix", vec({5, 6}), m22, times, "[23, 34]"},
      {"matrix by matrix", m22, vec({vec({5, 6}), vec({7, 8})}), times, "[[19, 22], [43, 50]]"},
      {"short row", vec({vec({1, 2}), vec({3})}), vec({vec({1, 0}), vec({0, 1})}), times, "[[1, 2], [3, 0]]"},
      {"long row is undef", vec({vec({1, 2}), vec({3, 4, 5})}), vec({vec({1, 0}), vec({0, 1})}), times,
       "[[1, 2], undef]"},
      {"empty row gives zeros", vec({vec({1, 2}), vec({})}), vec({vec({1, 0, 2}), vec({0, 1, 2})}), times,
       "[[1, 2, 6], [0, 0, 0]]"},
      {"row not a vector", vec({vec({1, 2}), 3}), vec({1, 1}), times, "undef"},
      {"matrix length mismatch", m22, vec({1, 1, 1}), times, "undef"},
      {"vector scaled", vec({1, vec({2, 3})}), V(2), times, "[2, [4, 6]]"},
      {"number scales vector", V(2), vec({1, vec({2, 3})}), times, "[2, [4, 6]]"},
      {"string element scaled", vec({s}), V(2), times, "[undef]"},
      {"empty scaled", vec({}), V(2), times, "[]"},
      {"string times number", s, V(2), times, "undef"},
      {"one over zero", V(1), V(0), divide, "inf"},
      {"minus one over zero", V(-1), V(0), divide, "-inf"},
      {"zero over zero", V(0), V(0), divide, "nan"},
      {"vector over number", vec({2, 4}), V(2), divide, "[1, 2]"},
      {"number over vector", V(12), vec({2, 3}), divide, "[6, 4]"},
      {"nested over number", vec({2, vec({4, s})}), V(2), divide, "[1, [2, undef]]"},
      {"vector over vector", vec({2}), vec({2}), divide, "undef"},
      {"remainder", V(7), V(3), modulo, "1"},
      {"negative left", V(-7), V(3), modulo, "-1"},
      {"negative right", V(7), V(-3), modulo, "1"},
      {"fraction", V(5.5), V(2), modulo, "1.5"},
      {"by zero", V(1), V(0), modulo, "nan"},
      {"infinite left", V(std::numeric_limits<double>::infinity()), V(2), modulo, "nan"},
      {"infinite right", V(3), V(std::numeric_limits<double>::infinity()), modulo, "3"},
      {"vector remainder", vec({4}), V(3), modulo, "undef"},
      {"utf-8 character", V("h\xc3\xa9llo"), V(1), index, "\xc3\xa9"},
      {"past the end", V("abc"), V(3), index, "undef"},
      {"negative", V("abc"), V(-1), index, "undef"},
      {"truncated index", V("abc"), V(1.9), index, "b"},
      {"minus half is zero", vec({10, 20}), V(-0.5), index, "10"},
      {"string index", vec({10, 20}), V("0"), index, "undef"},
      {"vector element copy", vec({10, vec({1, 2})}), V(1), index, "[1, 2]"},
      {"nan index", vec({10, 20}), nan, index, "undef"},
      {"huge index", vec({10, 20}), V(4294967296.0), index, "undef"},
      {"range begin", V(ValueRange(1, 2, 9)), V(0), index, "1"},
      {"range step", V(ValueRange(1, 2, 9)), V(1), index, "2"},
      {"range end", V(ValueRange(1, 2, 9)), V(2), index, "9"},
      {"range past", V(ValueRange(1, 2, 9)), V(3), index, "undef"},
      {"number indexed", V(5), V(0), index, "undef"},
  };
  for (const auto &c : cases) {
    const V result = c.op(c.left, c.right);
    EXPECT_EQ(result.toString(), c.expected) << c.label;
    // A string that reads undef would have the same text as the undefined value, so the text alone
    // doesn't prove the type.
    if (std::string(c.expected) == "undef") {
      EXPECT_TRUE(result.isUndefined()) << c.label;
    }
  }
}

TEST(Operators, UnaryMinus)
{
  // The minus goes down into nested vectors, and only the string at the bottom becomes undef.
  EXPECT_EQ((-vec({1, vec({2, s})})).toString(), "[-1, [-2, undef]]");
  EXPECT_TRUE((-s).isUndefined());
  EXPECT_TRUE((-V(true)).isUndefined());
  const V negZero = -V(0);
  // Negative zero equals zero, so == couldn't see the sign; signbit does, while the text must hide
  // it.
  EXPECT_TRUE(std::signbit(negZero.toDouble()));
  EXPECT_EQ(negZero.toString(), "0");
}

TEST(Operators, IndexingInvalidUtf8NeverReadsPastTheEnd)
{
  // A lead byte of a four-byte sequence at the very end, and a stray continuation byte.
  const std::string text = std::string("a\x80") + "b\xf0";
  // Each malformed byte counts as one character, so the four bytes answer to indexes 0 to 3 and
  // index 4 is undefined. The literal above is in two pieces because \x80b would be read as a
  // single hex escape.
  const V value(text);
  EXPECT_EQ(value[V(0)].toString(), "a");
  EXPECT_EQ(value[V(1)].toString(), "\x80");
  EXPECT_EQ(value[V(2)].toString(), "b");
  EXPECT_EQ(value[V(3)].toString(), "\xf0");
  EXPECT_TRUE(value[V(4)].isUndefined());
  // E2 announces three bytes but only two are there, so it stands alone at index 1 and 82 follows
  // at index 2.
  const V truncated(std::string("x\xe2\x82"));
  EXPECT_EQ(truncated[V(1)].toString(), "\xe2");
  EXPECT_EQ(truncated[V(2)].toString(), "\x82");
}

struct CompareCase
{
  const char *label;
  V left, right;
  // There is no column for !=, which must be the opposite of eq in every row.
  bool eq, lt, le, gt, ge;
};

TEST(Comparisons, Table)
{
  // Only two numbers or two strings have an order. For other pairs all four ordering operators
  // give false, even when the values are equal: undef == undef holds, but undef <= undef doesn't.
  // So a false < doesn't imply a true >=. Strings are ordered by unsigned bytes: B (66) comes
  // before a (97), and the byte C3 (195) after z (122), which signed chars would turn round.
  const std::vector<CompareCase> cases = {
      {"undef", V(), V(), true, false, false, false, false},
      {"nested vectors", vec({1, vec({2})}), vec({1, vec({2})}), true, false, false, false, false},
      {"empty vectors", vec({}), vec({}), true, false, false, false, false},
      {"different vectors", vec({1}), vec({2}), false, false, false, false, false},
      {"vector lengths", vec({1}), vec({1, 2}), false, false, false, false, false},
      {"number and bool", V(1), V(true), false, false, false, false, false},
      {"zero and undef", V(0), V(), false, false, false, false, false},
      {"string and number", V("1"), V(1), false, false, false, false, false},
      {"range and vector", V(ValueRange(1, 1, 2)), vec({1, 2}), false, false, false, false, false},
      {"equal ranges", V(ValueRange(1, 1, 2)), V(ValueRange(1, 1, 2)), true, false, false, false, false},
      {"nan", nan, nan, false, false, false, false, false},
      {"zero signs", V(0.0), V(-0.0), true, false, true, false, true},
      {"numbers", V(1), V(2), false, true, true, false, false},
      {"abc abd", V("abc"), V("abd"), false, true, true, false, false},
      {"equal strings", V("a"), V("a"), true, false, true, false, true},
      {"equal empty strings", V(""), V(""), true, false, true, false, true},
      {"prefix", V("ab"), V("abc"), false, true, true, false, false},
      {"byte order", V("B"), V("a"), false, true, true, false, false},
      {"high bytes are unsigned", V("\xc3\xa9"), V("z"), false, false, false, true, true},
      {"bools", V(true), V(false), false, false, false, false, false},
      {"false true", V(false), V(true), false, false, false, false, false},
      {"number string", V(1), V("2"), false, false, false, false, false},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(c.left == c.right, c.eq) << c.label;
    EXPECT_EQ(c.left != c.right, !c.eq) << c.label;
    EXPECT_EQ(c.left < c.right, c.lt) << c.label;
    EXPECT_EQ(c.left <= c.right, c.le) << c.label;
    EXPECT_EQ(c.left > c.right, c.gt) << c.label;
    EXPECT_EQ(c.left >= c.right, c.ge) << c.label;
  }
}

TEST(Operators, NeverChangeTheirOperands)
{
  // const alone wouldn't reveal an operator that changed elements through storage shared with its
  // operand, so the texts are compared after the calls.
  const V a = vec({1, 2});
  const V b = vec({3, 4});
  (void)(a + b);
  (void)(a * b);
  (void)-a;
  EXPECT_EQ(a.toString(), "[1, 2]");
  EXPECT_EQ(b.toString(), "[3, 4]");
}
} // namespace
