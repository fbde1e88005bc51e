// Instantiation and registration of the CSG operation modules.
#include "CsgModule.h"

#include "BuiltinModules.h"
#include "BuiltinRegistry.h"
#include "CsgNode.h"
#include "EvalContext.h"
#include "ModuleInstantiation.h"
#include "NodeFactory.h"

CsgModule::~CsgModule() = default;

AbstractNode *CsgModule::instantiate(const Context *, const ModuleInstantiation *inst, const EvalContext *evalctx) const
{
  // Made before the children, so it takes the lower node index.
  auto *node = new CsgNode(inst, type);
  NodeFactory::instance().appendChildren(node, inst->instantiateBody(evalctx));
  return node;
}

void addBuiltinCsgModules()
{
  BuiltinRegistry::registerModule("union", new CsgModule(CsgOperation::Union));
  BuiltinRegistry::registerModule("difference", new CsgModule(CsgOperation::Difference));
  BuiltinRegistry::registerModule("intersection", new CsgModule(CsgOperation::Intersection));
}
