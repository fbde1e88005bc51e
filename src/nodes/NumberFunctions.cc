// Builtin functions on plain numbers.
#include "NumberFunctions.h"

#include "BuiltinArguments.h"
#include "EvalContext.h"

#include <cmath>

double roundHalfAwayFromZero(double x)
{
  // Not floor(x + 0.5): that sum rounds up for 0.49999999999999994 and for odd
  // integers beyond 2^52, giving results one too large.
  if (x < 0) return std::round(x);
  // Adding +0 turns the -0 of round(-0) into 0, as for every other non-negative input.
  return std::round(x) + 0.0;
}

ScriptValue builtinAbs(const Context *, const EvalContext *evalctx)
{
  return unaryNumberCall(evalctx, [](double x) { return std::fabs(x); });
}

ScriptValue builtinSign(const Context *, const EvalContext *evalctx)
{
  return unaryNumberCall(evalctx, [](double x) { return x < 0 ? -1.0 : (x > 0 ? 1.0 : 0.0); });
}

ScriptValue builtinRound(const Context *, const EvalContext *evalctx)
{
  return unaryNumberCall(evalctx, roundHalfAwayFromZero);
}

ScriptValue builtinCeil(const Context *, const EvalContext *evalctx)
{
  return unaryNumberCall(evalctx, [](double x) { return std::ceil(x); });
}

ScriptValue builtinFloor(const Context *, const EvalContext *evalctx)
{
  return unaryNumberCall(evalctx, [](double x) { return std::floor(x); });
}

ScriptValue builtinPow(const Context *, const EvalContext *evalctx)
{
  if (evalctx->argumentCount() != 2) return ScriptValue();
  // Both arguments are evaluated before either is tested.
  const ScriptValue base = evalctx->argumentValue(0);
  const ScriptValue exponent = evalctx->argumentValue(1);
  double b, e;
  if (!base.getDouble(b) || !exponent.getDouble(e)) return ScriptValue();
  return ScriptValue(std::pow(b, e));
}

ScriptValue builtinSqrt(const Context *, const EvalContext *evalctx)
{
  return unaryNumberCall(evalctx, [](double x) { return std::sqrt(x); });
}

ScriptValue builtinExp(const Context *, const EvalContext *evalctx)
{
  return unaryNumberCall(evalctx, [](double x) { return std::exp(x); });
}

ScriptValue builtinLog(const Context *, const EvalContext *evalctx)
{
  const size_t count = evalctx->argumentCount();
  if (count == 1) {
    double x;
    if (!numberArgument(evalctx, 0, x)) return ScriptValue();
    return ScriptValue(std::log(x) / std::log(10.0));
  }
  if (count == 2) {
    // The base comes first; a bad base leaves the second argument unevaluated.
    double base, x;
    if (!numberArgument(evalctx, 0, base)) return ScriptValue();
    if (!numberArgument(evalctx, 1, x)) return ScriptValue();
    return ScriptValue(std::log(x) / std::log(base));
  }
  return ScriptValue();
}

ScriptValue builtinLn(const Context *, const EvalContext *evalctx)
{
  return unaryNumberCall(evalctx, [](double x) { return std::log(x); });
}
