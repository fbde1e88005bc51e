// Resolution of calls in files: own definitions, then used libraries, then the parent.
#include "FileContext.h"

#include "AbstractFunction.h"
#include "AbstractModule.h"
#include "FileModule.h"
#include "ModuleCacheLookup.h"
#include "ModuleInstantiation.h"

// Resolves function and module calls made in a script file. A call tries the file's own
// definitions, then the used libraries, and at last the parent chain through Context. A library's
// definition runs in a new FileContext placed under this context's parent, and setup_module has to
// fill that context before the definition runs. The context points into the file module's set of
// used libraries, so the module must outlive it.
FileContext::FileContext(const FileModule *module, const Context *parent)
    : ModuleContext(parent, nullptr), usedLibraries(&module->usedLibraries)
{
  if (!module->path.empty()) documentPath = module->path;
}

FileContext::~FileContext() = default;

ScriptValue FileContext::call_function(const std::string &name, const EvalContext *evalctx) const
{
  if (const AbstractFunction *function = find_own_function(name)) return function->evaluate(this, evalctx);
  // Only a library's own definitions count, not those it takes from its own uses.
  for (const std::string &libraryName : *usedLibraries) {
    const FileModule *library = lookupUsedLibrary(libraryName);
    if (library && library->scope.functions.count(name)) return call_in_library(name, evalctx, library);
  }
  // Goes past ModuleContext to Context directly, as the file's own definitions have been tried by
  // now.
  return Context::call_function(name, evalctx);
}

AbstractNode *FileContext::call_module(const ModuleInstantiation *inst, const EvalContext *evalctx) const
{
  if (const AbstractModule *module = find_own_module(inst->name)) return module->instantiate(this, inst, evalctx);
  for (const std::string &libraryName : *usedLibraries) {
    const FileModule *library = lookupUsedLibrary(libraryName);
    if (library && library->scope.modules.count(inst->name)) return instantiate_in_library(inst, evalctx, library);
  }
  return Context::call_module(inst, evalctx);
}

ScriptValue FileContext::call_in_library(const std::string &name, const EvalContext *evalctx,
                                         const FileModule *library) const
{
  auto found = library->scope.functions.find(name);
  if (found == library->scope.functions.end()) return ScriptValue();
  // The library sees neither this file's variables nor its definitions; "$" variables
  // still reach it through the stack.
  FileContext libraryContext(library, parent);
  libraryContext.setup_module(library);
  // The body runs in the library's context, while evalctx still leads to the caller's, so the
  // arguments keep the meaning they have where the call is written.
  return found->second->evaluate(&libraryContext, evalctx);
}

AbstractNode *FileContext::instantiate_in_library(const ModuleInstantiation *inst, const EvalContext *evalctx,
                                                  const FileModule *library) const
{
  auto found = library->scope.modules.find(inst->name);
  // Null here means that the library itself does not define the module.
  if (found == library->scope.modules.end()) return nullptr;
  FileContext libraryContext(library, parent);
  libraryContext.setup_module(library);
  return found->second->instantiate(&libraryContext, inst, evalctx);
}
