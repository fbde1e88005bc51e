// Argument readers shared by the builtin functions.
#include "BuiltinArguments.h"

#include "EvalContext.h"

#include <cmath>
#include <limits>

// Reads call arguments as numbers and turns doubles into integers, checking the range before each
// cast because an out-of-range cast is undefined in C++.
bool numberArgument(const EvalContext *evalctx, size_t index, double &out)
{
  return evalctx->argumentValue(index).getDouble(out);
}

bool singleNumberArgument(const EvalContext *evalctx, double &out)
{
  const size_t count = evalctx->argumentCount();
  // The count is tested first, so a call with the wrong number of arguments evaluates none of
  // them.
  return count == 1 && numberArgument(evalctx, 0, out);
}

int64_t truncateToInt64(double value)
{
  // 2^63 is a double; every double in [-2^63, 2^63) truncates into range.
  const double limit = 9223372036854775808.0;
  // Negating the range test sends NaN here too, as NaN fails every comparison.
  if (!(value >= -limit && value < limit)) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

int32_t truncateToInt32(double value)
{
  // Both bounds are exclusive and lie one beyond the int32 range, so 2147483647.5 still truncates
  // to 2147483647.
  if (!(value > -2147483649.0 && value < 2147483648.0)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}
