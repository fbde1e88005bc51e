// The command-line run, step by step: output kind, the top-level context, the ".echo"
// message file, script reading and parsing, instantiation into a node tree, geometry
// evaluation, the working directories, the dependency file and the output of the chosen kind.
#include "CommandLineRun.h"

#include "AbstractNode.h"
#include "CSGTermEvaluator.h"
#include "CommandLineAssignments.h"
#include "Dependencies.h"
#include "EchoOutput.h"
#include "FileModule.h"
#include "Geometry.h"
#include "GeometryEvaluator.h"
#include "LibraryPath.h"
#include "PlatformServices.h"
#include "PngExport.h"
#include "Messages.h"
#include "ModuleContext.h"
#include "ModuleInstantiation.h"
#include "PendingFile.h"
#include "NodeTree.h"
#include "OutputKind.h"
#include "Parser.h"
#include "TextOutput.h"
#include "export.h"

#include <boost/filesystem.hpp>
#include <boost/format.hpp>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = boost::filesystem;

namespace {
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

// A text output (".ast", ".csg"): the file is opened from the start directory; the text
// is made in the script's folder, where the script's relative names belong.
template <class MakeText>
int writeTextOutput(MakeText makeText, const char *outputFile, const fs::path &startDirectory,
                    const fs::path &scriptFolder)
{
  fs::current_path(startDirectory);
  PendingFile file(outputFile);
  std::ofstream output;
  if (!openTextOutput(output, file, outputFile)) return 1;
  fs::current_path(scriptFolder);
  return writeAndCloseTextOutput(output, file, makeText(), outputFile) ? 0 : 1;
}

// The root's CSG term as text. The leaves take their geometry from the run's evaluator
// (as meshes, never exact polyhedra), since without it no leaf would get a term and
// every model would read as having none.
std::string csgTermText(const AbstractNode *root, NodeTree &tree, GeometryEvaluator &evaluator)
{
  std::shared_ptr<CSGTerm> term;
  if (root) {
    std::vector<std::shared_ptr<CSGTerm>> highlights, background;
    CSGTermEvaluator termEvaluator(tree, &evaluator);
    term = termEvaluator.evaluate(*root, highlights, background);
  }
  return term ? term->dump() + "\n" : "No top-level CSG object\n";
}

// The outputs made from geometry, and ".echo": the geometry when the output needs it
// (evaluated in the script's folder), then, from the start directory, the dependency file
// and the writer.
// The image, into a binary file opened from the start directory; 1 when no image was written.
int writePngOutput(const char *outputFile, RendererType renderer, Camera &camera, NodeTree &tree,
                   const std::shared_ptr<const Geometry> &geometry)
{
  PendingFile file(outputFile);
  std::ofstream output(file.name(), std::ios::out | std::ios::binary | std::ios::trunc);
  if (!output.is_open()) {
    printMessage(str(boost::format("Can't open file \"%s\" for export") % outputFile));
    return 1;
  }
  bool written = false;
  switch (renderer) {
  case RendererType::CGAL: written = writePngWithCgal(geometry, camera, output); break;
  case RendererType::THROWNTOGETHER: written = writePngWithThrownTogether(tree, camera, output); break;
  case RendererType::OPENCSG: written = writePngWithOpenCsg(tree, camera, output); break;
  }
  output.close();
  // Whatever the writer left in the stream's buffer is only written by the close.
  // An image that could not be drawn leaves the empty file its writer was given, as the
  // run has always promised; only a stream failure takes the file away.
  if (output.fail() || !file.commit()) {
    printMessage(str(boost::format("ERROR: \"%s\" write error. (Disk full?)") % outputFile));
    return 1;
  }
  return written ? 0 : 1;
}

int writeGeometryOutput(const char *depsFile, const char *outputFile, const fs::path &startDirectory,
                        OutputKind kind, RendererType renderer, Camera &camera, const AbstractNode *root,
                        NodeTree &tree, GeometryEvaluator &evaluator)
{
  std::shared_ptr<const Geometry> geometry;
  const bool previewOnly = (kind == OutputKind::PNG || kind == OutputKind::ECHO) && renderer != RendererType::CGAL;
  if (!previewOnly) {
    if (root) geometry = evaluator.evaluate(*root, true);
    if (!geometry) {
      printMessage("No top-level object found.");
      return 1;
    }
  }

  fs::current_path(startDirectory);
  if (depsFile) {
    if (kind == OutputKind::ECHO) {
      printMessage(str(boost::format("Output file:%s\n") % outputFile));
      printMessage("Sorry, don't know how to write deps for that file type. Exiting\n");
      return 1;
    }
    // Written before the output, so that it exists even when the dimension check fails.
    if (!writeDependencyFile(depsFile, outputFile)) {
      printMessage("error writing deps");
      return 1;
    }
  }

  switch (kind) {
  case OutputKind::STL: return exportIfDimension(geometry, 3, ExportFormat::STL, outputFile) ? 0 : 1;
  case OutputKind::OFF: return exportIfDimension(geometry, 3, ExportFormat::OFF, outputFile) ? 0 : 1;
  case OutputKind::AMF: return exportIfDimension(geometry, 3, ExportFormat::AMF, outputFile) ? 0 : 1;
  case OutputKind::DXF: return exportIfDimension(geometry, 2, ExportFormat::DXF, outputFile) ? 0 : 1;
  case OutputKind::SVG: return exportIfDimension(geometry, 2, ExportFormat::SVG, outputFile) ? 0 : 1;
  case OutputKind::PNG: return writePngOutput(outputFile, renderer, camera, tree, geometry);
  case OutputKind::ECHO:
    // The file already holds every message, those of evaluation included.
    return 0;
  default:
    // Kinds refused before the script was read; the image writers take their place here.
    return 1;
  }
}

// From reading the script to the output; the top-level context and, for ".echo", the
// message file are already in place.
int readInstantiateAndWrite(const char *depsFile, const std::string &inputFile, const char *outputFile,
                            const fs::path &startDirectory, OutputKind kind, RendererType renderer,
                            Camera &camera, ModuleContext &topContext, NodeTree &tree, GeometryEvaluator &evaluator)
{
  // The call the file's group node is made for; the nodes point to it, so it outlives them.
  ModuleInstantiation rootInstantiation("group");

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
  module->refreshUsedLibraries();

  fs::current_path(scriptFolder);
  topContext.documentPath = scriptFolder.generic_string();

  AbstractNode::nextIndex = 1;
  // Freed from its top node at the end, also when another node is the root.
  const std::unique_ptr<AbstractNode> topNode(
    module->instantiate(&topContext, &rootInstantiation, nullptr));
  const AbstractNode *root = topNode.get();
  if (topNode) {
    if (const AbstractNode *tagged = findRootTaggedNode(*topNode)) root = tagged;
  }
  tree.setRoot(root);

  switch (kind) {
  case OutputKind::AST:
    return writeTextOutput([&] { return module->dump("", "") + "\n"; }, outputFile, startDirectory, scriptFolder);
  case OutputKind::CSG:
    return writeTextOutput([&] { return (root ? tree.getString(*root) : std::string()) + "\n"; }, outputFile,
                           startDirectory, scriptFolder);
  case OutputKind::TERM: {
    // Evaluated in the script's folder, written from the start directory.
    const std::string text = csgTermText(root, tree, evaluator);
    fs::current_path(startDirectory);
    PendingFile file(outputFile);
    std::ofstream output;
    if (!openTextOutput(output, file, outputFile)) return 1;
    return writeAndCloseTextOutput(output, file, text, outputFile) ? 0 : 1;
  }
  default:
    return writeGeometryOutput(depsFile, outputFile, startDirectory, kind, renderer, camera, root, tree, evaluator);
  }
}

int runSteps(const char *depsFile, const std::string &inputFile, Camera &camera,
             const char *outputFile, const fs::path &startDirectory, RendererType renderer,
             [[maybe_unused]] int argc, char **argv)
{
  initLibraryPath(programFolder(argv[0]));
  NodeTree tree;
  GeometryEvaluator evaluator(tree);

  const std::optional<OutputKind> kind = outputKindForFile(outputFile);
  if (!kind) {
    printMessage(str(boost::format("Unknown suffix for output file %s\n") % outputFile));
    return 1;
  }

  ModuleContext topContext(nullptr, nullptr);
  topContext.attach_builtins();

  // Installed after the top-level context is bound and before the script is read, so the
  // file holds every message of reading and instantiating.
  std::unique_ptr<EchoOutput> echo;
  if (*kind == OutputKind::ECHO) echo = std::make_unique<EchoOutput>(outputFile);

  int result = readInstantiateAndWrite(depsFile, inputFile, outputFile, startDirectory, *kind, renderer, camera,
                                       topContext, tree, evaluator);
  fs::current_path(startDirectory);
  // An echo file that could not be opened or written fails the run, after its report.
  if (echo && !echo->finish()) result = 1;
  return result;
}
} // namespace

bool exportIfDimension(const std::shared_ptr<const Geometry> &geometry, unsigned int dimension, ExportFormat format,
                       const char *fileName)
{
  if (geometry->getDimension() != dimension) {
    printMessage(str(boost::format("Current top level object is not a %dD object.") % dimension));
    return false;
  }
  // A file that could not be written fails the run as well.
  return writeGeometryFile(geometry.get(), format, fileName, fileName);
}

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
