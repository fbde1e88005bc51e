// The builtin functions dxf_dim and dxf_cross, which measure a DXF drawing: the value
// of a dimension entity and the crossing of the drawing's first two lone segments.
// They need the DXF reader of the geometry library, so they live here rather than with
// the other builtin functions.
#pragma once

#include "ScriptValue.h"

class Context;
class EvalContext;

// Registers "dxf_dim" and then "dxf_cross"; the second step of registerAll.
void addBuiltinDxfFunctions();

ScriptValue builtinDxfDim(const Context *ctx, const EvalContext *evalctx);
ScriptValue builtinDxfCross(const Context *ctx, const EvalContext *evalctx);
