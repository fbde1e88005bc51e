// The run of brelvane_cli once the options are read: read and parse one script and write
// the one output its suffix asks for.
#pragma once

#include "Camera.h"
#include "RendererType.h"
#include "export.h"

#include <boost/filesystem/path.hpp>
#include <memory>
#include <string>

class Geometry;

// Returns the exit code, 0 or 1. Relative output names resolve against startDirectory,
// relative names in the script against the script's folder.
int runCommandLine(const char *depsFile, const std::string &inputFile, Camera &camera, const char *outputFile,
                   const boost::filesystem::path &startDirectory, RendererType renderer, int argc, char **argv);

// The gate in front of the geometry writers: a result of another dimension than the
// format's is reported ("Current top level object is not a %dD object.") and not written.
// False then, and also when the file could not be opened or written.
bool exportIfDimension(const std::shared_ptr<const Geometry> &geometry, unsigned int dimension, ExportFormat format,
                       const char *fileName);
