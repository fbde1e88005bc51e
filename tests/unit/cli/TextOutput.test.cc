// Text output files: written with LF line ends; open and write failures reported, and
// no text made for a file that could not be opened.
#include "TextOutput.h"

#include "Messages.h"
#include "OutputFile.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = boost::filesystem;

namespace {
class TextOutputTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    folder = fs::temp_directory_path() / fs::unique_path("brelvane-textoutput-%%%%%%%%");
    fs::create_directories(folder);
    setMessageHandler(&TextOutputTest::collect, &delivered);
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
  fs::path folder;
  std::vector<std::string> delivered;
};

TEST_F(TextOutputTest, WritesTheTextAsItStands)
{
  const std::string name = (folder / "out.ast").string();
  {
    std::ofstream existing(name);
    existing << "older and longer text that must go\n";
  }
  OutputFile output(name);
  EXPECT_TRUE(writeTextOutput(output, [] { return "a = 1;\n\n"; }));
  std::ifstream written(name, std::ios::binary);
  std::ostringstream contents;
  contents << written.rdbuf();
  EXPECT_EQ(contents.str(), "a = 1;\n\n");
  EXPECT_TRUE(delivered.empty());
}

TEST_F(TextOutputTest, FileThatCannotBeOpened)
{
  const std::string name = (folder / "missing" / "out.ast").string();
  OutputFile output(name);
  bool made = false;
  EXPECT_FALSE(writeTextOutput(output, [&] {
    made = true;
    return std::string("a = 1;\n");
  }));
  EXPECT_FALSE(made);
  EXPECT_EQ(delivered, std::vector<std::string>{"Can't open file \"" + name + "\" for export"});
  EXPECT_FALSE(fs::exists(name));
}

TEST_F(TextOutputTest, WriteErrorOfAFullDisk)
{
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const fs::path link = folder / "full.ast";
  fs::create_symlink("/dev/full", link);
  OutputFile output(link.string(), "full.ast");
  EXPECT_FALSE(writeTextOutput(output, [] { return "a = 1;\n"; }));
  EXPECT_EQ(delivered, std::vector<std::string>{"ERROR: \"full.ast\" write error. (Disk full?)"});
}
} // namespace
