// The installed builtin scope and deprecation table.
#include "BuiltinScope.h"

namespace {
// Two static pointers keep what install last received, null until then; scope returns the first,
// and deprecationReplacement calls the second or, without one, gives an empty string.
const Scope *installedScope = nullptr;
BuiltinScope::DeprecationLookup installedLookup = nullptr;
} // namespace

void BuiltinScope::install(const Scope *scope, DeprecationLookup lookup)
{
  installedScope = scope;
  installedLookup = lookup;
}

const Scope *BuiltinScope::scope() { return installedScope; }

std::string BuiltinScope::deprecationReplacement(const std::string &name)
{
  return installedLookup ? installedLookup(name) : std::string();
}
