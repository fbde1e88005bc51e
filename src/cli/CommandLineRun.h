// The run of brelvane_cli once the options are read: read and parse one script and write
// the one output its suffix asks for.
#pragma once

#include "Camera.h"
#include "RendererType.h"
#include "export.h"

#include <boost/filesystem/path.hpp>
#include <memory>
#include <optional>
#include <string>

class Geometry;
class OutputFile;

// What the command line asks of a run.
struct RunSettings
{
  std::string inputFile;
  std::string outputFile;
  // The make-style dependency file, when one was asked for.
  std::optional<std::string> depsFile;
  // Relative output names resolve against it, relative names in the script against the
  // script's folder.
  boost::filesystem::path startDirectory;
  RendererType renderer = RendererType::OPENCSG;
  Camera camera;
  // The program's own name as it was started, for finding its library folder.
  std::string programName;
};

// Returns the exit code, 0 or 1.
int runCommandLine(const RunSettings &settings);

// The gate in front of the geometry writers: a result of another dimension than the
// format's is reported ("Current top level object is not a %dD object.") and not written.
// False then, and also when the file could not be opened or written.
bool exportIfDimension(const std::shared_ptr<const Geometry> &geometry, unsigned int dimension, ExportFormat format,
                       OutputFile &output);
