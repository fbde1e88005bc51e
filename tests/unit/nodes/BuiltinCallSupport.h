// Helpers of the builtin function tests: calls of a builtin with constant arguments or
// with arguments that announce their evaluation, vectors written inline, and the
// messages printed during a call.
#pragma once

#include "BuiltinFunction.h"
#include "CollectedMessages.h"
#include "Context.h"
#include "EvalContext.h"
#include "Expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace builtintest {

// One row of a table of calls: a builtin, its constant arguments and the value it must give.
struct CallCase
{
  const char *what;
  BuiltinFunctionCallback function;
  std::vector<ScriptValue> arguments;
  ScriptValue expected;
};

inline ScriptValue vec(std::initializer_list<ScriptValue> elements) { return ScriptValue(ScriptValue::List(elements)); }

inline ScriptValue nan() { return ScriptValue(std::nan("")); }
inline ScriptValue inf() { return ScriptValue(HUGE_VAL); }

// A positional argument holding a constant.
inline Assignment constant(const ScriptValue &value) { return Assignment("", std::make_shared<Expression>(value)); }

// A positional argument that reads an unknown variable: evaluating it prints
// "WARNING: Ignoring unknown variable '<name>'." and yields undef.
inline Assignment witness(const std::string &name)
{
  auto expr = std::make_shared<Expression>();
  expr->type = "L";
  expr->varName = name;
  return Assignment("", expr);
}

inline std::string unknownVariableWarning(const std::string &name)
{
  return "WARNING: Ignoring unknown variable '" + name + "'.";
}

inline AssignmentList constants(const std::vector<ScriptValue> &values)
{
  AssignmentList list;
  for (const ScriptValue &value : values) list.push_back(constant(value));
  return list;
}

// Calls the builtin as a script would: a root context owning the definition, and the
// call's context below it holding the arguments.
inline ScriptValue callWith(BuiltinFunctionCallback function, const AssignmentList &arguments)
{
  Context root;
  EvalContext evalctx(&root, &arguments);
  return function(&root, &evalctx);
}

inline ScriptValue call(BuiltinFunctionCallback function, const std::vector<ScriptValue> &arguments)
{
  return callWith(function, constants(arguments));
}

// Same kind and equal; NaN equals NaN here, and a zero must match the sign of zero.
inline bool identical(const ScriptValue &a, const ScriptValue &b)
{
  if (a.type() != b.type()) return false;
  if (a.type() == ScriptValue::Kind::Number) {
    const double x = a.toDouble(), y = b.toDouble();
    if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
    return x == y && std::signbit(x) == std::signbit(y);
  }
  if (a.type() == ScriptValue::Kind::Vector) {
    const ScriptValue::List &u = a.toVector(), &v = b.toVector();
    if (u.size() != v.size()) return false;
    for (size_t i = 0; i < u.size(); ++i)
      if (!identical(u[i], v[i])) return false;
    return true;
  }
  return a == b;
}

inline std::string describe(const ScriptValue &value)
{
  std::ostringstream text;
  text << value << " (kind " << static_cast<int>(value.type()) << ")";
  if (value.type() == ScriptValue::Kind::Number) {
    text.precision(17);
    text << " = " << value.toDouble();
  }
  return text.str();
}

// For EXPECT_PRED_FORMAT2: the two values are identical.
inline ::testing::AssertionResult sameValue(const char *actualText, const char *expectedText, const ScriptValue &actual,
                                            const ScriptValue &expected)
{
  if (identical(actual, expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actualText << " is " << describe(actual) << ", expected " << expectedText
                                       << " = " << describe(expected);
}

} // namespace builtintest

#define EXPECT_VALUE(actual, expected) EXPECT_PRED_FORMAT2(::builtintest::sameValue, actual, expected)
