// Base behaviour of modules.
#include "AbstractModule.h"

#include "Context.h"
#include "EvalContext.h"
#include "Feature.h"
#include "ModuleInstantiation.h"
#include "NodeFactory.h"

// Gives a module without its own instantiate the behaviour of a plain group: one group node that
// receives whatever the call's body instantiates. The two lookup helpers read a variable from the
// context by name and fall back to the caller's default when its value is of another kind.
AbstractModule::~AbstractModule() = default;

// The null test has to come first, since a module without a guard has no feature to ask.
bool AbstractModule::isAvailable() const { return feature == nullptr || feature->isEnabled(); }

AbstractNode *AbstractModule::instantiate(const Context *, const ModuleInstantiation *inst,
                                          const EvalContext *evalctx) const
{
  const NodeFactory &factory = NodeFactory::instance();
  // Made before the children, so it takes the lower node index.
  AbstractNode *node = factory.createGroupNode(inst);
  factory.appendChildren(node, inst->instantiateBody(evalctx));
  return node;
}

double AbstractModule::lookupNumberOrDefault(const Context *ctx, const std::string &name, double defaultValue) const
{
  const ScriptValue value = ctx->lookup_variable(name, true);
  // The kind has to match exactly: a string "5" gives defaultValue, not 5.
  return value.type() == ScriptValue::Kind::Number ? value.toDouble() : defaultValue;
}

std::string AbstractModule::lookupStringOrDefault(const Context *ctx, const std::string &name,
                                                  const std::string &defaultValue) const
{
  const ScriptValue value = ctx->lookup_variable(name, true);
  // Numbers are not turned into text here, so 12 gives defaultValue rather than "12".
  return value.type() == ScriptValue::Kind::String ? value.toString() : defaultValue;
}

std::string AbstractModule::dump(const std::string &indent, const std::string &name) const
{
  return indent + "abstract module " + name + "();\n";
}
