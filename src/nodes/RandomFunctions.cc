// Builtin rands. A seeded call reseeds its own generator each time, so the same seed
// gives the same numbers in every call and every run; unseeded calls share a generator
// seeded from the clock and the process id.
#include "RandomFunctions.h"

#include "BuiltinArguments.h"
#include "EvalContext.h"

#include <algorithm>
#include <boost/random/mersenne_twister.hpp>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <unistd.h>
#include <utility>

namespace {
uint32_t startupSeed()
{
  const uint64_t sum = static_cast<uint64_t>(std::time(nullptr)) + static_cast<uint64_t>(getpid());
  return static_cast<uint32_t>(sum);
}

boost::random::mt19937 freeGenerator(startupSeed());
// Reseeded before every draw, so its initial state is never used.
boost::random::mt19937 seededGenerator;

double draw(boost::random::mt19937 &generator, double min, double max, bool redrawAtMax)
{
  for (;;) {
    const double u = static_cast<double>(generator());
    const double value = min + (max - min) * u / 4294967296.0;
    if (!redrawAtMax || value < max) return value;
  }
}
} // namespace

ScriptValue builtinRands(const Context *, const EvalContext *evalctx)
{
  const size_t count = evalctx->argumentCount();
  if (count != 3 && count != 4) return ScriptValue();
  double min, max, number, seed = 0;
  if (!numberArgument(evalctx, 0, min)) return ScriptValue();
  if (!numberArgument(evalctx, 1, max)) return ScriptValue();
  if (!numberArgument(evalctx, 2, number)) return ScriptValue();
  if (count == 4 && !numberArgument(evalctx, 3, seed)) return ScriptValue();

  if (max < min) std::swap(min, max);
  const int32_t n = std::max<int32_t>(truncateToInt32(number), 0);

  boost::random::mt19937 *generator = &freeGenerator;
  if (count == 4) {
    seededGenerator.seed(static_cast<uint32_t>(static_cast<uint64_t>(truncateToInt64(seed))));
    generator = &seededGenerator;
  }

  // With a NaN or infinite bound, or a span too wide for a double, no draw can fall
  // below max; the values are then taken as drawn, so that the call ends.
  const bool redrawAtMax = std::isfinite(min) && std::isfinite(max) && std::isfinite(max - min);

  ScriptValue::List values;
  for (int32_t i = 0; i < n; ++i) {
    values.emplace_back(min == max ? min : draw(*generator, min, max, redrawAtMax));
  }
  return ScriptValue(std::move(values));
}
