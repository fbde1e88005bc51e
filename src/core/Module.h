// A user-defined module: declared parameters and a body scope. It carries no name;
// the scope that defines it keeps it under its name.
#pragma once

#include "AbstractModule.h"
#include "Assignment.h"
#include "Scope.h"

#include <deque>
#include <string>

class Module : public AbstractModule
{
public:
  Module();
  ~Module() override;

  Module(const Module &) = delete;
  Module &operator=(const Module &) = delete;

  // With a name, the definition with its body one tab further in; with an empty name
  // (a whole file) the body alone at the given indent.
  std::string dump(const std::string &indent, const std::string &name) const override;

  // Names of the user modules being instantiated, innermost last.
  static std::deque<std::string> callStack;

  AssignmentList arguments;
  Scope scope;
};
