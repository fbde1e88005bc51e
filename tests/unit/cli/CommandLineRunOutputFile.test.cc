// The run's one output file on every kind's way: a file that cannot be opened or written
// is reported once, under the name given, and fails the run; relative names land in the
// start directory, not in the script's folder.
#include "RunFixture.h"

#include <boost/filesystem.hpp>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = boost::filesystem;

namespace {
class CommandLineRunOutputFileTest : public RunFixture
{
protected:
  CommandLineRunOutputFileTest() : RunFixture("cube(1);\n") {}
};

TEST_F(CommandLineRunOutputFileTest, AFileThatCannotBeOpenedIsReportedOnce)
{
  // The 2D kinds stop at the dimension gate with a cube; they share the 3D kinds' writer frame.
  for (const std::string name : {"missing/out.stl", "missing/out.off", "missing/out.amf", "missing/out.csg",
                                 "missing/out.ast", "missing/out.term", "missing/out.echo", "missing/out.png"}) {
    ::testing::internal::CaptureStderr();
    const int result = run(name);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Can't open file \"" + name + "\" for export\n");
    EXPECT_EQ(result, 1) << name;
  }
  EXPECT_FALSE(fs::exists(scratch.path() / "missing"));
}

TEST_F(CommandLineRunOutputFileTest, AFullDiskIsReportedOnce)
{
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
  for (const std::string name : {"full.stl", "full.off", "full.amf", "full.ast", "full.term"}) {
    fs::create_symlink("/dev/full", scratch.path() / name);
    ::testing::internal::CaptureStderr();
    const int result = run(name);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "ERROR: \"" + name + "\" write error. (Disk full?)\n");
    EXPECT_EQ(result, 1) << name;
  }
}

TEST_F(CommandLineRunOutputFileTest, RelativeNamesLandInTheStartDirectory)
{
  const fs::path scriptFolder = scratch.path() / "sub";
  fs::create_directories(scriptFolder);
  std::ofstream((scriptFolder / "model.brvl").string()) << script;
  for (const std::string name : {"out.stl", "out.csg", "out.ast", "out.term", "out.echo"}) {
    EXPECT_EQ(run(name, (scriptFolder / "model.brvl").string()), 0) << name;
    EXPECT_TRUE(fs::is_regular_file(scratch.path() / name)) << name;
    EXPECT_FALSE(fs::exists(scriptFolder / name)) << name;
  }
}
} // namespace
