// The compiled used libraries of the process, one per file name, each compiled again
// only when its file (modification time and size) or one of its include files changed.
#pragma once

#include <boost/unordered_map.hpp>
#include <string>

class FileModule;

struct ModuleCacheEntry
{
  // Owned by the cache; null when the file could not be opened or did not parse.
  FileModule *module;
  // "%x.%x" of the file's modification time and size when module was compiled.
  std::string cacheStamp;
};

class ModuleCache
{
public:
  static ModuleCache *instance();

  // Makes the entry of fileName hold a module compiled from the file's present text
  // (with the -D assignments appended) and refreshes that module's own used libraries.
  // module is set on every return: the entry's module, or null when none came out or
  // the library is the one whose refresh is running. True when this call, or the
  // evaluation of the libraries the module uses, compiled anything.
  bool evaluate(const std::string &fileName, FileModule *&module);

  // The module of fileName's entry, or null; no file access, no compilation.
  FileModule *lookup(const std::string &fileName) const;
  bool contains(const std::string &fileName) const;

  // Destroys every compiled module and forgets every entry. Only when no module of the
  // cache is in use (no refresh running, no context or node tree referring to one).
  void clear();

  // The stamp of a file: "%x.%x" of its modification time and size; empty when the
  // file's status cannot be read.
  static std::string stampOf(const std::string &fileName);

private:
  ModuleCache() = default;
  ~ModuleCache() = default;

  boost::unordered_map<std::string, ModuleCacheEntry> entries;
};
