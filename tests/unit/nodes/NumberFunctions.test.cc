// The builtins on plain numbers: results, argument counts and kinds, evaluation on
// demand, and rounding of halves and of values where x + 0.5 is inexact.
#include "NumberFunctions.h"

#include "BuiltinCallSupport.h"

#include <gtest/gtest.h>

using namespace builtintest;

namespace {
// Calls the number builtins in two ways. The tables hand ready values to call and compare the
// result with EXPECT_VALUE, or with EXPECT_NEAR where a logarithm or power of e is inexact. The
// last test hands expressions to callWith, because ready values cannot show whether an argument
// was evaluated. There a witness stands for an unknown variable, so its warning in a
// CollectedMessages is the trace of its evaluation. A collector has to exist before the calls
// whose messages it is to catch.
TEST(NumberFunctions, ExactResults)
{
  // Two kinds of row need care. Adding 0.5 to 0.49999999999999994 gives exactly 1 in double
  // arithmetic, so floor(x + 0.5) would return 1 instead of 0; for 2^52 + 1 the sum is a tie that
  // goes to the even 2^52 + 2. With one argument log uses base 10, with two the base comes first.
  // std::log(1000.0) / std::log(10.0) comes out just below 3, so that row expects the quotient and
  // not 3.
  const CallCase cases[] = {
      {"abs(-3)", builtinAbs, {-3}, 3},
      {"abs(2.5)", builtinAbs, {2.5}, 2.5},
      {"abs(-inf)", builtinAbs, {-HUGE_VAL}, HUGE_VAL},
      {"sign(-0.5)", builtinSign, {-0.5}, -1},
      {"sign(0)", builtinSign, {0}, 0},
      {"sign(-0)", builtinSign, {-0.0}, 0},
      {"sign(7)", builtinSign, {7}, 1},
      {"sign(nan)", builtinSign, {nan()}, 0},
      {"round(2.5)", builtinRound, {2.5}, 3},
      {"round(-2.5)", builtinRound, {-2.5}, -3},
      {"round(2.4)", builtinRound, {2.4}, 2},
      {"round(-0.4)", builtinRound, {-0.4}, -0.0},
      {"round(0.49999999999999994)", builtinRound, {0.49999999999999994}, 0},
      {"round(-0.49999999999999994)", builtinRound, {-0.49999999999999994}, -0.0},
      {"round(2^52 + 1)", builtinRound, {4503599627370497.0}, 4503599627370497.0},
      {"round(-(2^52 + 1))", builtinRound, {-4503599627370497.0}, -4503599627370497.0},
      {"round(-0)", builtinRound, {-0.0}, 0},
      {"round(nan)", builtinRound, {nan()}, nan()},
      {"ceil(1.2)", builtinCeil, {1.2}, 2},
      {"ceil(-1.2)", builtinCeil, {-1.2}, -1},
      {"floor(1.8)", builtinFloor, {1.8}, 1},
      {"floor(-1.2)", builtinFloor, {-1.2}, -2},
      {"pow(2, 10)", builtinPow, {2, 10}, 1024},
      {"pow(4, 0.5)", builtinPow, {4, 0.5}, 2},
      {"pow(0, -1)", builtinPow, {0, -1}, HUGE_VAL},
      {"sqrt(16)", builtinSqrt, {16}, 4},
      {"sqrt(-1)", builtinSqrt, {-1}, nan()},
      {"exp(0)", builtinExp, {0}, 1},
      {"log(100)", builtinLog, {100}, 2},
      {"log(8)", builtinLog, {8}, std::log(8.0) / std::log(10.0)},
      {"log(10, 1000)", builtinLog, {10, 1000}, std::log(1000.0) / std::log(10.0)},
      {"log(0)", builtinLog, {0}, -HUGE_VAL},
      {"ln(1)", builtinLn, {1}, 0},
      {"ln(-1)", builtinLn, {-1}, nan()},
  };
  for (const CallCase &c : cases) {
    // The rows share one assertion, so the trace is what names the failing call.
    SCOPED_TRACE(c.what);
    EXPECT_VALUE(call(c.function, c.arguments), c.expected);
  }
}

TEST(NumberFunctions, ResultsWithinRounding)
{
  // The base comes first: 2^3 = 8 here and 2^-2 = 0.25 below. A quotient of two rounded logarithms
  // can miss the whole number by its last bits, hence the tolerance.
  EXPECT_NEAR(call(builtinLog, {2, 8}).toDouble(), 3, 1e-12);
  EXPECT_NEAR(call(builtinLog, {2, 0.25}).toDouble(), -2, 1e-12);
  // Doubles near e lie about 4.4e-16 apart, so this tolerance admits an error of two steps at
  // most.
  EXPECT_NEAR(call(builtinExp, {1}).toDouble(), 2.718281828459045, 1e-15);
  EXPECT_NEAR(call(builtinLn, {std::exp(3.0)}).toDouble(), 3, 1e-12);
  EXPECT_EQ(call(builtinLog, {2, 8}).type(), ScriptValue::Kind::Number);
}

TEST(NumberFunctions, UnfitArgumentsGiveUndef)
{
  // Nothing is converted to a number: "3", true and a vector holding one number all give undef.
  // The count must fit as well, which means one or two arguments for log and exactly two for pow.
  const CallCase cases[] = {
      {"abs(\"3\")", builtinAbs, {"3"}, ScriptValue()},
      {"abs(true)", builtinAbs, {true}, ScriptValue()},
      {"abs()", builtinAbs, {}, ScriptValue()},
      {"abs(1, 2)", builtinAbs, {1, 2}, ScriptValue()},
      {"abs([1])", builtinAbs, {vec({1})}, ScriptValue()},
      {"abs(undef)", builtinAbs, {ScriptValue()}, ScriptValue()},
      {"sign(\"-1\")", builtinSign, {"-1"}, ScriptValue()},
      {"round()", builtinRound, {}, ScriptValue()},
      {"ceil(false)", builtinCeil, {false}, ScriptValue()},
      {"floor(1, 2)", builtinFloor, {1, 2}, ScriptValue()},
      {"pow(2)", builtinPow, {2}, ScriptValue()},
      {"pow(2, \"3\")", builtinPow, {2, "3"}, ScriptValue()},
      {"pow(\"2\", 3)", builtinPow, {"2", 3}, ScriptValue()},
      {"pow(1, 2, 3)", builtinPow, {1, 2, 3}, ScriptValue()},
      {"sqrt(\"4\")", builtinSqrt, {"4"}, ScriptValue()},
      {"exp()", builtinExp, {}, ScriptValue()},
      {"log(\"a\")", builtinLog, {"a"}, ScriptValue()},
      {"log(2, \"a\")", builtinLog, {2, "a"}, ScriptValue()},
      {"log(\"a\", 2)", builtinLog, {"a", 2}, ScriptValue()},
      {"log(1, 2, 3)", builtinLog, {1, 2, 3}, ScriptValue()},
      {"log()", builtinLog, {}, ScriptValue()},
      {"ln(2, 3)", builtinLn, {2, 3}, ScriptValue()},
  };
  CollectedMessages collector;
  for (const CallCase &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_VALUE(call(c.function, c.arguments), c.expected);
  }
  // Undef is the whole report of an unfit argument. The collector spans the loop, so a message
  // from any row fails here, outside the row's trace.
  EXPECT_TRUE(collector.lines.empty());
}

TEST(NumberFunctions, EvaluationOnDemand)
{
  {
    // pow evaluates both arguments before it tests either.
    CollectedMessages collector;
    EXPECT_VALUE(callWith(builtinPow, {constant("x"), witness("later")}), ScriptValue());
    EXPECT_EQ(collector.lines, std::vector<std::string>{unknownVariableWarning("later")});
  }
  {
    // log stops at a base that is not a number.
    CollectedMessages collector;
    // Unlike pow, log tests its first argument before it touches the second. Evaluating both up
    // front would give the same undef but add a warning.
    EXPECT_VALUE(callWith(builtinLog, {constant("x"), witness("later")}), ScriptValue());
    EXPECT_TRUE(collector.lines.empty());
  }
  {
    // A call with too many arguments evaluates none of them.
    CollectedMessages collector;
    // The undef result proves little, since an undef argument gives undef too; the empty collector
    // is the real check.
    EXPECT_VALUE(callWith(builtinAbs, {witness("a"), witness("b")}), ScriptValue());
    EXPECT_TRUE(collector.lines.empty());
  }
  {
    // Each argument is evaluated once.
    CollectedMessages collector;
    // The witness evaluates to undef, which is why the result is undef. Comparing with a
    // one-element list also fails when the warning appears twice.
    EXPECT_VALUE(callWith(builtinSqrt, {witness("once")}), ScriptValue());
    EXPECT_EQ(collector.lines, std::vector<std::string>{unknownVariableWarning("once")});
  }
}
} // namespace
