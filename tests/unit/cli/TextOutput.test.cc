// Text output files: written with LF line ends; open and write failures reported.
#include "TextOutput.h"

#include "Messages.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = boost::filesystem;

namespace {
// Follows a text output through its two steps, openTextOutput and then writeAndCloseTextOutput,
// which share one stream and one PendingFile. Both report failure by returning false and sending a
// message, which the fixture collects in delivered. The tests check the return value together with
// the messages, so a silent failure or a needless report is noticed.
class TextOutputTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    folder = fs::temp_directory_path() / fs::unique_path("brelvane-textoutput-%%%%%%%%");
    fs::create_directories(folder);
    // GoogleTest makes a new fixture object for each test, so delivered starts out empty.
    setMessageHandler(&TextOutputTest::collect, &delivered);
  }
  void TearDown() override
  {
    // The handler holds a pointer to a member of this object and must be gone before the object
    // is.
    setMessageHandler(nullptr, nullptr);
    fs::remove_all(folder);
  }
  static void collect(const std::string &message, void *data)
  {
    static_cast<std::vector<std::string> *>(data)->push_back(message);
  }
  fs::path folder;
  std::vector<std::string> delivered;
};

TEST_F(TextOutputTest, WritesTheTextAsItStands)
{
  const std::string name = (folder / "out.ast").string();
  {
    // The block closes this stream, so the old text is on disk before the file is opened again.
    std::ofstream existing(name);
    existing << "older and longer text that must go\n";
  }
  std::ofstream stream;
  PendingFile file(name);
  ASSERT_TRUE(openTextOutput(stream, file, name));
  EXPECT_TRUE(writeAndCloseTextOutput(stream, file, "a = 1;\n\n", name));
  // Read in binary, so a changed line end would show.
  std::ifstream written(name, std::ios::binary);
  std::ostringstream contents;
  contents << written.rdbuf();
  EXPECT_EQ(contents.str(), "a = 1;\n\n");
  EXPECT_TRUE(delivered.empty());
}

TEST_F(TextOutputTest, FileThatCannotBeOpened)
{
  std::ofstream stream;
  const std::string name = (folder / "missing" / "out.ast").string();
  PendingFile file(name);
  EXPECT_FALSE(openTextOutput(stream, file, name));
  EXPECT_EQ(delivered, std::vector<std::string>{"Can't open file \"" + name + "\" for export"});
  EXPECT_FALSE(fs::exists(name));
}

TEST_F(TextOutputTest, WriteErrorOfAFullDisk)
{
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const fs::path link = folder / "full.ast";
  fs::create_symlink("/dev/full", link);
  std::ofstream stream;
  PendingFile file(link.string());
  ASSERT_TRUE(openTextOutput(stream, file, link.string()));
  // The name passed here is shorter than the path that was opened, which shows that the report
  // uses this argument.
  EXPECT_FALSE(writeAndCloseTextOutput(stream, file, "a = 1;\n", "full.ast"));
  EXPECT_EQ(delivered, std::vector<std::string>{"ERROR: \"full.ast\" write error. (Disk full?)"});
}
} // namespace
