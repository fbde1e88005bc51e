// The module context of a whole script file or used library: besides the file's own
// definitions it offers those of the libraries the file uses, each run in a fresh
// context of its library.
#pragma once

#include "ModuleContext.h"

#include <boost/unordered_set.hpp>

class FileModule;

class FileContext : public ModuleContext
{
public:
  // Takes the file's folder as document path when it has one. The definitions are bound
  // by setup_module with the same file.
  FileContext(const FileModule *module, const Context *parent);
  ~FileContext() override;

  ScriptValue call_function(const std::string &name, const EvalContext *evalctx) const override;
  AbstractNode *call_module(const ModuleInstantiation *inst, const EvalContext *evalctx) const override;

  // The value of the library's own function name, run in a new file context of the
  // library whose top-level assignments are evaluated for this call.
  ScriptValue call_in_library(const std::string &name, const EvalContext *evalctx, const FileModule *library) const;

  const boost::unordered_set<std::string> *usedLibraries;

private:
  AbstractNode *instantiate_in_library(const ModuleInstantiation *inst, const EvalContext *evalctx,
                                       const FileModule *library) const;
};
