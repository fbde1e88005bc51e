// The module cache: compiling used libraries and deciding when to compile them again.
#include "ModuleCache.h"
#include "PlatformServices.h"

#include "CommandLineAssignments.h"
#include "FileModule.h"
#include "Messages.h"
#include "Parser.h"
#include "StackGuard.h"

#include <boost/filesystem/path.hpp>
#include <boost/format.hpp>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

ModuleCache *ModuleCache::instance()
{
  // Never destroyed: modules handed out may be reached until the process ends.
  static ModuleCache *cache = new ModuleCache();
  return cache;
}

std::string ModuleCache::stampOf(const std::string &fileName)
{
  struct stat info;
  if (::stat(fileName.c_str(), &info) != 0) return std::string();
  return str(boost::format("%x.%x") % static_cast<unsigned long long>(info.st_mtime) %
             static_cast<unsigned long long>(info.st_size));
}

bool ModuleCache::evaluate(const std::string &fileName, FileModule *&module)
{
  module = nullptr;
  // Each used library is compiled inside the refresh of the one that uses it, so a long
  // chain of use statements nests as deep as a recursion does; it stops before the stack does.
  if (StackGuard::exhausted()) {
    printMessage(str(boost::format("ERROR: Libraries used too deeply nested; '%s' is not loaded.") % fileName));
    return false;
  }
  FileModule *current = nullptr;
  bool existed = false;
  {
    const auto found = entries.find(fileName);
    if (found != entries.end()) {
      existed = true;
      current = found->second.module;
      // A library whose refresh is running is not compiled from inside that refresh:
      // this is where a cycle of use statements ends.
      if (current && current->isHandlingDependencies) return false;
    }
  }

  const std::string stamp = stampOf(fileName);
  if (stamp.empty()) return false;

  bool compile;
  if (!existed) {
    entries[fileName] = ModuleCacheEntry{nullptr, stamp};
    compile = true;
  }
  else if (entries[fileName].cacheStamp == stamp) {
    // A library whose last parse failed waits for its own file to change.
    compile = current && current->includesModified();
  }
  else {
    compile = true;
  }

  bool changed = false;
  if (compile) {
    std::ifstream file;
    if (isRegularFile(fileName)) file.open(fileName);
    if (!file.is_open()) {
      printMessage(str(boost::format("WARNING: Can't open library file '%s'\n") % fileName));
      return false;
    }
    std::ostringstream content;
    content << file.rdbuf();
    const std::string text = content.str() + "\n" + commandLineAssignments;

    pushMessageCapture();
    const std::string folder = boost::filesystem::path(fileName).parent_path().generic_string();
    FileModule *newModule = parse(text.c_str(), folder.c_str(), false);
    PRINTDB("  compiled module: %p", static_cast<const void *>(newModule));
    delete current;
    // Looked up again: nothing inserted entries since, but the entry is not held across
    // calls that could.
    ModuleCacheEntry &entry = entries[fileName];
    entry.module = newModule;
    entry.cacheStamp = stamp;
    popMessageCapture();
    changed = true;
  }

  // The entry is not held across the refresh: it evaluates further libraries, whose new
  // entries may move this one.
  module = entries[fileName].module;
  if (module && module->refreshUsedLibraries()) changed = true;
  return changed;
}

FileModule *ModuleCache::lookup(const std::string &fileName) const
{
  const auto found = entries.find(fileName);
  return found == entries.end() ? nullptr : found->second.module;
}

bool ModuleCache::contains(const std::string &fileName) const { return entries.count(fileName) != 0; }

void ModuleCache::clear()
{
  for (auto &entry : entries) delete entry.second.module;
  entries.clear();
}
