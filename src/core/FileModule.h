// The root of one parsed file (the script or a used library): its top-level scope,
// the libraries it names with use, its include files with their modification times,
// and the folder it was read from. Its script text is the module dump with no name.
#pragma once

#include "Module.h"

#include <boost/unordered_map.hpp>
#include <boost/unordered_set.hpp>
#include <ctime>
#include <string>

class FileModule : public Module
{
public:
  struct IncludeFile
  {
    std::string filename;
    bool valid;
    time_t mtime;
  };

  // Receives the fonts named by use; the font cache installs it. Without one a
  // font is checked and otherwise left alone.
  using FontFileHandler = void (*)(const std::string &fontPath);
  static FontFileHandler fontFileHandler;

  FileModule();
  ~FileModule() override;

  // The file's group node: top-level assignments evaluated in order in a new file
  // context under ctx, then the top-level calls instantiated directly in it.
  AbstractNode *instantiate(const Context *ctx, const ModuleInstantiation *inst,
                            const EvalContext *evalctx) const override;

  // The text of a use statement: a font goes to the font handler, anything else
  // joins the used libraries.
  void addUsedLibrary(const std::string &name);
  // Records an include under the name it was looked up by, with the modification
  // time of the file found (the scanner passes the name again when none was found).
  void addIncludedFile(const std::string &localName, const std::string &fullPath);

  // Compiles or reuses every used library through the module cache, replacing a name
  // found only now by its full path; true when anything was compiled. Returns false at
  // once while this file's own refresh is running.
  bool refreshUsedLibraries();
  // Whether some include file changed since it was recorded.
  bool includesModified() const;
  bool includeModified(const IncludeFile &include) const;

  boost::unordered_set<std::string> usedLibraries;
  boost::unordered_map<std::string, IncludeFile> includes;
  bool isHandlingDependencies;
  std::string path;
};
