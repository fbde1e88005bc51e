// The command-line run, step by step: output kind, script reading and parsing, the
// working directories and the output of the chosen kind.
#include "CommandLineRun.h"

#include "CommandLineAssignments.h"
#include "Dependencies.h"
#include "FileModule.h"
#include "Messages.h"
#include "OutputKind.h"
#include "Parser.h"
#include "TextOutput.h"

#include <boost/filesystem.hpp>
#include <boost/format.hpp>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = boost::filesystem;

namespace {
// The kinds whose writers this build has. The others end the run before anything is read
// rather than succeed without writing.
bool outputKindAvailable(OutputKind kind) { return kind == OutputKind::AST; }

// The whole file as text; false when it cannot be opened or read.
bool readWholeFile(const std::string &fileName, std::string &text)
{
  boost::system::error_code error;
  if (fs::is_directory(fileName, error)) return false;
  std::ifstream input(fileName);
  if (!input.is_open()) return false;
  std::ostringstream contents;
  contents << input.rdbuf();
  if (input.bad()) return false;
  text = contents.str();
  return true;
}

// ".ast": the parsed script's text. The file is opened from the start directory; the text
// is made in the script's folder, where the script's relative names belong.
int writeAstOutput(const FileModule &module, const char *outputFile, const fs::path &startDirectory,
                   const fs::path &scriptFolder)
{
  fs::current_path(startDirectory);
  std::ofstream output;
  if (!openTextOutput(output, outputFile)) return 1;
  fs::current_path(scriptFolder);
  return writeAndCloseTextOutput(output, module.dump("", "") + "\n", outputFile) ? 0 : 1;
}

int runSteps([[maybe_unused]] const char *depsFile, const std::string &inputFile, [[maybe_unused]] Camera &camera,
             const char *outputFile, const fs::path &startDirectory, [[maybe_unused]] RendererType renderer,
             [[maybe_unused]] int argc, [[maybe_unused]] char **argv)
{
  // Not in this build yet, in their places of the run: the library search path from
  // argv[0]'s folder; the node tree and its geometry evaluator (before the kind is
  // chosen); the top-level context bound to the builtins, the ".echo" message stream and
  // the root instantiation (after it).

  const std::optional<OutputKind> kind = outputKindForFile(outputFile);
  if (!kind) {
    printMessage(str(boost::format("Unknown suffix for output file %s\n") % outputFile));
    return 1;
  }
  if (!outputKindAvailable(*kind)) {
    printMessage(str(boost::format("Output of '%s' files is not available in this build.") % outputKindSuffix(*kind)));
    return 1;
  }

  recordDependency(inputFile);
  std::string text;
  if (!readWholeFile(inputFile, text)) {
    printMessage(str(boost::format("Can't open input file '%s'!\n") % inputFile));
    return 1;
  }
  text += "\n" + commandLineAssignments;

  const fs::path scriptFolder = fs::absolute(fs::path(inputFile)).parent_path();
  std::unique_ptr<FileModule> module(parse(text.c_str(), scriptFolder.generic_string().c_str(), false));
  if (!module) {
    printMessage(str(boost::format("Can't parse file '%s'!\n") % inputFile));
    return 1;
  }
  // Used libraries are refreshed here once the module cache exists.

  fs::current_path(scriptFolder);
  // Instantiation goes here: node indices from 1, the file module instantiated under the
  // top-level context, the root-tagged node or the top node as the tree's root.

  int result = 0;
  switch (*kind) {
  case OutputKind::AST:
    result = writeAstOutput(*module, outputFile, startDirectory, scriptFolder);
    break;
  default:
    // The node-tree, term, echo, mesh, drawing and image outputs, with the dependency
    // file before the geometry writers, go here as their writers arrive.
    break;
  }

  fs::current_path(startDirectory);
  return result;
}
} // namespace

int runCommandLine(const char *depsFile, const std::string &inputFile, Camera &camera, const char *outputFile,
                   const fs::path &startDirectory, RendererType renderer, int argc, char **argv)
{
  // Changing directories fails only when a folder went away during the run.
  try {
    return runSteps(depsFile, inputFile, camera, outputFile, startDirectory, renderer, argc, argv);
  }
  catch (const fs::filesystem_error &error) {
    printMessage(str(boost::format("ERROR: %s") % error.what()));
    return 1;
  }
}
