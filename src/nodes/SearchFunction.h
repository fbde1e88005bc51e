// Builtin search: positions of numbers, characters or values in a table, a string or
// a list of rows, with a limit of matches per item and a column to compare.
#pragma once

#include "ScriptValue.h"

class Context;
class EvalContext;

ScriptValue builtinSearch(const Context *ctx, const EvalContext *evalctx);
