// Builtin parent_module: the name of a user module on the stack of module
// instantiations in progress, counted outwards from the innermost.
#pragma once

#include "ScriptValue.h"

class Context;
class EvalContext;

ScriptValue builtinParentModule(const Context *ctx, const EvalContext *evalctx);
