// A user-defined module: declared parameters and a body scope. It carries no name;
// the scope that defines it keeps it under its name.
#pragma once

#include "AbstractModule.h"
#include "Assignment.h"
#include "Scope.h"

#include <deque>
#include <string>

class Module : public AbstractModule
{
public:
  Module();
  ~Module() override;

  Module(const Module &) = delete;
  Module &operator=(const Module &) = delete;

  // Binds "$children", "$parent_modules", the parameters and the body in a new module
  // context under ctx and makes a group node of the body's nodes; a call nested more
  // than maxRecursionCount times in itself yields no node.
  AbstractNode *instantiate(const Context *ctx, const ModuleInstantiation *inst,
                            const EvalContext *evalctx) const override;

  // With a name, the definition with its body one tab further in; with an empty name
  // (a whole file) the body alone at the given indent.
  std::string dump(const std::string &indent, const std::string &name) const override;

  // Names of the user modules being instantiated, innermost last.
  static std::deque<std::string> callStack;

  // Nested instantiations of one call allowed at once.
  static constexpr int maxRecursionCount = 1000;

  AssignmentList arguments;
  Scope scope;
};
