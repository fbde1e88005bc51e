// Reading a script for the cache test programs.
#include "ParseScriptFile.h"

#include "CommandLineAssignments.h"
#include "Dependencies.h"
#include "FileModule.h"
#include "Parser.h"

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

FileModule *parseScriptFile(const char *path, const char *parentPath)
{
  recordDependency(path);
  // A folder opens like a file here but reads as nothing; it is no script.
  boost::system::error_code error;
  const bool isFolder = boost::filesystem::is_directory(path, error);
  std::ifstream file;
  if (!isFolder) file.open(path);
  if (!file.is_open()) {
    std::fprintf(stderr, "Can't open input file `%s'!\n", path);
    return nullptr;
  }
  std::ostringstream content;
  content << file.rdbuf();
  const std::string text = content.str() + "\n" + commandLineAssignments;

  const std::string folder =
      parentPath ? std::string(parentPath) : boost::filesystem::path(path).parent_path().string();
  FileModule *module = parse(text.c_str(), folder.c_str(), false);
  if (module) module->refreshUsedLibraries();
  return module;
}
