// Module calls and if statements: their instantiation and script text.
#include "ModuleInstantiation.h"

#include "Context.h"
#include "EvalContext.h"
#include "Messages.h"
#include "StackGuard.h"

#include <boost/filesystem.hpp>
#include <boost/format.hpp>

ModuleInstantiation::ModuleInstantiation(const std::string &name)
    : tagRoot(false), tagHighlight(false), tagBackground(false), recursionCount(0), name(name)
{}

ModuleInstantiation::~ModuleInstantiation() = default;

namespace {
size_t itemCount(const Scope &scope) { return scope.assignments.size() + scope.children.size(); }

// A single item continues the line it follows; several go in braces, one tab further in.
// Appended piece by piece: calls nest as deep as the parser allows, and every level of
// the dump costs stack.
void appendBody(std::string &text, const Scope &scope, const std::string &indent)
{
  if (itemCount(scope) == 1) {
    text += scope.dump(std::string());
    return;
  }
  text += "{\n";
  text += scope.dump(indent + "\t");
  text += indent;
  text += "}\n";
}
} // namespace

std::string ModuleInstantiation::dump(const std::string &indent) const
{
  std::string text = indent;
  text += name;
  text += "(";
  text += assignmentListText(arguments);
  text += ")";
  if (itemCount(scope) == 0) {
    text += ";\n";
    return text;
  }
  text += " ";
  appendBody(text, scope, indent);
  return text;
}

AbstractNode *ModuleInstantiation::evaluate(const Context *ctx) const
{
  // Modules nest through builtins and user modules alike; refused before the native
  // stack runs out, as a too deep recursion of one call is.
  if (StackGuard::exhausted()) {
    printMessage(str(boost::format("ERROR: Recursion detected calling module '%s'") % name));
    return nullptr;
  }
  EvalContext call(ctx, &arguments, &scope);
  return ctx->call_module(this, &call);
}

std::vector<AbstractNode *> ModuleInstantiation::instantiateBody(const Context *ctx) const
{
  return scope.instantiateAll(ctx);
}

std::string ModuleInstantiation::resolvePath(const std::string &filename) const
{
  namespace fs = boost::filesystem;
  if (filename.empty()) return filename;
  const fs::path name(filename);
  if (name.is_absolute()) return filename;
  return fs::absolute(fs::path(path) / name).string();
}

IfElseModuleInstantiation::IfElseModuleInstantiation() : ModuleInstantiation("if") {}

IfElseModuleInstantiation::~IfElseModuleInstantiation() = default;

std::vector<AbstractNode *> IfElseModuleInstantiation::instantiateOtherwise(const Context *ctx) const
{
  return elseScope.instantiateAll(ctx);
}

std::string IfElseModuleInstantiation::dump(const std::string &indent) const
{
  std::string text = ModuleInstantiation::dump(indent);
  text += indent;
  if (itemCount(elseScope) > 0) {
    text += indent;
    text += "else ";
    appendBody(text, elseScope, indent);
  }
  return text;
}
