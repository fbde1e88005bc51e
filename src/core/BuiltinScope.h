// The builtins as the language core sees them: the scope of the builtin registry (its
// special-variable assignments, functions and modules) and its table of deprecated
// module names. The registry, in the layer above, installs both when it is created.
#pragma once

#include <string>

class Scope;

class BuiltinScope
{
public:
  using DeprecationLookup = std::string (*)(const std::string &name);

  static void install(const Scope *scope, DeprecationLookup lookup);
  // Null before the registry exists or after it is destroyed.
  static const Scope *scope();
  // The replacement of a deprecated builtin module name, or the empty string.
  static std::string deprecationReplacement(const std::string &name);
};
