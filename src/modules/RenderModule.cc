// Instantiation and registration of the render module.
#include "RenderModule.h"

#include "BuiltinModules.h"
#include "BuiltinRegistry.h"
#include "Context.h"
#include "EvalContext.h"
#include "ModuleArguments.h"
#include "ModuleInstantiation.h"
#include "NodeFactory.h"
#include "RenderNode.h"

RenderModule::~RenderModule() = default;

AbstractNode *RenderModule::instantiate(const Context *ctx, const ModuleInstantiation *inst,
                                        const EvalContext *evalctx) const
{
  auto *node = new RenderNode(inst);
  const AssignmentList parameters = parameterList({"convexity"});
  // Stays live while the children are made, so the call's own "$" arguments reach them.
  Context c(ctx);
  c.bind_parameters(parameters, evalctx);
  const ScriptValue convexity = c.lookup_variable("convexity");
  // No lower bound here: the hint goes to the result as given.
  if (convexity.type() == ScriptValue::Kind::Number) node->convexity = truncateToInt(convexity.toDouble());
  NodeFactory::instance().appendChildren(node, inst->instantiateBody(evalctx));
  return node;
}

void addBuiltinRenderModule() { BuiltinRegistry::registerModule("render", new RenderModule()); }
