// The library search path, the lookup of included, used and imported files, and the
// path forms shown to the user.
#include "LibraryPath.h"

#include "Messages.h"
#include "PlatformServices.h"
#include "ScriptValue.h"

#include <algorithm>
#include <boost/filesystem/operations.hpp>
#include <boost/format.hpp>
#include <cstdlib>
#include <stdexcept>

namespace fs = boost::filesystem;

// Turns file names written in scripts into paths on disk, and paths into forms fit to show.
// initLibraryPath and appendLibraryFolder fill this global list, which searchLibraryPath reads
// front to back, so a folder added earlier wins. findFileInLibraries tries the source's own folder
// before the list, while lookupImportedFile does not use the list at all. The remaining functions
// make paths absolute, resolve them or express them relative to a folder.
std::vector<std::string> librarySearchPath;

namespace {
// A status that cannot be read counts as not existing.
bool existsOnDisk(const fs::path &p)
{
  boost::system::error_code ec;
  const fs::file_type type = fs::status(p, ec).type();
  return type != fs::status_error && type != fs::file_not_found;
}

bool existsAsNonFolder(const fs::path &p)
{
  boost::system::error_code ec;
  const fs::file_type type = fs::status(p, ec).type();
  return type != fs::status_error && type != fs::file_not_found && type != fs::directory_file;
}

bool isFolder(const fs::path &p)
{
  boost::system::error_code ec;
  return fs::status(p, ec).type() == fs::directory_file;
}

// Every piece, empty ones too.
std::vector<std::string> splitAt(const std::string &text, const std::string &separator)
{
  std::vector<std::string> pieces;
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type found = text.find(separator, start);
    if (found == std::string::npos) break;
    pieces.push_back(text.substr(start, found - start));
    start = found + separator.size();
  }
  // The rest after the last separator: "a::b" split at ":" gives "a", "" and "b", and an empty
  // text gives one empty piece.
  pieces.push_back(text.substr(start));
  return pieces;
}
} // namespace

void initLibraryPath(const std::string &applicationFolder)
{
  if (const char *value = std::getenv("BRELVANEPATH")) {
    for (const std::string &piece : splitAt(value, pathListSeparator())) {
      // An empty piece turns into the current folder. Folders are not checked here; a missing one
      // just never matches in a search.
      librarySearchPath.push_back(absolutePath(piece).string());
    }
  }
  const fs::path libraries = fs::path(applicationFolder) / "libraries";
  if (isFolder(libraries)) librarySearchPath.push_back(libraries.generic_string());
}

void appendLibraryFolder(const std::string &folder) { librarySearchPath.push_back(folder); }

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
  // A bare name is refused: "a.txt" fails where "./a.txt" can pass. With an empty source folder,
  // this sends findFileInLibraries on to the library path.
  if (!candidate.has_parent_path()) return false;
  if (!existsAsNonFolder(candidate)) return false;
  if (openFiles && std::find(openFiles->begin(), openFiles->end(), candidate.generic_string()) != openFiles->end()) {
    return false;
  }
  return true;
}

fs::path findFileInLibraries(const fs::path &sourceFolder, const fs::path &name,
                             const std::vector<std::string> *openFiles)
{
  if (name.is_absolute()) return isValidSourceFile(name, openFiles) ? name : fs::path();
  const fs::path beside = sourceFolder / name;
  // A file beside the source that is already open is passed over too, so a library file of the
  // same name can be found instead.
  if (isValidSourceFile(beside, openFiles)) return beside;
  const fs::path inLibrary = searchLibraryPath(name);
  if (!inLibrary.empty() && isValidSourceFile(inLibrary, openFiles)) return inLibrary;
  return fs::path();
}

std::string lookupImportedFile(const std::string &fileName, const std::string &modulePath,
                               const std::string &documentRoot)
{
  const fs::path file(fileName);
  if (fileName.empty() || file.is_absolute()) return fileName;
  const fs::path fromModule = modulePath.empty() ? fs::path() : absolutePath(fs::path(modulePath) / file);
  const fs::path fromRoot = documentRoot.empty() ? fs::path() : absolutePath(fs::path(documentRoot) / file);
  if (!existsOnDisk(fromModule) && existsOnDisk(fromRoot)) {
    printDeprecationOnce(str(boost::format("DEPRECATED: Imported file (%s) found in document root instead of "
                                           "relative to the importing module. This behavior is deprecated") %
                             fileName));
    return fromRoot.string();
  }
  // Also reached when neither file exists, so the caller gets the path relative to the module;
  // without a module folder the result is then empty.
  return fromModule.string();
}

fs::path absolutePath(const fs::path &p)
{
  if (p.is_absolute()) return p;
  boost::system::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  // Without a readable current folder the path comes back relative, so callers must not count on
  // an absolute result.
  if (ec) return p;
  return fs::absolute(p, cwd);
}

// Resolves links in the part that exists and treats the rest as text. For /a/b/missing/../c with
// just /a/b on disk, the walk stops at /a/b/missing, /a/b is made canonical, and missing, .. and c
// are then applied to give /a/b/c. The last element is added as text even when it exists, so a
// link there stays as it is.
fs::path normalizePath(const fs::path &p)
{
  const fs::path abs = absolutePath(p);
  auto element = abs.begin();
  if (element == abs.end()) return abs;
  fs::path result = *element;
  ++element;
  while (existsOnDisk(result) && element != abs.end()) {
    result /= *element;
    ++element;
  }
  const fs::path existing = result.parent_path();
  if (existing.empty()) {
    // Only the root was walked; there is nothing to resolve.
    if (element == abs.end()) return result;
  }
  else {
    result = fs::canonical(existing, absolutePath(fs::path()));
    // The element whose addition left the existing part (or the last one) is handled
    // again below, as text.
    --element;
  }
  for (; element != abs.end(); ++element) {
    if (*element == "..") result = result.parent_path();
    else if (*element == ".") continue;
    else result /= *element;
  }
  return result;
}

fs::path relativePath(const fs::path &p, const fs::path &base)
{
  if (p == base) return "./";
  const fs::path from = absolutePath(normalizePath(p));
  const fs::path to = absolutePath(base);
  if (from.empty() || to.empty()) throw std::runtime_error("path or base was empty; couldn't generate relative path");
  auto fromElement = from.begin();
  auto toElement = to.begin();
  if (*fromElement != *toElement) return p;
  while (fromElement != from.end() && toElement != to.end() && *fromElement == *toElement) {
    ++fromElement;
    ++toElement;
  }
  std::string result;
  for (; toElement != to.end(); ++toElement) {
    if (*toElement != "." && *toElement != "/") result += "../";
  }
  for (bool first = true; fromElement != from.end(); ++fromElement, first = false) {
    if (!first) result += "/";
    if (*fromElement != "." && *fromElement != "/") result += fromElement->string();
  }
  return result;
}

fs::path relativePathOrName(const fs::path &p, const fs::path &base)
{
  try {
    return relativePath(p, base);
  }
  catch (const std::exception &) {
    // Covers an unreadable current folder as well as file system errors thrown while the path is
    // resolved.
    return p;
  }
}

std::ostream &writeQuotedRelativePath(std::ostream &stream, const std::string &fileName)
{
  boost::system::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  const fs::path shown = ec ? fs::path(fileName) : relativePathOrName(fileName, cwd);
  return writeQuotedString(stream, shown.string());
}
