// A user-defined function: declared parameters and one body expression. It carries no
// name; the scope that defines it keeps it under its name.
#pragma once

#include "AbstractFunction.h"
#include "Assignment.h"

class Expression;

class Function : public AbstractFunction
{
public:
  // Takes ownership of the body, which may be null.
  Function(const AssignmentList &arguments, Expression *expr);
  ~Function() override;

  Function(const Function &) = delete;
  Function &operator=(const Function &) = delete;

  // The body in a new context under ctx, the context that owns the definition, with the
  // parameters bound from the call.
  ScriptValue evaluate(const Context *ctx, const EvalContext *evalctx) const override;
  std::string dump(const std::string &indent, const std::string &name) const override;

  AssignmentList arguments;
  Expression *expr;
};
