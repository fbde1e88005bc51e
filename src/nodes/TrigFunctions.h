// Builtin trigonometry in degrees: sin, cos, asin, acos, tan, atan, atan2.
#pragma once

#include "ScriptValue.h"

class Context;
class EvalContext;

// Sine and cosine of an angle in degrees; exactly 0, ±0.5, ±0.7071067811865476 or ±1
// where the true value is one of those, NaN for angles too large to reduce.
double sinDegrees(double x);
double cosDegrees(double x);

ScriptValue builtinSin(const Context *ctx, const EvalContext *evalctx);
ScriptValue builtinCos(const Context *ctx, const EvalContext *evalctx);
ScriptValue builtinAsin(const Context *ctx, const EvalContext *evalctx);
ScriptValue builtinAcos(const Context *ctx, const EvalContext *evalctx);
ScriptValue builtinTan(const Context *ctx, const EvalContext *evalctx);
ScriptValue builtinAtan(const Context *ctx, const EvalContext *evalctx);
ScriptValue builtinAtan2(const Context *ctx, const EvalContext *evalctx);
