// Lookup of included and used files.
#include "LibraryPath.h"

#include <algorithm>
#include <boost/filesystem/operations.hpp>

namespace fs = boost::filesystem;

std::vector<std::string> librarySearchPath;

namespace {
// A status that cannot be read counts as not existing.
bool existsAsNonFolder(const fs::path &p)
{
  boost::system::error_code ec;
  const fs::file_status status = fs::status(p, ec);
  const fs::file_type type = status.type();
  return type != fs::status_error && type != fs::file_not_found && type != fs::directory_file;
}
} // namespace

fs::path searchLibraryPath(const fs::path &name)
{
  for (const std::string &folder : librarySearchPath) {
    const fs::path candidate = fs::path(folder) / name;
    if (existsAsNonFolder(candidate)) return candidate;
  }
  return fs::path();
}

bool isValidSourceFile(const fs::path &candidate, const std::vector<std::string> *openFiles)
{
  if (candidate.empty()) return false;
  if (!candidate.has_parent_path()) return false;
  if (!existsAsNonFolder(candidate)) return false;
  if (openFiles && std::find(openFiles->begin(), openFiles->end(), candidate.generic_string()) != openFiles->end()) {
    return false;
  }
  return true;
}

fs::path findFileInLibraries(const fs::path &sourceFolder, const fs::path &name, const std::vector<std::string> *openFiles)
{
  if (name.is_absolute()) return isValidSourceFile(name, openFiles) ? name : fs::path();
  const fs::path beside = sourceFolder / name;
  if (isValidSourceFile(beside, openFiles)) return beside;
  const fs::path inLibrary = searchLibraryPath(name);
  if (!inLibrary.empty() && isValidSourceFile(inLibrary, openFiles)) return inLibrary;
  return fs::path();
}
