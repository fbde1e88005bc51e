// The geometry half of the command-line run: the dimension gate in front of the writers,
// and drawing outputs that cannot be written, which fail the run after their report.
#include "RunFixture.h"

#include "OutputFile.h"
#include "Polygon2d.h"

#include <boost/filesystem.hpp>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace fs = boost::filesystem;

namespace {
class CommandLineRunDrawingTest : public RunFixture
{
protected:
  // A square is 2D, so it passes the dimension gate of the DXF and SVG writers and the run gets as
  // far as writing.
  CommandLineRunDrawingTest() : RunFixture("square(2);\n") {}
};

TEST_F(CommandLineRunDrawingTest, AFullDiskFailsADrawingRun)
{
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
  // Copying each literal into a std::string lets the name be joined with a path and with the
  // expected text. Each name gets its own link, since creating a link over an existing one would
  // throw.
  for (const std::string name : {"full.dxf", "full.svg"}) {
    fs::create_symlink("/dev/full", scratch.path() / name);
    ::testing::internal::CaptureStderr();
    const int result = run(name);
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, 1) << name;
    EXPECT_EQ(stderrText, "ERROR: \"" + name + "\" write error. (Disk full?)\n");
  }
}

TEST_F(CommandLineRunDrawingTest, AWrittenDrawingSucceeds)
{
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run("out.svg"), 0);
  // Success is silent: a drawing run adds no report of its own.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(fs::exists(scratch.path() / "out.svg"));
}

TEST_F(CommandLineRunDrawingTest, TheDimensionGateNamesTheFormatsDimension)
{
  // An empty polygon is enough, because the gate goes by the geometry's dimension, which is 2
  // here, and not by its content.
  const std::shared_ptr<const Geometry> drawing = std::make_shared<Polygon2d>();
  ::testing::internal::CaptureStderr();
  OutputFile stl("gate.stl"), dxf("gate.dxf");
  EXPECT_FALSE(exportIfDimension(drawing, 3, ExportFormat::STL, stl));
  // Reading the captured text also ends the capture, so the DXF export below runs with standard
  // error restored.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Current top level object is not a 3D object.\n");
  // The refusal comes before the file is opened, so not even an empty "gate.stl" is left behind.
  EXPECT_FALSE(fs::exists(scratch.path() / "gate.stl"));
  EXPECT_TRUE(exportIfDimension(drawing, 2, ExportFormat::DXF, dxf));
  EXPECT_TRUE(fs::exists(scratch.path() / "gate.dxf"));
}
} // namespace
