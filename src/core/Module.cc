// User modules: their script text.
#include "Module.h"

std::deque<std::string> Module::callStack;

Module::Module() = default;

Module::~Module() = default;

std::string Module::dump(const std::string &indent, const std::string &name) const
{
  if (name.empty()) return scope.dump(indent);
  return indent + "module " + name + "(" + assignmentListText(arguments) + ") {\n" + scope.dump(indent + "\t") +
         indent + "}\n";
}
