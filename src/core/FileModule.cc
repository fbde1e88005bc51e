// File modules: their instantiation, and what they record about used libraries and
// included files while the file is scanned and parsed.
#include "FileModule.h"

#include "FileContext.h"
#include "Messages.h"
#include "NodeFactory.h"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <boost/format.hpp>
#include <cctype>
#include <sys/stat.h>

namespace fs = boost::filesystem;

// Turns a parsed file into its group node and records the libraries, fonts and include files it
// names. The recorded names and times are what refreshUsedLibraries and includesModified later
// work from.
FileModule::FontFileHandler FileModule::fontFileHandler = nullptr;

FileModule::FileModule() : isHandlingDependencies(false) {}

FileModule::~FileModule() = default;

namespace {
std::string lowerExtension(const std::string &name)
{
  std::string extension = fs::path(name).extension().string();
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}
} // namespace

AbstractNode *FileModule::instantiate(const Context *ctx, const ModuleInstantiation *inst, const EvalContext *) const
{
  FileContext context(this, ctx);
  // The definitions must be bound before instantiateAll, since the top-level calls are evaluated
  // in this context.
  context.setup_module(this);
  const NodeFactory &factory = NodeFactory::instance();
  AbstractNode *node = factory.createGroupNode(inst);
  factory.appendChildren(node, scope.instantiateAll(ctx, &context));
  return node;
}

void FileModule::addUsedLibrary(const std::string &name)
{
  const std::string extension = lowerExtension(name);
  if (extension == ".otf" || extension == ".ttf") {
    boost::system::error_code ec;
    if (fs::is_regular_file(fs::path(name), ec)) {
      if (fontFileHandler) fontFileHandler(name);
    }
    else {
      printMessage(str(boost::format("ERROR: Can't read font with path '%s'") % name));
    }
    // A font, readable or not, stays out of usedLibraries, so refreshUsedLibraries does not try to
    // compile it.
    return;
  }
  usedLibraries.insert(name);
}

void FileModule::addIncludedFile(const std::string &localName, const std::string &fullPath)
{
  struct stat info;
  IncludeFile record;
  record.filename = fullPath;
  record.valid = ::stat(fullPath.c_str(), &info) == 0;
  // A missing file is kept with valid false; includeModified then reports a change once the file
  // can be found.
  record.mtime = record.valid ? info.st_mtime : 0;
  includes[localName] = record;
}
