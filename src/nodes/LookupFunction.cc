// Builtin lookup. The rows need not be sorted: one pass finds the nearest row at or
// below the key and the nearest at or above it; keys outside the table clamp to the
// value of the nearest end.
#include "LookupFunction.h"

#include "EvalContext.h"

ScriptValue builtinLookup(const Context *, const EvalContext *evalctx)
{
  if (evalctx->argumentCount() < 2) return ScriptValue();
  double key;
  if (!evalctx->argumentValue(0).getDouble(key)) return ScriptValue();
  const ScriptValue table = evalctx->argumentValue(1);
  const ScriptValue::List &rows = table.toVector();

  double lowKey, lowValue;
  if (rows.empty() || !rows[0].getVec2(lowKey, lowValue)) return ScriptValue();
  double highKey = lowKey, highValue = lowValue;

  for (size_t i = 1; i < rows.size(); ++i) {
    double k, v;
    if (!rows[i].getVec2(k, v)) continue;
    // Strict comparisons keep the earlier of two rows with equal keys.
    if (k <= key && (k > lowKey || lowKey > key)) {
      lowKey = k;
      lowValue = v;
    }
    if (k >= key && (k < highKey || highKey < key)) {
      highKey = k;
      highValue = v;
    }
  }

  if (key <= lowKey) return ScriptValue(highValue);
  if (key >= highKey) return ScriptValue(lowValue);
  const double f = (key - lowKey) / (highKey - lowKey);
  return ScriptValue(highValue * f + lowValue * (1 - f));
}
