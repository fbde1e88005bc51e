// The usage text: the program name as given and continuation lines lined up after it.
#include "Usage.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {
TEST(Usage, TextForTheProgramName)
{
  // Continuation lines start below the first bracket: 7 characters of "Usage: ", 12 of the name
  // and one space make 20.
  const std::string pad(20, ' ');
  // The whole text is compared, including the uneven spacing: some lines have a space before the
  // backslash and others do not.
  const std::string expected = "Usage: brelvane_cli [ -o output_file [ -d deps_file ] ]\\\n" + pad +
                               "[ -m make_command ] [ -D var=val [..] ] \\\n" + pad + "[ --version ] [ --info ] \\\n" +
                               pad + "[ --camera=translatex,y,z,rotx,y,z,dist | \\\n" + pad +
                               "  --camera=eyex,y,z,centerx,y,z ] \\\n" + pad + "[ --viewall ] \\\n" + pad +
                               "[ --imgsize=width,height ] [ --projection=(o)rtho|(p)ersp] \\\n" + pad +
                               "[ --render | --preview[=throwntogether] ] \\\n" + pad +
                               "[ --csglimit=num ] [ --enable=<feature> ]\\\n" + pad + "filename\n";
  EXPECT_EQ(usageText("brelvane_cli"), expected);
}

TEST(Usage, PaddingFollowsTheNameUnchanged)
{
  const std::string text = usageText("./bin/x");
  // With the 7 characters of "./bin/x" the first 18 characters end just after "[ -", and the
  // padding becomes 7 + 7 + 1 = 15.
  EXPECT_EQ(text.substr(0, 18), "Usage: ./bin/x [ -");
  EXPECT_NE(text.find("\\\n" + std::string(15, ' ') + "[ -m make_command ]"), std::string::npos);
  EXPECT_NE(text.find("\\\n" + std::string(15, ' ') + "filename\n"), std::string::npos);
  // The second camera form sits inside an open bracket, two columns further in: 15 + 2 = 17.
  EXPECT_NE(text.find("\\\n" + std::string(17, ' ') + "--camera=eyex"), std::string::npos);
  // Ten lines, each ended by a line feed, whatever the length of the name.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10);
  // A name with format characters is taken as text.
  EXPECT_EQ(usageText("%1%").substr(0, 12), "Usage: %1% [");
}

TEST(UsageDeathTest, PrintUsageEndsTheProcess)
{
  // The death test runs the call in a child process, so the exit does not end the test program.
  // Standard error must equal the usage text plus one more line feed.
  EXPECT_EXIT(printUsage("prog"), ::testing::ExitedWithCode(1), ::testing::Eq(usageText("prog") + "\n"));
}
} // namespace
