// Text output files: written with LF line ends; open and write failures reported, and
// no text made for a file that could not be opened.
#include "TextOutput.h"

#include "CollectedMessages.h"
#include "OutputFile.h"
#include "ScratchFolder.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

namespace fs = boost::filesystem;

namespace {
class TextOutputTest : public ::testing::Test
{
protected:
  ScratchFolder scratch;
  // Installed for the whole test, so reports of the writer land here instead of on standard error.
  // As the later member it is destroyed before the scratch folder.
  CollectedMessages delivered;
};

TEST_F(TextOutputTest, WritesTheTextAsItStands)
{
  const std::string name = scratch.write("out.ast", "older and longer text that must go\n");
  OutputFile output(name);
  // The text is passed as a function that makes it, so the writer can open the file first. Both
  // line ends at the end of the text must survive.
  EXPECT_TRUE(writeTextOutput(output, [] { return "a = 1;\n\n"; }));
  EXPECT_EQ(scratch.contents("out.ast"), "a = 1;\n\n");
  EXPECT_TRUE(delivered.lines.empty());
}

TEST_F(TextOutputTest, FileThatCannotBeOpened)
{
  const std::string name = (scratch.path() / "missing" / "out.ast").string();
  OutputFile output(name);
  // Records whether the text function ran at all; the return value alone could not show that the
  // work was skipped.
  bool made = false;
  EXPECT_FALSE(writeTextOutput(output, [&] {
    made = true;
    return std::string("a = 1;\n");
  }));
  EXPECT_FALSE(made);
  EXPECT_EQ(delivered.lines, std::vector<std::string>{"Can't open file \"" + name + "\" for export"});
  // The missing folder is not created on the way either, or the file could have been opened.
  EXPECT_FALSE(fs::exists(name));
}

TEST_F(TextOutputTest, WriteErrorOfAFullDisk)
{
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const fs::path link = scratch.path() / "full.ast";
  fs::create_symlink("/dev/full", link);
  // The second argument is the name used in reports: the file is opened by its full path, but the
  // message says "full.ast".
  OutputFile output(link.string(), "full.ast");
  EXPECT_FALSE(writeTextOutput(output, [] { return "a = 1;\n"; }));
  EXPECT_EQ(delivered.lines, std::vector<std::string>{"ERROR: \"full.ast\" write error. (Disk full?)"});
}
} // namespace
