// Native functions: the callback does all the work, arguments included.
#include "BuiltinFunction.h"

ScriptValue BuiltinFunction::evaluate(const Context *ctx, const EvalContext *evalctx) const
{
  return evaluator(ctx, evalctx);
}

std::string BuiltinFunction::dump(const std::string &indent, const std::string &name) const
{
  return indent + "builtin function " + name + "();\n";
}
