// The ".echo" file: it receives every delivered message while it is installed, and a
// file that cannot be opened or written is reported instead of losing the messages.
#include "EchoOutput.h"

#include "Messages.h"
#include "OutputFile.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = boost::filesystem;

namespace {
class EchoOutputTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    folder = fs::temp_directory_path() / fs::unique_path("brelvane-echooutput-%%%%%%%%");
    fs::create_directories(folder);
  }
  void TearDown() override
  {
    setMessageHandler(nullptr, nullptr);
    fs::remove_all(folder);
  }
  static void collect(const std::string &message, void *data)
  {
    static_cast<std::vector<std::string> *>(data)->push_back(message);
  }
  static std::string contents(const fs::path &file)
  {
    std::ifstream stream(file.string(), std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
  }
  fs::path folder;
};

TEST_F(EchoOutputTest, HoldsEveryMessageDeliveredWhileInstalled)
{
  const fs::path file = folder / "out.echo";
  std::ofstream(file.string()) << "older and longer text that must go\n";
  std::vector<std::string> elsewhere;
  {
    const OutputFile output(file.string());
    EchoOutput echo(output);
    ASSERT_TRUE(echo.isOpen());
    printMessage("ECHO: 1");
    printMessage("");
    printDeprecationOnce("DEPRECATED: echo output test notice");
    outputMessage("WARNING: not captured, still delivered");
    EXPECT_TRUE(echo.finish());
    setMessageHandler(&EchoOutputTest::collect, &elsewhere);
    printMessage("after the end");
  }
  EXPECT_EQ(contents(file), "ECHO: 1\nDEPRECATED: echo output test notice\nWARNING: not captured, still delivered\n");
  EXPECT_EQ(elsewhere, std::vector<std::string>{"after the end"});
}

TEST_F(EchoOutputTest, DestroyedWithoutFinishGivesTheMessagesBack)
{
  std::vector<std::string> elsewhere;
  {
    const OutputFile output((folder / "out.echo").string());
    EchoOutput echo(output);
    printMessage("ECHO: in the file");
  }
  setMessageHandler(&EchoOutputTest::collect, &elsewhere);
  printMessage("afterwards");
  EXPECT_EQ(elsewhere, std::vector<std::string>{"afterwards"});
  EXPECT_EQ(contents(folder / "out.echo"), "ECHO: in the file\n");
}

TEST_F(EchoOutputTest, FileThatCannotBeOpenedIsReportedAndMessagesStayWhereTheyWere)
{
  std::vector<std::string> delivered;
  setMessageHandler(&EchoOutputTest::collect, &delivered);
  const std::string name = (folder / "missing" / "out.echo").string();
  const OutputFile output(name);
  EchoOutput echo(output);
  EXPECT_FALSE(echo.isOpen());
  printMessage("ECHO: 2");
  EXPECT_FALSE(echo.finish());
  EXPECT_EQ(delivered, (std::vector<std::string>{"Can't open file \"" + name + "\" for export", "ECHO: 2"}));
}

TEST_F(EchoOutputTest, WriteFailureIsReportedOnStandardError)
{
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
  const fs::path file = folder / "full.echo";
  fs::create_symlink("/dev/full", file);
  const OutputFile output(file.string());
  EchoOutput echo(output);
  ASSERT_TRUE(echo.isOpen());
  printMessage("ECHO: lost to a full disk");
  ::testing::internal::CaptureStderr();
  const bool finished = echo.finish();
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(finished);
  EXPECT_EQ(stderrText, "ERROR: \"" + file.string() + "\" write error. (Disk full?)\n");
}
} // namespace
