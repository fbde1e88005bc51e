// The context a module body is evaluated in: it binds the module's parameters and body
// assignments and answers function and module calls from the body's definitions. Bound
// to the builtins, it is the root context of a run.
#pragma once

#include "Context.h"
#include "Scope.h"

class AbstractFunction;
class AbstractModule;
class Module;

class ModuleContext : public Context
{
public:
  ModuleContext(const Context *parent = nullptr, const EvalContext *evalctx = nullptr);
  ~ModuleContext() override;

  // Parameters from the call, then the body's definitions, then its assignments in order.
  void setup_module(const Module *module);
  // The builtins' definitions and special variables, and the constant PI.
  void attach_builtins();

  // Null for an unknown name and for a definition that is not available.
  const AbstractFunction *find_own_function(const std::string &name) const;
  const AbstractModule *find_own_module(const std::string &name) const;

  ScriptValue call_function(const std::string &name, const EvalContext *evalctx) const override;
  AbstractNode *call_module(const ModuleInstantiation *inst, const EvalContext *evalctx) const override;

  const Scope::FunctionContainer *functions;
  const Scope::ModuleContainer *modules;
  // The call whose body this context evaluates; null for the root and for files.
  const EvalContext *evalContext;
};
