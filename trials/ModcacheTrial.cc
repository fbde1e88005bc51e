// modcache_trial: parses and instantiates one script twice in one process, so that the
// libraries it uses are compiled in the first pass and taken from the module cache in
// the second; their compile-time messages show in the first pass only. Built from the
// core without geometry evaluation and without the CGAL bridge.
#include "AbstractNode.h"
#include "BuiltinRegistry.h"
#include "FileModule.h"
#include "LibraryPath.h"
#include "ModuleContext.h"
#include "ModuleInstantiation.h"
#include "ParseScriptFile.h"
#include "RunGuard.h"

#include <boost/filesystem.hpp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace fs = boost::filesystem;

namespace {
// Parses the script and instantiates it; the node tree and the module are freed at the
// end of the pass. Ends the process with the given message when the script cannot be read.
void runPass(const char *script, const ModuleContext &topContext, const ModuleInstantiation &rootInstantiation,
             const char *failureMessage, bool enterScriptFolder)
{
  const std::unique_ptr<FileModule> module(parseScriptFile(script, nullptr));
  if (!module) {
    std::fputs(failureMessage, stderr);
    std::exit(1);
  }
  if (enterScriptFolder) {
    const fs::path folder = fs::path(script).parent_path();
    if (!folder.empty()) fs::current_path(folder);
  }
  AbstractNode::nextIndex = 1;
  const std::unique_ptr<AbstractNode> node(module->instantiate(&topContext, &rootInstantiation, nullptr));
}

void runBothPasses(const char *script, const char *programName)
{
  const fs::path startDirectory = fs::current_path();
  const std::string programFolder = fs::path(programName).parent_path().string();
  initLibraryPath(programFolder);
  appendLibraryFolder((fs::path(programFolder) / "../libraries").string());

  ModuleContext topContext(nullptr, nullptr);
  topContext.attach_builtins();
  const ModuleInstantiation rootInstantiation("group");

  runPass(script, topContext, rootInstantiation, "Error: Unable to parse input file\n", true);
  fs::current_path(startDirectory);
  std::fputs("Second parse\n", stderr);
  runPass(script, topContext, rootInstantiation, "Error: Unable to parse second time\n", false);
}

int runTrial(int argc, char **argv)
{
  if (argc != 3) {
    std::fprintf(stderr, "Usage: %s <file.brvl> <output.txt>\n", argv[0]);
    std::exit(1);
  }
  BuiltinRegistry::instance()->registerAll();
  runBothPasses(argv[1], argv[0]);
  BuiltinRegistry::instance(true);
  return 0;
}
} // namespace

int main(int argc, char **argv)
{
  return runGuarded([&] { return runTrial(argc, argv); });
}
