// The process-wide table of everything a script can use without defining it: the
// global special variables, every builtin function and every builtin module, kept in
// one scope that the top-level context binds like a file, beside the table of
// deprecated module names.
#pragma once

#include "Scope.h"

#include <boost/unordered_map.hpp>
#include <string>
#include <vector>

class AbstractFunction;
class AbstractModule;

class BuiltinRegistry
{
public:
  // Creates the registry on the first call of the process and returns it. With erase,
  // destroys it and returns null; it is never created again after that.
  static BuiltinRegistry *instance(bool erase = false);

  // The registry owns what it is given; a name already present is replaced.
  static void registerModule(const char *name, AbstractModule *module);
  static void registerFunction(const char *name, AbstractFunction *function);

  // Every builtin family in its fixed order, then the deprecation table. Called once.
  void registerAll();
  // The last step of registerAll: the deprecated module names and their replacements.
  void addDeprecations();

  // The module that replaces a deprecated one; empty for every other name.
  std::string deprecationReplacement(const std::string &name) const;

  BuiltinRegistry(const BuiltinRegistry &) = delete;
  BuiltinRegistry &operator=(const BuiltinRegistry &) = delete;

  Scope globalScope;
  boost::unordered_map<std::string, std::string> deprecations;

private:
  BuiltinRegistry();
  ~BuiltinRegistry();

  // Definitions replaced by a later registration of their name: kept until the
  // registry goes, so that nothing that found them before is left dangling.
  std::vector<AbstractModule *> replacedModules;
  std::vector<AbstractFunction *> replacedFunctions;
};
