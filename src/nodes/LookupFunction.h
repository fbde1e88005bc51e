// Builtin lookup: linear interpolation in a table of (key, value) rows.
#pragma once

#include "ScriptValue.h"

class Context;
class EvalContext;

ScriptValue builtinLookup(const Context *ctx, const EvalContext *evalctx);
