// Base behaviour of modules.
#include "AbstractModule.h"

#include "Feature.h"

AbstractModule::~AbstractModule() = default;

bool AbstractModule::isAvailable() const { return feature == nullptr || feature->isEnabled(); }

std::string AbstractModule::dump(const std::string &indent, const std::string &name) const
{
  return indent + "abstract module " + name + "();\n";
}
