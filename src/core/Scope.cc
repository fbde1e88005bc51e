// Ownership, instantiation and script text of scopes.
#include "Scope.h"

#include "AbstractFunction.h"
#include "AbstractModule.h"
#include "Context.h"
#include "Expression.h"
#include "ModuleInstantiation.h"

#include <optional>

// Turns a parsed body into nodes, or back into script text. instantiateAll evaluates the children
// against one shared context, while dump has each definition and child write itself and spells out
// the assignments here.
Scope::Scope() = default;

Scope::~Scope()
{
  // The containers hold raw pointers, so an instantiation or definition entered twice, or owned
  // elsewhere as well, would be deleted twice.
  for (ModuleInstantiation *inst : children) delete inst;
  for (auto &entry : functions) delete entry.second;
  for (auto &entry : modules) delete entry.second;
}

void Scope::addInstantiation(ModuleInstantiation *inst) { children.push_back(inst); }

std::vector<AbstractNode *> Scope::instantiateAll(const Context *parent, Context *context) const
{
  std::optional<Context> own;
  // The fallback context lives in this frame: built only when the caller passes none, it is gone
  // once the nodes are returned.
  if (!context) context = &own.emplace(parent);
  std::vector<AbstractNode *> nodes;
  for (const ModuleInstantiation *inst : children) {
    if (AbstractNode *node = inst->evaluate(context)) nodes.push_back(node);
  }
  return nodes;
}

std::string Scope::dump(const std::string &indent) const
{
  std::string text;
  for (const auto &entry : functions) text += entry.second->dump(indent, entry.first);
  for (const auto &entry : modules) text += entry.second->dump(indent, entry.first);
  for (const Assignment &assignment : assignments) {
    text += indent;
    text += assignment.name;
    text += " = ";
    if (assignment.expr) text += assignment.expr->toString();
    text += ";\n";
  }
  for (const ModuleInstantiation *inst : children) text += inst->dump(indent);
  return text;
}
