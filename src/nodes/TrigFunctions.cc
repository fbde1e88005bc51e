// Trigonometry in degrees. Sine and cosine reduce the angle to [0, 90] themselves so
// that the angles of a regular polygon give exact values (sin(30) is 0.5, not
// 0.49999999999999994), which keeps the geometry built from them exact.
#include "TrigFunctions.h"

#include "BuiltinArguments.h"
#include "EvalContext.h"
#include "MathConstants.h"

#include <cmath>
#include <limits>

namespace {
using MathConstants::pi;
const double halfSqrt2 = 0.7071067811865476;
// 45 * 2^55: beyond it a double holds no fraction of 360 any more.
const double reductionLimit = 45.0 * 36028797018963968.0;

// Brings x into [0, 360); false when x cannot be reduced (too large, infinite or NaN).
bool reduceDegrees(double &x)
{
  if (x >= 0 && x < 360) return true;
  if (!(x > -reductionLimit && x < reductionLimit)) return false;
  x = x - 360 * std::floor(x / 360);
  return true;
}
} // namespace

double sinDegrees(double x)
{
  if (!reduceDegrees(x)) return std::numeric_limits<double>::quiet_NaN();
  const bool negate = x >= 180;
  if (negate) x -= 180;
  if (x > 90) x = 180 - x;
  double r;
  if (x < 45) r = (x == 30) ? 0.5 : std::sin(x * pi / 180);
  else r = (x == 45) ? halfSqrt2 : std::cos((90 - x) * pi / 180);
  return negate ? -r : r;
}

double cosDegrees(double x)
{
  if (!reduceDegrees(x)) return std::numeric_limits<double>::quiet_NaN();
  bool negate = x >= 180;
  if (negate) x -= 180;
  if (x > 90) {
    x = 180 - x;
    negate = !negate;
  }
  double r;
  if (x > 45) r = (x == 60) ? 0.5 : std::sin((90 - x) * pi / 180);
  else r = (x == 45) ? halfSqrt2 : std::cos(x * pi / 180);
  return negate ? -r : r;
}

ScriptValue builtinSin(const Context *, const EvalContext *evalctx) { return unaryNumberCall(evalctx, sinDegrees); }

ScriptValue builtinCos(const Context *, const EvalContext *evalctx) { return unaryNumberCall(evalctx, cosDegrees); }

ScriptValue builtinAsin(const Context *, const EvalContext *evalctx)
{
  return unaryNumberCall(evalctx, [](double x) { return std::asin(x) * 180 / pi; });
}

ScriptValue builtinAcos(const Context *, const EvalContext *evalctx)
{
  return unaryNumberCall(evalctx, [](double x) { return std::acos(x) * 180 / pi; });
}

ScriptValue builtinTan(const Context *, const EvalContext *evalctx)
{
  return unaryNumberCall(evalctx, [](double x) { return std::tan(x * pi / 180); });
}

ScriptValue builtinAtan(const Context *, const EvalContext *evalctx)
{
  return unaryNumberCall(evalctx, [](double x) { return std::atan(x) * 180 / pi; });
}

ScriptValue builtinAtan2(const Context *, const EvalContext *evalctx)
{
  if (evalctx->argumentCount() != 2) return ScriptValue();
  // Both arguments are evaluated before either is tested.
  const ScriptValue yValue = evalctx->argumentValue(0);
  const ScriptValue xValue = evalctx->argumentValue(1);
  double y, x;
  if (!yValue.getDouble(y) || !xValue.getDouble(x)) return ScriptValue();
  return ScriptValue(std::atan2(y, x) * 180 / pi);
}
