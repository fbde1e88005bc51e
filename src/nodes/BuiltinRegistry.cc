// Creation and destruction of the builtin registry, and the hooks through
// which the language core reaches it: the builtin scope with its deprecation table,
// and the factory of plain group nodes.
#include "BuiltinRegistry.h"

#include "AbstractFunction.h"
#include "AbstractModule.h"
#include "AbstractNode.h"
#include "BuiltinScope.h"
#include "Expression.h"
#include "NodeFactory.h"
#include "ScriptValue.h"

#include <memory>

namespace {
BuiltinRegistry *registry = nullptr;
// Set once the first call has happened, so that a destroyed registry stays destroyed.
bool registryMade = false;

// Plain group nodes for user modules, files and the builtin "group".
class GroupNodeFactory : public NodeFactory
{
public:
  AbstractNode *createGroupNode(const ModuleInstantiation *inst) const override { return new AbstractNode(inst); }
  void appendChildren(AbstractNode *node, const std::vector<AbstractNode *> &children) const override
  {
    node->children.insert(node->children.end(), children.begin(), children.end());
  }
  void destroyNode(AbstractNode *node) const override { delete node; }
};

const GroupNodeFactory groupNodeFactory;

std::string lookupDeprecation(const std::string &name)
{
  return registry ? registry->deprecationReplacement(name) : std::string();
}

void addSpecialVariable(Scope &scope, const char *name, const ScriptValue &value)
{
  scope.assignments.emplace_back(name, std::make_shared<Expression>(value));
}
} // namespace

BuiltinRegistry::BuiltinRegistry()
{
  const ScriptValue origin(ScriptValue::List{0.0, 0.0, 0.0});
  addSpecialVariable(globalScope, "$fn", 0.0);
  addSpecialVariable(globalScope, "$fs", 2.0);
  addSpecialVariable(globalScope, "$fa", 12.0);
  addSpecialVariable(globalScope, "$t", 0.0);
  addSpecialVariable(globalScope, "$vpt", origin);
  addSpecialVariable(globalScope, "$vpr", origin);
  addSpecialVariable(globalScope, "$vpd", 500.0);
  BuiltinScope::install(&globalScope, &lookupDeprecation);
  NodeFactory::install(&groupNodeFactory);
}

BuiltinRegistry::~BuiltinRegistry()
{
  BuiltinScope::install(nullptr, nullptr);
  NodeFactory::install(nullptr);
  deprecations.clear();
  for (AbstractModule *module : replacedModules) delete module;
  for (AbstractFunction *function : replacedFunctions) delete function;
  // The scope deletes the registered definitions and the assignment expressions.
}

BuiltinRegistry *BuiltinRegistry::instance(bool erase)
{
  if (!registryMade) {
    registryMade = true;
    registry = new BuiltinRegistry();
  }
  if (erase) {
    delete registry;
    registry = nullptr;
  }
  return registry;
}

void BuiltinRegistry::registerModule(const char *name, AbstractModule *module)
{
  BuiltinRegistry *self = instance();
  if (!self) {
    // Too late: the registry is gone, and the definition with it.
    delete module;
    return;
  }
  AbstractModule *&entry = self->globalScope.modules[name];
  if (entry && entry != module) self->replacedModules.push_back(entry);
  entry = module;
}

void BuiltinRegistry::registerFunction(const char *name, AbstractFunction *function)
{
  BuiltinRegistry *self = instance();
  if (!self) {
    delete function;
    return;
  }
  AbstractFunction *&entry = self->globalScope.functions[name];
  if (entry && entry != function) self->replacedFunctions.push_back(entry);
  entry = function;
}

// registerAll is defined with the geometry modules (src/modules/RegisterAll.cc), the
// layer from which every family it registers is visible.

std::string BuiltinRegistry::deprecationReplacement(const std::string &name) const
{
  const auto found = deprecations.find(name);
  return found == deprecations.end() ? std::string() : found->second;
}

void BuiltinRegistry::addDeprecations()
{
  deprecations["dxf_linear_extrude"] = "linear_extrude";
  deprecations["dxf_rotate_extrude"] = "rotate_extrude";
  deprecations["import_stl"] = "import";
  deprecations["import_dxf"] = "import";
  deprecations["import_off"] = "import";
}
