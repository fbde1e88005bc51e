// The builtin modules that steer instantiation instead of making geometry: child and
// children pass on a user module's children, echo prints its arguments, assign binds
// variables, for and intersection_for repeat their children, if picks a branch.
#pragma once

#include "AbstractModule.h"

class AbstractNode;
class Context;
class EvalContext;
class ModuleInstantiation;
class ScriptValue;

enum class ControlType { Child = 0, Children = 1, Echo = 2, Assign = 3, For = 4, IntersectionFor = 5, If = 6 };

class ControlModule : public AbstractModule
{
public:
  explicit ControlModule(ControlType type) : type(type) {}
  ~ControlModule() override;

  AbstractNode *instantiate(const Context *ctx, const ModuleInstantiation *inst,
                            const EvalContext *evalctx) const override;

  const ControlType type;
};

// The call of the user module whose body encloses ctx: the call context of the first
// module context above ctx (file and top-level contexts have none); null when there is
// no such call.
const EvalContext *enclosingModuleCall(const Context *ctx);

// The node of the child of call that index names, or null with a warning for a bad or
// out-of-range index.
AbstractNode *childByIndex(const ScriptValue &index, const EvalContext *call);

// One level of a for or intersection_for loop per argument, the first outermost; at the
// innermost level the children are instantiated and appended to node.
void instantiateForLoop(AbstractNode *node, const ModuleInstantiation *inst, unsigned depth, const Context *ctx,
                        const EvalContext *evalctx);

// Registers the seven control modules.
void addBuiltinControlModules();
