// The run of brelvane_cli once the options are read: read and parse one script and write
// the one output its suffix asks for.
#pragma once

#include "Camera.h"
#include "RendererType.h"

#include <boost/filesystem/path.hpp>
#include <string>

// Returns the exit code, 0 or 1. Relative output names resolve against startDirectory,
// relative names in the script against the script's folder.
int runCommandLine(const char *depsFile, const std::string &inputFile, Camera &camera, const char *outputFile,
                   const boost::filesystem::path &startDirectory, RendererType renderer, int argc, char **argv);
