// The body of a file, a module, a call or an if branch: its assignments in source
// order, its module instantiations in source order, and its function and module
// definitions by name. The scope owns its instantiations and definitions.
#pragma once

#include "Assignment.h"

#include <boost/unordered_map.hpp>
#include <string>
#include <vector>

class AbstractNode;
class Context;
class AbstractFunction;
class AbstractModule;
class ModuleInstantiation;

class Scope
{
public:
  using FunctionContainer = boost::unordered_map<std::string, AbstractFunction *>;
  using ModuleContainer = boost::unordered_map<std::string, AbstractModule *>;

  Scope();
  ~Scope();

  Scope(const Scope &) = delete;
  Scope &operator=(const Scope &) = delete;

  // Takes ownership.
  void addInstantiation(ModuleInstantiation *inst);

  // The nodes of the instantiations, in order, unknown modules and empty results left
  // out; the caller owns them. They are evaluated in context or, without one, in a new
  // plain context under parent that receives nothing from this scope.
  std::vector<AbstractNode *> instantiateAll(const Context *parent, Context *context = nullptr) const;

  // Definitions first (functions, then modules, in map order), then the assignments,
  // then the instantiations.
  std::string dump(const std::string &indent) const;

  AssignmentList assignments;
  std::vector<ModuleInstantiation *> children;
  FunctionContainer functions;
  ModuleContainer modules;
};
