// Variables, constants, the context stack and parameter binding.
#include "Context.h"

#include "EvalContext.h"
#include "Expression.h"
#include "Messages.h"
#include "ModuleInstantiation.h"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <boost/format.hpp>

namespace fs = boost::filesystem;

// Contexts are linked in two ways: by parent pointers for ordinary names and by one shared stack
// of live contexts for "$" names. The root allocates the stack; every context pushes itself when
// made and takes itself off when destroyed, so a child must not outlive its root. Calls climb the
// parents through virtual functions until an override answers or the root warns. bind_parameters
// fills a context from a parameter list and the EvalContext of a call. The document path is
// copied, so a later change in the parent does not reach existing children.
Context::Context(const Context *parent) : parent(parent), contextStack(nullptr)
{
  if (parent) {
    contextStack = parent->contextStack;
    documentPath = parent->documentPath;
  }
  else {
    contextStack = new Stack();
  }
  contextStack->push_back(this);
}

Context::~Context()
{
  if (!contextStack) return;
  // Contexts die in the reverse order of their making, so this is the last entry; should
  // that ever be broken, the stack must still not keep a pointer to a dead context.
  if (!contextStack->empty() && contextStack->back() == this) {
    contextStack->pop_back();
  }
  else {
    auto it = std::find(contextStack->rbegin(), contextStack->rend(), this);
    // The base of a reverse iterator lies one element past the one it refers to, so it is advanced
    // first; otherwise the neighbour would be erased.
    if (it != contextStack->rend()) contextStack->erase(std::next(it).base());
  }
  if (!parent) delete contextStack;
}

bool Context::isSpecialName(const std::string &name) { return !name.empty() && name[0] == '$' && name != "$children"; }

ScriptValue Context::call_function(const std::string &name, const EvalContext *evalctx) const
{
  if (parent) return parent->call_function(name, evalctx);
  printMessage(str(boost::format("WARNING: Ignoring unknown function '%s'.") % name));
  return ScriptValue();
}

AbstractNode *Context::call_module(const ModuleInstantiation *inst, const EvalContext *evalctx) const
{
  if (parent) return parent->call_module(inst, evalctx);
  printMessage(str(boost::format("WARNING: Ignoring unknown module '%s'.") % inst->name));
  return nullptr;
}

void Context::define_variable(const std::string &name, const ScriptValue &value)
{
  if (isSpecialName(name)) specialVariables[name] = value;
  else variables[name] = value;
}

void Context::define_constant(const std::string &name, const ScriptValue &value)
{
  if (constants.count(name)) {
    printMessage(str(boost::format("WARNING: Attempt to modify constant '%s'.") % name));
    return;
  }
  constants[name] = value;
}

ScriptValue Context::lookup_variable(const std::string &name, bool silent) const
{
  if (!contextStack) {
    printMessage("ERROR: Context had null stack in lookup_variable()!!");
    return ScriptValue();
  }
  if (isSpecialName(name)) {
    for (auto it = contextStack->rbegin(); it != contextStack->rend(); ++it) {
      const ValueMap &special = (*it)->specialVariables;
      auto found = special.find(name);
      if (found != special.end()) return found->second;
    }
    // An unknown "$" name is undef without a warning, whatever silent says.
    return ScriptValue();
  }
  // Walked as a loop rather than by recursion: the lexical chain of a deep recursion is
  // as long as the recursion itself.
  for (const Context *c = this; c; c = c->parent) {
    if (!c->parent) {
      auto constant = c->constants.find(name);
      // Constants are tested at the root before its variables, so they win over a root variable of
      // the same name. A variable of an inner context is met earlier in the walk and hides the
      // constant.
      if (constant != c->constants.end()) return constant->second;
    }
    auto found = c->variables.find(name);
    if (found != c->variables.end()) return found->second;
  }
  if (!silent) printMessage(str(boost::format("WARNING: Ignoring unknown variable '%s'.") % name));
  return ScriptValue();
}

bool Context::has_own_variable(const std::string &name) const
{
  if (isSpecialName(name)) return specialVariables.count(name) > 0;
  if (!parent) return constants.count(name) > 0;
  return variables.count(name) > 0;
}

void Context::bind_parameters(const AssignmentList &parameters, const EvalContext *evalctx)
{
  // Defaults belong to the definition, so they are evaluated where it was found.
  const Context *defaults = parent ? parent : this;
  for (const Assignment &parameter : parameters) {
    // Every parameter is defined before any argument is read, so one with neither default nor
    // argument is undef here instead of being found in a parent.
    define_variable(parameter.name, parameter.expr ? parameter.expr->evaluate(defaults) : ScriptValue());
  }
  if (!evalctx) return;
  size_t position = 0;
  for (size_t i = 0; i < evalctx->argumentCount(); ++i) {
    // Evaluated before it is matched, so a surplus positional argument still gives its messages
    // although its value is dropped.
    const ScriptValue value = evalctx->argumentValue(i);
    const std::string &name = evalctx->argumentName(i);
    if (!name.empty()) {
      // A named argument does not advance position: for parameters (a, b), the call (b = 1, 5)
      // puts 5 in a, and (a = 1, 5) ends with a as 5. A name that is no parameter is defined all
      // the same.
      define_variable(name, value);
    }
    else if (position < parameters.size()) {
      define_variable(parameters[position].name, value);
      ++position;
    }
  }
}

std::string Context::absolute_path_of(const std::string &filename) const
{
  if (filename.empty()) return filename;
  const fs::path name(filename);
  if (name.is_absolute()) return filename;
  // A relative document path is itself completed from the current directory.
  return fs::absolute(fs::path(documentPath) / name).string();
}
