// Builtin len and str: lengths of vectors and strings, and the text of values.
#pragma once

#include "ScriptValue.h"

class Context;
class EvalContext;

ScriptValue builtinLen(const Context *ctx, const EvalContext *evalctx);
ScriptValue builtinStr(const Context *ctx, const EvalContext *evalctx);
