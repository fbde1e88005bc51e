// A scratch folder with one script, the registry filled once, and runCommandLine called
// as brelvane_cli would call it from that folder.
#pragma once

#include "BuiltinRegistry.h"
#include "CommandLineRun.h"
#include "ScratchFolder.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <string>

class RunFixture : public ::testing::Test
{
protected:
  explicit RunFixture(std::string script) : script(std::move(script)) {}

  void SetUp() override
  {
    static bool filled = false;
    if (!filled) {
      filled = true;
      BuiltinRegistry::instance()->registerAll();
    }
    scratch.write("input.brvl", script);
  }
  // The fixture's script unless another input file is named.
  int run(const std::string &outputFile, const std::string &inputFile = "")
  {
    RunSettings settings;
    settings.inputFile = inputFile.empty() ? (scratch.path() / "input.brvl").string() : inputFile;
    settings.outputFile = outputFile;
    settings.startDirectory = scratch.path();
    settings.renderer = RendererType::OPENCSG;
    settings.programName = "brelvane_cli";
    return runCommandLine(settings);
  }

  std::string script;
  // As in a real run, the run starts in its start directory.
  CurrentScratchFolder scratch;
};
