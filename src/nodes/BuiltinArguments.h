// Reading the arguments of a builtin function call: evaluation on demand, numbers, and
// the integer truncations the builtins apply to numbers.
#pragma once

#include "ScriptValue.h"

#include <cstddef>
#include <cstdint>

class EvalContext;

// Evaluates argument index; true, with its number in out, when it is a number.
bool numberArgument(const EvalContext *evalctx, size_t index, double &out);

// Exactly one argument, evaluated, and a number.
bool singleNumberArgument(const EvalContext *evalctx, double &out);

// The call of a function of one number: f of the argument, undef when the call does
// not have exactly one argument or that argument is not a number.
template <typename F> ScriptValue unaryNumberCall(const EvalContext *evalctx, F f)
{
  double x;
  if (!singleNumberArgument(evalctx, x)) return ScriptValue();
  return ScriptValue(f(x));
}

// Truncation toward zero. NaN and values that do not fit give the most negative
// integer of the type, as the processor's conversion does, so that callers see one
// defined value instead of undefined behaviour.
int64_t truncateToInt64(double value);
int32_t truncateToInt32(double value);
