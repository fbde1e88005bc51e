// Builtin rands: vectors of uniform random numbers from the process's two Mersenne
// Twister generators, one seeded at start-up and one reseeded by every seeded call.
#pragma once

#include "ScriptValue.h"

class Context;
class EvalContext;

ScriptValue builtinRands(const Context *ctx, const EvalContext *evalctx);
