// Builtin version and version_num: the language version as a vector and as a number.
#pragma once

#include "ScriptValue.h"

class Context;
class EvalContext;

ScriptValue builtinVersion(const Context *ctx, const EvalContext *evalctx);
ScriptValue builtinVersionNum(const Context *ctx, const EvalContext *evalctx);
