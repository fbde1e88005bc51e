// One module call as written in a script: name, arguments, children and modifiers;
// and the if statement, a call of "if" with a second scope for its else branch.
#pragma once

#include "Assignment.h"
#include "Scope.h"

#include <string>

class ModuleInstantiation
{
public:
  explicit ModuleInstantiation(const std::string &name = "");
  virtual ~ModuleInstantiation();

  ModuleInstantiation(const ModuleInstantiation &) = delete;
  ModuleInstantiation &operator=(const ModuleInstantiation &) = delete;

  // The call as script text; modifiers are not written.
  virtual std::string dump(const std::string &indent) const;

  AssignmentList arguments;
  Scope scope;
  bool tagRoot;
  bool tagHighlight;
  bool tagBackground;
  int recursionCount;
  std::string name;
  // Folder of the source file the call is written in.
  std::string path;
};

class IfElseModuleInstantiation : public ModuleInstantiation
{
public:
  IfElseModuleInstantiation();
  ~IfElseModuleInstantiation() override;

  std::string dump(const std::string &indent) const override;

  Scope elseScope;
};
