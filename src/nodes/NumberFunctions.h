// Builtin functions on plain numbers: abs, sign, round, ceil, floor, pow, sqrt, exp,
// log and ln. Each yields undef, without a message, for arguments that do not fit.
#pragma once

#include "ScriptValue.h"

class Context;
class EvalContext;

// Halves go away from zero; exact for every double, NaN stays NaN.
double roundHalfAwayFromZero(double x);

ScriptValue builtinAbs(const Context *ctx, const EvalContext *evalctx);
ScriptValue builtinSign(const Context *ctx, const EvalContext *evalctx);
ScriptValue builtinRound(const Context *ctx, const EvalContext *evalctx);
ScriptValue builtinCeil(const Context *ctx, const EvalContext *evalctx);
ScriptValue builtinFloor(const Context *ctx, const EvalContext *evalctx);
ScriptValue builtinPow(const Context *ctx, const EvalContext *evalctx);
ScriptValue builtinSqrt(const Context *ctx, const EvalContext *evalctx);
ScriptValue builtinExp(const Context *ctx, const EvalContext *evalctx);
ScriptValue builtinLog(const Context *ctx, const EvalContext *evalctx);
ScriptValue builtinLn(const Context *ctx, const EvalContext *evalctx);
