// Module calls and if statements: their script text.
#include "ModuleInstantiation.h"

ModuleInstantiation::ModuleInstantiation(const std::string &name)
  : tagRoot(false), tagHighlight(false), tagBackground(false), recursionCount(0), name(name)
{
}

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

IfElseModuleInstantiation::IfElseModuleInstantiation() : ModuleInstantiation("if") {}

IfElseModuleInstantiation::~IfElseModuleInstantiation() = default;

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
