// Binding module bodies and the builtins, and resolving calls from their definitions.
#include "ModuleContext.h"

#include "AbstractFunction.h"
#include "AbstractModule.h"
#include "BuiltinScope.h"
#include "Expression.h"
#include "MathConstants.h"
#include "Messages.h"
#include "Module.h"
#include "ModuleInstantiation.h"

#include <boost/format.hpp>

// Each context holds pointers to the function and module tables of one scope, either a module body
// or the builtins, and answers calls from them before falling back to Context. The tables are
// borrowed, not copied, so the scope must outlive the context. Until setup_module or
// attach_builtins sets them they are null, and every lookup here finds nothing.
ModuleContext::ModuleContext(const Context *parent, const EvalContext *evalctx)
    : Context(parent), functions(nullptr), modules(nullptr), evalContext(evalctx)
{}

ModuleContext::~ModuleContext() = default;

namespace {
void evaluateAssignments(Context &context, const AssignmentList &assignments)
{
  // Evaluated one by one in the context being filled, so later assignments see earlier ones: a = 2
  // then b = a * 3 gives b the value 6. A missing expression gives a default ScriptValue.
  for (const Assignment &assignment : assignments) {
    context.define_variable(assignment.name, assignment.expr ? assignment.expr->evaluate(&context) : ScriptValue());
  }
}
} // namespace

void ModuleContext::setup_module(const Module *module)
{
  // Parameters come first because body assignments may read them; the tables are set before those
  // assignments run, so that their expressions can call the body's own functions.
  bind_parameters(module->arguments, evalContext);
  functions = &module->scope.functions;
  modules = &module->scope.modules;
  evaluateAssignments(*this, module->scope.assignments);
}

void ModuleContext::attach_builtins()
{
  // Without a builtin scope the tables stay as they were, yet PI is still defined.
  if (const Scope *builtins = BuiltinScope::scope()) {
    functions = &builtins->functions;
    modules = &builtins->modules;
    evaluateAssignments(*this, builtins->assignments);
  }
  define_constant("PI", ScriptValue(MathConstants::pi));
}

const AbstractFunction *ModuleContext::find_own_function(const std::string &name) const
{
  if (!functions) return nullptr;
  auto found = functions->find(name);
  if (found == functions->end()) return nullptr;
  if (found->second->isAvailable()) return found->second;
  printMessage(str(boost::format("WARNING: Experimental builtin function '%s' is not enabled.") % name));
  return nullptr;
}

const AbstractModule *ModuleContext::find_own_module(const std::string &name) const
{
  if (!modules) return nullptr;
  auto found = modules->find(name);
  if (found == modules->end()) return nullptr;
  if (!found->second->isAvailable()) {
    printMessage(str(boost::format("WARNING: Experimental builtin module '%s' is not enabled.") % name));
    return nullptr;
  }
  // Reached only for an available module. The notice does not stop the call, and as its text
  // contains the name, it appears once per deprecated module.
  const std::string replacement = BuiltinScope::deprecationReplacement(name);
  if (!replacement.empty()) {
    printDeprecationOnce(
        str(boost::format("DEPRECATED: The %s() module will be removed in future releases. Use %s() instead.") % name %
            replacement));
  }
  return found->second;
}

ScriptValue ModuleContext::call_function(const std::string &name, const EvalContext *evalctx) const
{
  // The definition gets this context, where it was found, as its parent; the caller's side arrives
  // through evalctx. A disabled definition counts as not found, so after its warning the call
  // still goes on to Context.
  if (const AbstractFunction *function = find_own_function(name)) return function->evaluate(this, evalctx);
  return Context::call_function(name, evalctx);
}

AbstractNode *ModuleContext::call_module(const ModuleInstantiation *inst, const EvalContext *evalctx) const
{
  if (const AbstractModule *module = find_own_module(inst->name)) return module->instantiate(this, inst, evalctx);
  return Context::call_module(inst, evalctx);
}
