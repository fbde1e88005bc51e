// One module call as written in a script: name, arguments, children and modifiers;
// and the if statement, a call of "if" with a second scope for its else branch.
#pragma once

#include "Assignment.h"
#include "Scope.h"

#include <string>
#include <vector>

class AbstractNode;
class Context;

class ModuleInstantiation
{
public:
  explicit ModuleInstantiation(const std::string &name = "");
  virtual ~ModuleInstantiation();

  ModuleInstantiation(const ModuleInstantiation &) = delete;
  ModuleInstantiation &operator=(const ModuleInstantiation &) = delete;

  // The call as script text; modifiers are not written.
  virtual std::string dump(const std::string &indent) const;

  // The node of the module the context chain finds for this call, owned by the caller,
  // or null. The arguments are evaluated by the module through a new call context.
  AbstractNode *evaluate(const Context *ctx) const;
  // The nodes of the call's children, instantiated in a new context under ctx.
  std::vector<AbstractNode *> instantiateBody(const Context *ctx) const;
  // A file name relative to the folder of the file the call is written in, made absolute.
  std::string resolvePath(const std::string &filename) const;

  AssignmentList arguments;
  Scope scope;
  bool tagRoot;
  bool tagHighlight;
  bool tagBackground;
  // Instantiations of a user module by this very call in progress.
  mutable int recursionCount;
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

  // The nodes of the else branch, instantiated in a new context under ctx.
  std::vector<AbstractNode *> instantiateOtherwise(const Context *ctx) const;

  Scope elseScope;
};
