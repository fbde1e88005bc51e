// Builtin min and max: over their number arguments, or over the elements of a single
// vector argument.
#pragma once

#include "ScriptValue.h"

class Context;
class EvalContext;

ScriptValue builtinMin(const Context *ctx, const EvalContext *evalctx);
ScriptValue builtinMax(const Context *ctx, const EvalContext *evalctx);
