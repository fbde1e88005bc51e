// Builtin min and max. Both share one walk; only the comparison differs.
#include "MinMaxFunctions.h"

#include "EvalContext.h"

namespace {
enum class Extremum { Least, Greatest };

bool replaces(const ScriptValue &candidate, const ScriptValue &current, Extremum which)
{
  return which == Extremum::Least ? candidate < current : candidate > current;
}

ScriptValue extremum(const EvalContext *evalctx, Extremum which)
{
  const size_t count = evalctx->argumentCount();
  if (count == 0) return ScriptValue();
  const ScriptValue first = evalctx->argumentValue(0);

  if (count == 1 && first.type() == ScriptValue::Kind::Vector && !first.toVector().empty()) {
    // Any kind of element may win; elements that do not compare are passed over and
    // ties keep the earlier element.
    const ScriptValue::List &elements = first.toVector();
    ScriptValue current = elements[0];
    for (size_t i = 1; i < elements.size(); ++i) {
      if (replaces(elements[i], current, which)) current = elements[i];
    }
    return current;
  }

  double current;
  if (!first.getDouble(current)) return ScriptValue();
  for (size_t i = 1; i < count; ++i) {
    double x;
    // Stops at the first argument that is not a number; the rest stay unevaluated.
    if (!evalctx->argumentValue(i).getDouble(x)) return ScriptValue();
    if (which == Extremum::Least ? x < current : x > current) current = x;
  }
  return ScriptValue(current);
}
} // namespace

ScriptValue builtinMin(const Context *, const EvalContext *evalctx) { return extremum(evalctx, Extremum::Least); }

ScriptValue builtinMax(const Context *, const EvalContext *evalctx) { return extremum(evalctx, Extremum::Greatest); }
