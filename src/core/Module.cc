// User modules: instantiation and script text.
#include "Module.h"

#include "Messages.h"
#include "ModuleContext.h"
#include "ModuleInstantiation.h"
#include "NodeFactory.h"

#include <boost/format.hpp>

// A call of a user module runs its body in a fresh ModuleContext and gathers the resulting nodes
// under one group node. The shared call stack and a counter on each call statement track what is
// in progress, and ActiveCall undoes both on every way out.
std::deque<std::string> Module::callStack;

Module::Module() = default;

Module::~Module() = default;

namespace {
// Keeps the call counted and its name on the call stack for as long as it lives.
class ActiveCall
{
public:
  explicit ActiveCall(const ModuleInstantiation *inst) : inst(inst) { Module::callStack.push_back(inst->name); }
  ~ActiveCall()
  {
    Module::callStack.pop_back();
    --inst->recursionCount;
  }
  ActiveCall(const ActiveCall &) = delete;
  ActiveCall &operator=(const ActiveCall &) = delete;

private:
  const ModuleInstantiation *inst;
};
} // namespace

AbstractNode *Module::instantiate(const Context *ctx, const ModuleInstantiation *inst, const EvalContext *evalctx) const
{
  // The counter belongs to the call statement, not the module: 1000 nested entries pass and the
  // next is refused. ActiveCall does not exist yet, so the refusal lowers the counter itself.
  if (++inst->recursionCount > maxRecursionCount) {
    printMessage(str(boost::format("ERROR: Recursion detected calling module '%s'") % inst->name));
    --inst->recursionCount;
    return nullptr;
  }
  const ActiveCall active(inst);
  ModuleContext body(ctx, evalctx);
  body.define_variable("$children", ScriptValue(static_cast<double>(inst->scope.children.size())));
  // The stack already holds this call, so a module called with no other in progress sees 1.
  body.define_variable("$parent_modules", ScriptValue(static_cast<double>(callStack.size())));
  // Runs after the two special variables are set, so that body assignments can read them.
  body.setup_module(this);

  const NodeFactory &factory = NodeFactory::instance();
  AbstractNode *node = factory.createGroupNode(inst);
  factory.appendChildren(node, scope.instantiateAll(&body));
  return node;
}

std::string Module::dump(const std::string &indent, const std::string &name) const
{
  if (name.empty()) return scope.dump(indent);
  return indent + "module " + name + "(" + assignmentListText(arguments) + ") {\n" + scope.dump(indent + "\t") +
         indent + "}\n";
}
