// File modules and the files they depend on: compiling their used libraries through the
// module cache and noticing changed include files.
#include "FileModule.h"

#include "LibraryPath.h"
#include "Messages.h"
#include "ModuleCache.h"

#include <boost/filesystem/path.hpp>
#include <boost/format.hpp>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace fs = boost::filesystem;

bool FileModule::refreshUsedLibraries()
{
  if (isHandlingDependencies) return false;
  isHandlingDependencies = true;
  bool changed = false;
  std::vector<std::pair<std::string, std::string>> renamings;
  ModuleCache *cache = ModuleCache::instance();

  const std::vector<std::string> names(usedLibraries.begin(), usedLibraries.end());
  for (const std::string &usedName : names) {
    std::string name = usedName;
    const bool wasAbsolute = fs::path(name).is_absolute();
    if (!wasAbsolute) {
      // The scanner did not find it (and said so); perhaps it exists by now.
      const fs::path found = findFileInLibraries(path, name, nullptr);
      if (found.empty()) continue;
      name = found.generic_string();
      renamings.emplace_back(usedName, name);
    }
    const bool wasCached = cache->contains(name);
    const FileModule *oldModule = cache->lookup(name);
    FileModule *newModule = nullptr;
    if (cache->evaluate(name, newModule)) {
      PRINTDB("  %s: %p -> %p", name, static_cast<const void *>(oldModule), static_cast<const void *>(newModule));
      changed = true;
    }
    // Straight out, so that the capture of an enclosing compilation does not keep it.
    if (!newModule && !wasCached && wasAbsolute) {
      outputMessage(str(boost::format("WARNING: Failed to compile library '%s'.") % name));
    }
  }

  for (const auto &renaming : renamings) {
    usedLibraries.erase(renaming.first);
    usedLibraries.insert(renaming.second);
  }
  isHandlingDependencies = false;
  return changed;
}

bool FileModule::includeModified(const IncludeFile &include) const
{
  const fs::path found = findFileInLibraries(path, include.filename, nullptr);
  if (found.empty()) return false;
  struct stat info;
  if (::stat(found.string().c_str(), &info) != 0) return false;
  if (!include.valid) return true;
  return info.st_mtime > include.mtime;
}

bool FileModule::includesModified() const
{
  for (const auto &include : includes) {
    if (includeModified(include.second)) return true;
  }
  return false;
}
