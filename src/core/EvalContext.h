// The context of one function call or module call: the arguments as written and, for a
// module call, the call's child scope. It holds no variables of its own; its parent is
// the context the call is written in, so argument expressions resolve there.
#pragma once

#include "Context.h"

#include <cstddef>
#include <string>

class ModuleInstantiation;
class Scope;

class EvalContext : public Context
{
public:
  // Neither the arguments nor the scope are owned; scope is null for a function call.
  EvalContext(const Context *parent, const AssignmentList *arguments, const Scope *scope = nullptr);
  ~EvalContext() override;

  // Indices below the counts; they are not checked.
  size_t argumentCount() const;
  const std::string &argumentName(size_t index) const;
  // Evaluated anew at every call, in ctx or, without one, in this context; an argument
  // without an expression is undef.
  ScriptValue argumentValue(size_t index, const Context *ctx = nullptr) const;
  size_t childCount() const;
  // Null when the call has no child scope.
  ModuleInstantiation *child(size_t index) const;

  const AssignmentList *arguments;
  const Scope *scope;
};
