// User functions: ownership of the body, evaluation and script text.
#include "Function.h"

#include "Context.h"
#include "Expression.h"

// Owns a function's body expression, evaluates it in a fresh context for each call and writes it
// back as script text.
Function::Function(const AssignmentList &arguments, Expression *expr) : arguments(arguments), expr(expr) {}

Function::~Function() { delete expr; }

ScriptValue Function::evaluate(const Context *ctx, const EvalContext *evalctx) const
{
  if (!expr) return ScriptValue();
  Context body(ctx);
  // Binding comes before evaluation so that the body finds its parameters; recursive calls each
  // get their own set.
  body.bind_parameters(arguments, evalctx);
  return expr->evaluate(&body);
}

std::string Function::dump(const std::string &indent, const std::string &name) const
{
  std::string text = indent + "function " + name + "(" + assignmentListText(arguments) + ") = ";
  if (expr) text += expr->toString();
  return text + ";\n";
}
