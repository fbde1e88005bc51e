// main() of brelvane_cli: start-up, the options in the order they are acted on, and the
// hand-over to the run.
#include "CommandLineMain.h"

#include "BuiltinRegistry.h"
#include "CGALUtils.h"
#include "CameraOptions.h"
#include "CommandLineOptions.h"
#include "CommandLineRun.h"
#include "CoreStartup.h"
#include "BuildInfo.h"
#include "CommandLineAssignments.h"
#include "Dependencies.h"
#include "Feature.h"
#include "Messages.h"
#include "OffscreenView.h"
#include "PlatformServices.h"
#include "RenderOptions.h"
#include "RendererType.h"
#include "Usage.h"

#include <boost/filesystem/operations.hpp>
#include <boost/format.hpp>
#include <iostream>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace po = boost::program_options;

namespace {
const char *const versionText = "2014.07.22";

// Every error of the option parser, and a camera or image-size value that is not a
// number, is shown with the usage text.
[[noreturn]] void optionError(const std::exception &error, const char *programName)
{
  printMessage(str(boost::format("%s\n") % error.what()));
  printUsage(programName);
}

// The build report, then the OpenGL report of a 512 by 512 offscreen view.
[[noreturn]] void printInfo()
{
  std::cout << buildInfo() << "\n\n" << std::flush;
  try {
    OffscreenView view(512, 512);
    std::cout << view.rendererReport() << "\n" << std::flush;
  }
  catch (int code) {
    printMessage(str(boost::format("Can't create OpenGL OffscreenView. Code: %i. Exiting.\n") % code));
    std::exit(1);
  }
  std::exit(0);
}

// Owns the -m text for the whole process, since makeCommand points into it.
std::string makeCommandText;
} // namespace

int brelvaneMain(int argc, char **argv)
{
  const char *programName = argv[0];
  attachParentConsole();
  // Outside the guarded operations a CGAL failure ends the process.
  CGALUtils::abortOnFailure();
  startEvaluationCore();

  const boost::filesystem::path startDirectory = boost::filesystem::current_path();

  po::variables_map options;
  try {
    options = parseCommandLineOptions(argc, argv);
  }
  catch (const std::exception &error) {
    optionError(error, programName);
  }

  debugOption = "";
  if (options.count("debug")) {
    debugOption = options["debug"].as<std::string>();
    printMessage(str(boost::format("Debug on. --debug=%s") % debugOption));
  }
  if (options.count("help")) printUsage(programName);
  if (options.count("version")) {
    printMessage(str(boost::format("Brelvane version %s\n") % versionText));
    std::exit(1);
  }
  if (options.count("info")) printInfo();

  RendererType renderer = options.count("render") ? RendererType::CGAL : RendererType::OPENCSG;
  if (options.count("preview") && options["preview"].as<std::string>() == "throwntogether") {
    renderer = RendererType::THROWNTOGETHER;
  }

  if (options.count("csglimit")) RenderOptions::instance()->csgLimit = options["csglimit"].as<unsigned int>();

  // The option map holds these texts until the run is over.
  const char *outputFile = options.count("o") ? options["o"].as<std::string>().c_str() : nullptr;
  if (options.count("s")) {
    printDeprecationOnce("DEPRECATED: The -s option is deprecated. Use -o instead.\n");
    if (outputFile) printUsage(programName);
    outputFile = options["s"].as<std::string>().c_str();
  }
  if (options.count("x")) {
    printDeprecationOnce("DEPRECATED: The -x option is deprecated. Use -o instead.\n");
    if (outputFile) printUsage(programName);
    outputFile = options["x"].as<std::string>().c_str();
  }
  const char *depsFile = options.count("d") ? options["d"].as<std::string>().c_str() : nullptr;

  if (options.count("m")) {
    makeCommandText = options["m"].as<std::string>();
    makeCommand = makeCommandText.c_str();
  }
  if (options.count("D")) {
    for (const std::string &assignment : options["D"].as<std::vector<std::string>>()) {
      commandLineAssignments += assignment + ";\n";
    }
  }
  if (options.count("enable")) {
    for (const std::string &feature : options["enable"].as<std::vector<std::string>>()) {
      Feature::enable(feature, true);
    }
  }

  std::vector<std::string> inputFiles;
  if (options.count("input-file")) inputFiles = options["input-file"].as<std::vector<std::string>>();
  if (inputFiles.size() > 1) printUsage(programName);

  Camera camera;
  try {
    camera = parseCameraOptions(options);
  }
  catch (const OptionValueError &error) {
    optionError(error, programName);
  }

  if (!outputFile) {
    printMessage("Requested GUI mode but can't open display!\n");
    printUsage(programName);
  }
  if (inputFiles.empty()) printUsage(programName);
  RunSettings settings;
  settings.inputFile = inputFiles.front();
  settings.outputFile = outputFile;
  if (depsFile) settings.depsFile = depsFile;
  settings.startDirectory = startDirectory;
  settings.renderer = renderer;
  settings.camera = camera;
  settings.programName = programName;
  const int result = runCommandLine(settings);
  // Every earlier end of the process leaves the registry to the process's end.
  BuiltinRegistry::instance(true);
  return result;
}
