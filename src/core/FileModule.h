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

  // The text of a use statement: a font goes to the font handler, anything else
  // joins the used libraries.
  void addUsedLibrary(const std::string &name);
  // Records an include under the name it was looked up by, with the modification
  // time of the file found (the scanner passes the name again when none was found).
  void addIncludedFile(const std::string &localName, const std::string &fullPath);

  boost::unordered_set<std::string> usedLibraries;
  boost::unordered_map<std::string, IncludeFile> includes;
  bool isHandlingDependencies;
  std::string path;
};
