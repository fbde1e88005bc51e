// User functions: ownership of the body and their script text.
#include "Function.h"

#include "Expression.h"

Function::Function(const AssignmentList &arguments, Expression *expr) : arguments(arguments), expr(expr) {}

Function::~Function() { delete expr; }

std::string Function::dump(const std::string &indent, const std::string &name) const
{
  std::string text = indent + "function " + name + "(" + assignmentListText(arguments) + ") = ";
  if (expr) text += expr->toString();
  return text + ";\n";
}
