// A scratch folder with one script, the registry filled once, and runCommandLine called
// as brelvane_cli would call it from that folder.
#pragma once

#include "BuiltinRegistry.h"
#include "CommandLineRun.h"

#include <boost/filesystem.hpp>
#include <fstream>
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
    startedIn = boost::filesystem::current_path();
    folder = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("brelvane-run-%%%%%%%%");
    boost::filesystem::create_directories(folder);
    std::ofstream((folder / "input.brvl").string()) << script;
    // As in a real run, the run starts in its start directory.
    boost::filesystem::current_path(folder);
  }
  void TearDown() override
  {
    boost::filesystem::current_path(startedIn);
    boost::filesystem::remove_all(folder);
  }
  int run(const std::string &outputFile)
  {
    RunSettings settings;
    settings.inputFile = (folder / "input.brvl").string();
    settings.outputFile = outputFile;
    settings.startDirectory = folder;
    settings.renderer = RendererType::OPENCSG;
    settings.programName = "brelvane_cli";
    return runCommandLine(settings);
  }

  std::string script;
  boost::filesystem::path startedIn;
  boost::filesystem::path folder;
};
