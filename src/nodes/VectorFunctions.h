// Builtin functions on vectors: concat, norm and cross.
#pragma once

#include "ScriptValue.h"

class Context;
class EvalContext;

ScriptValue builtinConcat(const Context *ctx, const EvalContext *evalctx);
ScriptValue builtinNorm(const Context *ctx, const EvalContext *evalctx);
ScriptValue builtinCross(const Context *ctx, const EvalContext *evalctx);
