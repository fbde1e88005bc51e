// geomcache_trial: reads one script and evaluates its geometry twice with one evaluator,
// the Nef polyhedron cache limited as the command line says, so that the messages of the
// second evaluation show what the caches did not keep.
#include "AbstractNode.h"
#include "BuiltinRegistry.h"
#include "CoreStartup.h"
#include "FileModule.h"
#include "GeometryEvaluator.h"
#include "LibraryPath.h"
#include "Messages.h"
#include "ModuleContext.h"
#include "ModuleInstantiation.h"
#include "NefPolyhedronCache.h"
#include "NodeTree.h"
#include "ParseScriptFile.h"
#include "RunGuard.h"
#include "TrialOptions.h"

#include <boost/filesystem.hpp>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace fs = boost::filesystem;
namespace po = boost::program_options;

namespace {
const unsigned int defaultNefCacheSize = 1048576;

// The cache counts in 32-bit signed costs; a larger limit means "keep everything" rather
// than a negative limit that keeps nothing.
int32_t cacheLimit(unsigned int bytes)
{
  const unsigned int largest = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(bytes > largest ? largest : bytes);
}

std::optional<std::string> textOption(const po::variables_map &options, const char *name)
{
  if (!options.count(name)) return std::nullopt;
  return options[name].as<std::string>();
}

// Steps from the library path to the second evaluation; everything made here is gone
// before the registry is destroyed.
void evaluateTwice(const std::string &inputFile, const char *programName)
{
  const std::string programFolder = fs::path(programName).parent_path().string();
  initLibraryPath(programFolder);
  appendLibraryFolder((fs::path(programFolder) / "../libraries").string());

  ModuleContext topContext(nullptr, nullptr);
  topContext.attach_builtins();
  // The nodes point to the call they were made for, so it outlives them.
  ModuleInstantiation rootInstantiation("group");

  const std::unique_ptr<FileModule> module(parseScriptFile(inputFile.c_str(), nullptr));
  if (!module) std::exit(1);

  const fs::path scriptFolder = fs::path(inputFile).parent_path();
  if (!scriptFolder.empty()) fs::current_path(scriptFolder);

  AbstractNode::nextIndex = 1;
  const std::unique_ptr<AbstractNode> topNode(module->instantiate(&topContext, &rootInstantiation, nullptr));
  const AbstractNode *root = topNode.get();
  if (topNode) {
    if (const AbstractNode *tagged = findRootTaggedNode(*topNode)) root = tagged;
  }

  NodeTree tree;
  tree.setRoot(root);
  GeometryEvaluator evaluator(tree);

  pushMessageCapture();
  // Flushed, so that the progress lines stand between the messages of the evaluations
  // also when both streams go to one pipe.
  std::cout << "First evaluation:\n" << std::flush;
  if (root) evaluator.evaluate(*root, true);
  std::cout << "Second evaluation:\n" << std::flush;
  if (root) evaluator.evaluate(*root, true);
  popMessageCapture();
}

int runTrial(int argc, char **argv)
{
  po::variables_map options;
  try {
    options = parseTrialOptions(argc, argv);
  }
  catch (const po::error &error) {
    std::cerr << "error parsing options: " << error.what() << "\n";
    options = po::variables_map();
  }

  const unsigned int cacheSize =
      options.count("cgalcachesize") ? options["cgalcachesize"].as<unsigned int>() : defaultNefCacheSize;
  const std::optional<std::string> inputFile = textOption(options, "input-file");
  const std::optional<std::string> outputFile = textOption(options, "output-file");
  if (!inputFile || !outputFile) {
    std::cerr << "Usage: " << argv[0] << " <file.brvl> <output.txt>\n";
    std::exit(1);
  }

  NefPolyhedronCache::instance()->setMaxSize(cacheLimit(cacheSize));
  startEvaluationCore();
  const fs::path startDirectory = fs::current_path();

  evaluateTwice(*inputFile, argv[0]);

  fs::current_path(startDirectory);
  BuiltinRegistry::instance(true);
  return 0;
}
} // namespace

int main(int argc, char **argv)
{
  return runGuarded([&] { return runTrial(argc, argv); });
}
