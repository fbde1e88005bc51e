// The used-library lookup of file contexts: by default, the module cache.
#include "ModuleCacheLookup.h"

#include "ModuleCache.h"

namespace {
// The cache is created on first use; it holds only what FileModule::refreshUsedLibraries
// compiled, so a library that was never compiled is not found.
const FileModule *fromModuleCache(const std::string &name) { return ModuleCache::instance()->lookup(name); }

UsedLibraryLookup currentLookup = &fromModuleCache;
} // namespace

const FileModule *lookupUsedLibrary(const std::string &name) { return currentLookup(name); }

UsedLibraryLookup setUsedLibraryLookup(UsedLibraryLookup lookup)
{
  const UsedLibraryLookup previous = currentLookup;
  currentLookup = lookup ? lookup : &fromModuleCache;
  return previous;
}
