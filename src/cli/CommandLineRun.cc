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
#include "NodeTree.h"
#include "OutputFile.h"
#include "OutputKind.h"
#include "Parser.h"
#include "TextOutput.h"
#include "export.h"

#include <boost/filesystem.hpp>
#include <boost/format.hpp>
#include <fstream>
#include <functional>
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

// One run: its settings, the output named on the command line, and the tree and
// evaluator every step shares.
class Run
{
public:
  explicit Run(const RunSettings &settings)
      : settings(settings), camera(settings.camera), output(settings.outputFile), evaluator(tree)
  {}

  int steps();

private:
  int readInstantiateAndWrite(ModuleContext &topContext);
  int writeText(const std::function<std::string()> &makeText, const fs::path &scriptFolder);
  int writeGeometryOutput(const AbstractNode *root);
  int writePngOutput(const std::shared_ptr<const Geometry> &geometry);

  const RunSettings &settings;
  // The image writers fit the camera to the model when asked to.
  Camera camera;
  OutputFile output;
  NodeTree tree;
  GeometryEvaluator evaluator;
};

// A text output (".ast", ".csg", ".term"): the file is opened from the start directory;
// the text is made in the script's folder, where the script's relative names belong.
int Run::writeText(const std::function<std::string()> &makeText, const fs::path &scriptFolder)
{
  fs::current_path(settings.startDirectory);
  const auto inScriptFolder = [&] {
    fs::current_path(scriptFolder);
    return makeText();
  };
  return writeTextOutput(output, inScriptFolder) ? 0 : 1;
}

// The image, into a binary file opened from the start directory; 1 when no image was written.
int Run::writePngOutput(const std::shared_ptr<const Geometry> &geometry)
{
  std::ofstream stream;
  if (!output.open(stream, std::ios::binary)) return 1;
  bool written = false;
  switch (settings.renderer) {
  case RendererType::CGAL: written = writePngWithCgal(geometry, camera, stream); break;
  case RendererType::THROWNTOGETHER: written = writePngWithThrownTogether(tree, camera, stream); break;
  case RendererType::OPENCSG: written = writePngWithOpenCsg(tree, camera, stream); break;
  }
  // An image that could not be drawn leaves the empty file its writer was given, as the
  // run has always promised; only a stream failure takes the file away.
  if (!output.finish(stream)) return 1;
  return written ? 0 : 1;
}

// The outputs made from geometry, and ".echo": the geometry when the output needs it
// (evaluated in the script's folder), then, from the start directory, the dependency file
// and the writer.
int Run::writeGeometryOutput(const AbstractNode *root)
{
  const OutputKind kind = *output.kind();
  const RendererType renderer = settings.renderer;
  std::shared_ptr<const Geometry> geometry;
  const bool previewOnly = (kind == OutputKind::PNG || kind == OutputKind::ECHO) && renderer != RendererType::CGAL;
  if (!previewOnly) {
    if (root) geometry = evaluator.evaluate(*root, true);
    if (!geometry) {
      printMessage("No top-level object found.");
      return 1;
    }
  }

  fs::current_path(settings.startDirectory);
  if (settings.depsFile) {
    if (kind == OutputKind::ECHO) {
      printMessage(str(boost::format("Output file:%s\n") % output.name()));
      printMessage("Sorry, don't know how to write deps for that file type. Exiting\n");
      return 1;
    }
    // Written before the output, so that it exists even when the dimension check fails.
    if (!writeDependencyFile(*settings.depsFile, output.name())) {
      printMessage("error writing deps");
      return 1;
    }
  }

  switch (kind) {
  case OutputKind::STL: return exportIfDimension(geometry, 3, ExportFormat::STL, output) ? 0 : 1;
  case OutputKind::OFF: return exportIfDimension(geometry, 3, ExportFormat::OFF, output) ? 0 : 1;
  case OutputKind::AMF: return exportIfDimension(geometry, 3, ExportFormat::AMF, output) ? 0 : 1;
  case OutputKind::DXF: return exportIfDimension(geometry, 2, ExportFormat::DXF, output) ? 0 : 1;
  case OutputKind::SVG: return exportIfDimension(geometry, 2, ExportFormat::SVG, output) ? 0 : 1;
  case OutputKind::PNG: return writePngOutput(geometry);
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
int Run::readInstantiateAndWrite(ModuleContext &topContext)
{
  const std::string &inputFile = settings.inputFile;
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
  const std::unique_ptr<AbstractNode> topNode(module->instantiate(&topContext, &rootInstantiation, nullptr));
  const AbstractNode *root = topNode.get();
  if (topNode) {
    if (const AbstractNode *tagged = findRootTaggedNode(*topNode)) root = tagged;
  }
  tree.setRoot(root);

  switch (*output.kind()) {
  case OutputKind::AST: return writeText([&] { return module->dump("", "") + "\n"; }, scriptFolder);
  case OutputKind::CSG:
    return writeText([&] { return (root ? tree.getString(*root) : std::string()) + "\n"; }, scriptFolder);
  case OutputKind::TERM: {
    // Evaluated before the file is opened, so that the evaluation's messages come before
    // any report on the file.
    const std::string term = csgTermText(root, tree, evaluator);
    return writeText([&] { return term; }, scriptFolder);
  }
  default: return writeGeometryOutput(root);
  }
}

int Run::steps()
{
  if (!output.kind()) {
    printMessage(str(boost::format("Unknown suffix for output file %s\n") % output.name()));
    return 1;
  }

  ModuleContext topContext(nullptr, nullptr);
  topContext.attach_builtins();

  // Installed after the top-level context is bound and before the script is read, so the
  // file holds every message of reading and instantiating.
  std::unique_ptr<EchoOutput> echo;
  if (*output.kind() == OutputKind::ECHO) echo = std::make_unique<EchoOutput>(output);

  int result = readInstantiateAndWrite(topContext);
  fs::current_path(settings.startDirectory);
  // An echo file that could not be opened or written fails the run, after its report.
  if (echo && !echo->finish()) result = 1;
  return result;
}
} // namespace

bool exportIfDimension(const std::shared_ptr<const Geometry> &geometry, unsigned int dimension, ExportFormat format,
                       OutputFile &output)
{
  if (geometry->getDimension() != dimension) {
    printMessage(str(boost::format("Current top level object is not a %dD object.") % dimension));
    return false;
  }
  // A file that could not be written fails the run as well.
  return writeGeometryFile(geometry.get(), format, output);
}

int runCommandLine(const RunSettings &settings)
{
  // Changing directories fails only when a folder went away during the run.
  try {
    initLibraryPath(programFolder(settings.programName));
    Run run(settings);
    return run.steps();
  }
  catch (const fs::filesystem_error &error) {
    printMessage(str(boost::format("ERROR: %s") % error.what()));
    return 1;
  }
}
