// The image half of the command-line run: a PNG that cannot be written fails the run
// after its report, one that is written succeeds.
#include "RunFixture.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

namespace fs = boost::filesystem;

namespace {
class CommandLineRunPngTest : public RunFixture
{
protected:
  CommandLineRunPngTest() : RunFixture("cube(1);\n") {}
};

const std::string compiled = "Compiling design (CSG Products normalization)...\nNormalized CSG tree has 1 elements\n";

TEST_F(CommandLineRunPngTest, AFullDiskFailsAnImageRun)
{
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
  fs::create_symlink("/dev/full", scratch.path() / "full.png");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run("full.png"), 1);
  // The encoder's one write fails at once; the run then names the file.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            compiled + "Error writing to ostream\nERROR: \"full.png\" write error. (Disk full?)\n");
}

TEST_F(CommandLineRunPngTest, AWrittenImageSucceeds)
{
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run("out.png"), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), compiled);
  EXPECT_GT(fs::file_size(scratch.path() / "out.png"), 8u);
}
} // namespace
