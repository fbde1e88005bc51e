// The command-line run's ".echo" and ".csg" outputs when the output cannot be written:
// the run reports it and fails, whatever the script printed.
#include "RunFixture.h"

#include "Messages.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

namespace fs = boost::filesystem;

namespace {
class CommandLineRunTest : public RunFixture
{
protected:
  // The script gives both kinds of output something to show: a message for the ".echo" file and a
  // nested tree for the ".csg" file.
  CommandLineRunTest() : RunFixture("echo(\"printed\");\ngroup() group();\n") {}
};

TEST_F(CommandLineRunTest, FullDiskFailsAnEchoRun)
{
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
  // Linux lets /dev/full be opened but fails writes to it with "no space left". Through the link
  // the run gets past opening and fails at writing or flushing.
  fs::create_symlink("/dev/full", scratch.path() / "full.echo");
  ::testing::internal::CaptureStderr();
  const int result = run("full.echo");
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, 1);
  // The script's own ECHO line is absent here because an echo run sends messages to its file
  // instead of standard error.
  EXPECT_EQ(stderrText, "ERROR: \"full.echo\" write error. (Disk full?)\n");
}

TEST_F(CommandLineRunTest, FullDiskFailsACsgRun)
{
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
  fs::create_symlink("/dev/full", scratch.path() / "full.csg");
  ::testing::internal::CaptureStderr();
  const int result = run("full.csg");
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, 1);
  // A csg run leaves messages on standard error, so the echo comes first and the write error after
  // it.
  EXPECT_EQ(stderrText, "ECHO: \"printed\"\nERROR: \"full.csg\" write error. (Disk full?)\n");
}

TEST_F(CommandLineRunTest, EchoAndCsgRunsWriteTheirFiles)
{
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run("out.echo"), 0);
  EXPECT_EQ(run("out.csg"), 0);
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  // Two runs, one line: only the csg run prints its echo here.
  EXPECT_EQ(stderrText, "ECHO: \"printed\"\n");
  EXPECT_EQ(scratch.contents("out.echo"), "ECHO: \"printed\"\n");
  // The outer group has a child for each of the script's two statements; the echo is the empty
  // first one.
  EXPECT_EQ(scratch.contents("out.csg"), "group() {\n\tgroup();\n\tgroup() {\n\t\tgroup();\n\t}\n}\n");
}
} // namespace
