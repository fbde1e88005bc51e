// How a file context finds the compiled library of a used file: one replaceable lookup
// by the name the file's use statement recorded.
#pragma once

#include <string>

class FileModule;

using UsedLibraryLookup = const FileModule *(*)(const std::string &name);

// The compiled library of name, or null when there is none.
const FileModule *lookupUsedLibrary(const std::string &name);

// Replaces the lookup (null restores the module cache); returns the one it replaces.
UsedLibraryLookup setUsedLibraryLookup(UsedLibraryLookup lookup);
