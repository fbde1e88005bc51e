// Access to the arguments and children of one call.
#include "EvalContext.h"

#include "Expression.h"
#include "Scope.h"

// Gives a callee indexed access to the arguments and child modules of one call, through pointers
// that must stay valid as long as this object; an argument's expression runs when its value is
// asked for.
EvalContext::EvalContext(const Context *parent, const AssignmentList *arguments, const Scope *scope)
    : Context(parent), arguments(arguments), scope(scope)
{}

EvalContext::~EvalContext() = default;

size_t EvalContext::argumentCount() const { return arguments ? arguments->size() : 0; }

const std::string &EvalContext::argumentName(size_t index) const { return (*arguments)[index].name; }

ScriptValue EvalContext::argumentValue(size_t index, const Context *ctx) const
{
  const Assignment &argument = (*arguments)[index];
  if (!argument.expr) return ScriptValue();
  return argument.expr->evaluate(ctx ? ctx : this);
}

// A null scope counts as zero children, so a loop up to this count never asks for one.
size_t EvalContext::childCount() const { return scope ? scope->children.size() : 0; }

ModuleInstantiation *EvalContext::child(size_t index) const { return scope ? scope->children[index] : nullptr; }
