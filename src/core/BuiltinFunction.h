// A function with a native body, registered once in the builtin registry.
#pragma once

#include "AbstractFunction.h"

using BuiltinFunctionCallback = ScriptValue (*)(const Context *ctx, const EvalContext *evalctx);

class BuiltinFunction : public AbstractFunction
{
public:
  explicit BuiltinFunction(BuiltinFunctionCallback evaluator, const Feature *feature = nullptr)
      : AbstractFunction(feature), evaluator(evaluator)
  {}

  ScriptValue evaluate(const Context *ctx, const EvalContext *evalctx) const override;
  std::string dump(const std::string &indent, const std::string &name) const override;

  BuiltinFunctionCallback evaluator;
};
