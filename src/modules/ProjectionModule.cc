// Instantiation and registration of the projection module.
#include "ProjectionModule.h"

#include "BuiltinModules.h"
#include "BuiltinRegistry.h"
#include "Context.h"
#include "EvalContext.h"
#include "ModuleArguments.h"
#include "ModuleInstantiation.h"
#include "NodeFactory.h"
#include "ProjectionNode.h"

// Turns a projection call into a node: the arguments are bound in a fresh context, two values are
// read from it, and the child nodes are appended last.
ProjectionModule::~ProjectionModule() = default;

AbstractNode *ProjectionModule::instantiate(const Context *ctx, const ModuleInstantiation *inst,
                                            const EvalContext *evalctx) const
{
  auto *node = new ProjectionNode(inst);
  // Only cut is listed as a parameter; convexity is looked up by name below.
  const AssignmentList parameters = parameterList({"cut"});
  Context c(ctx);
  c.bind_parameters(parameters, evalctx);

  const ScriptValue convexity = c.lookup_variable("convexity", true);
  const ScriptValue cut = c.lookup_variable("cut", true);
  node->convexity = truncateToInt(convexity.toDouble());
  // A value that is not a boolean, such as cut = 1, leaves the node's default of false.
  if (cut.type() == ScriptValue::Kind::Bool) node->cut = cut.toBool();

  NodeFactory::instance().appendChildren(node, inst->instantiateBody(evalctx));
  return node;
}

void addBuiltinProjectionModule() { BuiltinRegistry::registerModule("projection", new ProjectionModule()); }
