// Builtin concat, norm and cross. norm and cross say why they refuse their arguments.
#include "VectorFunctions.h"

#include "EvalContext.h"
#include "Messages.h"

#include <cfloat>
#include <cmath>

ScriptValue builtinConcat(const Context *, const EvalContext *evalctx)
{
  // Vector arguments are opened by one level only and their elements copied in order; anything
  // else is moved in whole. So concat([1, [2]], 3) gives [1, [2], 3], and a call with no arguments
  // gives an empty vector.
  ScriptValue::List result;
  const size_t count = evalctx->argumentCount();
  for (size_t i = 0; i < count; ++i) {
    ScriptValue value = evalctx->argumentValue(i);
    if (value.type() == ScriptValue::Kind::Vector) {
      const ScriptValue::List &elements = value.toVector();
      result.insert(result.end(), elements.begin(), elements.end());
    }
    else {
      // Ranges are not spliced: they stay one element.
      result.push_back(std::move(value));
    }
  }
  return ScriptValue(std::move(result));
}

ScriptValue builtinNorm(const Context *, const EvalContext *evalctx)
{
  // A wrong argument count or a non-vector is refused without a message; only a bad element warns.
  if (evalctx->argumentCount() != 1) return ScriptValue();
  const ScriptValue value = evalctx->argumentValue(0);
  if (value.type() != ScriptValue::Kind::Vector) return ScriptValue();
  // Any length is accepted: [3, 4] sums 9 + 16 = 25 and gives 5, and an empty vector gives 0.
  double sum = 0;
  for (const ScriptValue &element : value.toVector()) {
    double x;
    if (!element.getDouble(x)) {
      printMessage("  WARNING: Incorrect arguments to norm()");
      return ScriptValue();
    }
    sum += x * x;
  }
  return ScriptValue(std::sqrt(sum));
}

ScriptValue builtinCross(const Context *, const EvalContext *evalctx)
{
  if (evalctx->argumentCount() != 2) {
    printMessage("WARNING: Invalid number of parameters for cross()");
    return ScriptValue();
  }
  const ScriptValue first = evalctx->argumentValue(0);
  const ScriptValue second = evalctx->argumentValue(1);
  if (first.type() != ScriptValue::Kind::Vector || second.type() != ScriptValue::Kind::Vector) {
    printMessage("WARNING: Invalid type of parameters for cross()");
    return ScriptValue();
  }
  const ScriptValue::List &v0 = first.toVector();
  const ScriptValue::List &v1 = second.toVector();
  if (v0.size() != 3 || v1.size() != 3) {
    printMessage("WARNING: Invalid vector size of parameter for cross()");
    return ScriptValue();
  }
  double a[3], b[3];
  // Both vectors are checked together, index by index, so the first bad index decides which
  // warning appears.
  for (int i = 0; i < 3; ++i) {
    if (!v0[i].getDouble(a[i]) || !v1[i].getDouble(b[i])) {
      printMessage("WARNING: Invalid value in parameter vector for cross()");
      return ScriptValue();
    }
    // NaN needs its own test, because it compares false with everything and would pass the DBL_MAX
    // test below.
    if (std::isnan(a[i]) || std::isnan(b[i])) {
      printMessage("WARNING: Invalid value (NaN) in parameter vector for cross()");
      return ScriptValue();
    }
    // No finite double exceeds DBL_MAX, so this catches exactly the two infinities.
    if (std::fabs(a[i]) > DBL_MAX || std::fabs(b[i]) > DBL_MAX) {
      printMessage("WARNING: Invalid value (INF) in parameter vector for cross()");
      return ScriptValue();
    }
  }
  // Components in x, y, z order: [1, 0, 0] and [0, 1, 0] give [0, 0, 1], and swapping the
  // arguments flips the signs.
  ScriptValue::List result;
  result.emplace_back(a[1] * b[2] - a[2] * b[1]);
  result.emplace_back(a[2] * b[0] - a[0] * b[2]);
  result.emplace_back(a[0] * b[1] - a[1] * b[0]);
  return ScriptValue(std::move(result));
}
