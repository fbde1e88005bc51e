// The environment an expression is evaluated and a module call instantiated in:
// variables, the root's constants, "$" variables found through the stack of live
// contexts, parameter binding, and the fallback for names nobody defines.
#pragma once

#include "Assignment.h"
#include "ScriptValue.h"

#include <boost/unordered_map.hpp>
#include <string>
#include <vector>

class AbstractNode;
class EvalContext;
class ModuleInstantiation;

class Context
{
public:
  using Stack = std::vector<const Context *>;
  using ValueMap = boost::unordered_map<std::string, ScriptValue>;

  // With a parent the context joins the parent's stack and copies its document path;
  // without one it is a root and owns a new stack.
  explicit Context(const Context *parent = nullptr);
  virtual ~Context();

  Context(const Context &) = delete;
  Context &operator=(const Context &) = delete;

  // The parent's answer; at the root, a warning and undef.
  virtual ScriptValue call_function(const std::string &name, const EvalContext *evalctx) const;
  // The parent's answer; at the root, a warning and no node. The caller owns the node.
  virtual AbstractNode *call_module(const ModuleInstantiation *inst, const EvalContext *evalctx) const;

  void define_variable(const std::string &name, const ScriptValue &value);
  // A constant is set once; a second definition warns and keeps the first value.
  void define_constant(const std::string &name, const ScriptValue &value);
  // "$" names through the stack, newest first; all others lexically through the parents.
  ScriptValue lookup_variable(const std::string &name, bool silent = false) const;
  bool has_own_variable(const std::string &name) const;
  // Defaults evaluated in the parent, then the arguments in order, each in the call.
  void bind_parameters(const AssignmentList &parameters, const EvalContext *evalctx);
  // Relative names joined to the document path and made absolute.
  std::string absolute_path_of(const std::string &filename) const;

  // "$" names other than "$children" are special: found dynamically, not lexically.
  static bool isSpecialName(const std::string &name);

  const Context *parent;
  Stack *contextStack;
  ValueMap constants;
  ValueMap variables;
  ValueMap specialVariables;
  std::string documentPath;
};
