// The ".echo" file: it receives every delivered message while it is installed, and a
// file that cannot be opened or written is reported instead of losing the messages.
#include "EchoOutput.h"

#include "CollectedMessages.h"
#include "Messages.h"
#include "OutputFile.h"
#include "ScratchFolder.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <optional>

namespace fs = boost::filesystem;

namespace {
class EchoOutputTest : public ::testing::Test
{
protected:
  // GoogleTest builds a new fixture object for each test, so the tests can reuse the name
  // "out.echo" without meeting each other's files.
  ScratchFolder scratch;
};

TEST_F(EchoOutputTest, HoldsEveryMessageDeliveredWhileInstalled)
{
  // The old content is longer than the new, so a file that was not truncated on opening would show
  // a leftover tail.
  const std::string file = scratch.write("out.echo", "older and longer text that must go\n");
  // Installed only once the echo file is finished, to catch what comes after it.
  std::optional<CollectedMessages> elsewhere;
  {
    const OutputFile output(file);
    EchoOutput echo(output);
    ASSERT_TRUE(echo.isOpen());
    printMessage("ECHO: 1");
    // The empty message leaves no trace: the expected text has no blank line between the first two
    // messages.
    printMessage("");
    printDeprecationOnce("DEPRECATED: echo output test notice");
    outputMessage("WARNING: not captured, still delivered");
    // finish() hands message delivery back as well as completing the file, so the collector can
    // take over while echo is still alive.
    EXPECT_TRUE(echo.finish());
    elsewhere.emplace();
    printMessage("after the end");
  }
  EXPECT_EQ(scratch.contents("out.echo"),
            "ECHO: 1\nDEPRECATED: echo output test notice\nWARNING: not captured, still delivered\n");
  EXPECT_EQ(elsewhere->lines, std::vector<std::string>{"after the end"});
}

TEST_F(EchoOutputTest, DestroyedWithoutFinishGivesTheMessagesBack)
{
  {
    // echo is declared after output and so destroyed first, while the file object it was built on
    // still exists.
    const OutputFile output(scratch.file("out.echo"));
    EchoOutput echo(output);
    printMessage("ECHO: in the file");
  }
  CollectedMessages elsewhere;
  printMessage("afterwards");
  EXPECT_EQ(elsewhere.lines, std::vector<std::string>{"afterwards"});
  // The destructor alone has to write out what was collected, since finish() was not called.
  EXPECT_EQ(scratch.contents("out.echo"), "ECHO: in the file\n");
}

TEST_F(EchoOutputTest, FileThatCannotBeOpenedIsReportedAndMessagesStayWhereTheyWere)
{
  // The collector is installed before echo is built, so it catches the report of the failed
  // opening as well as the message that follows.
  CollectedMessages delivered;
  const std::string name = (scratch.path() / "missing" / "out.echo").string();
  const OutputFile output(name);
  EchoOutput echo(output);
  EXPECT_FALSE(echo.isOpen());
  printMessage("ECHO: 2");
  // finish() returns false for a file that was not opened but adds no second report, as the two
  // expected lines show.
  EXPECT_FALSE(echo.finish());
  EXPECT_EQ(delivered.lines, (std::vector<std::string>{"Can't open file \"" + name + "\" for export", "ECHO: 2"}));
}

TEST_F(EchoOutputTest, WriteFailureIsReportedOnStandardError)
{
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
  const fs::path file = scratch.path() / "full.echo";
  fs::create_symlink("/dev/full", file);
  const OutputFile output(file.string());
  EchoOutput echo(output);
  // Opening /dev/full succeeds, so isOpen() says nothing about whether the messages can be stored;
  // that shows at finish().
  ASSERT_TRUE(echo.isOpen());
  printMessage("ECHO: lost to a full disk");
  ::testing::internal::CaptureStderr();
  // The capture spans only this call. The lost message is not repeated on standard error; the
  // write error alone appears there.
  const bool finished = echo.finish();
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(finished);
  EXPECT_EQ(stderrText, "ERROR: \"" + file.string() + "\" write error. (Disk full?)\n");
}
} // namespace
