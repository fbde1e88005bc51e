// Base behaviour of callable functions.
#include "AbstractFunction.h"

#include "Feature.h"

// Supplies the defaults for functions that override nothing: available unless a guarding feature
// is off, and a call yields a default-constructed ScriptValue whatever its arguments.
AbstractFunction::~AbstractFunction() = default;

bool AbstractFunction::isAvailable() const { return feature == nullptr || feature->isEnabled(); }

ScriptValue AbstractFunction::evaluate(const Context *, const EvalContext *) const { return ScriptValue(); }

std::string AbstractFunction::dump(const std::string &indent, const std::string &name) const
{
  return indent + "abstract function " + name + "();\n";
}
