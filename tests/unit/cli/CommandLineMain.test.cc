// main()'s handling of the options that end the process before a run: help, version, the
// shape of the command line, deprecated output options and option errors.
#include "CommandLineMain.h"

#include "CommandLineArgs.h"
#include "Usage.h"

#include <gtest/gtest.h>

namespace {
int runMain(std::vector<std::string> words)
{
  words.insert(words.begin(), "brelvane_cli");
  CommandLineArgs args(words);
  return brelvaneMain(args.argc(), args.argv());
}

const std::string usage = usageText("brelvane_cli") + "\n";

struct Row
{
  std::vector<std::string> words;
  std::string stderrText;
};

void expectEndsWithOne(const std::vector<Row> &rows)
{
  for (const Row &row : rows) {
    EXPECT_EXIT(runMain(row.words), ::testing::ExitedWithCode(1), ::testing::Eq(row.stderrText))
        << ::testing::PrintToString(row.words);
  }
}

TEST(CommandLineMainDeathTest, HelpAndVersion)
{
  expectEndsWithOne({
      {{"--help"}, usage},
      {{"-h", "a.brvl", "-o", "a.stl"}, usage},
      {{"--version", "--help"}, usage},
      {{"--debug=x", "--help"}, "Debug on. --debug=x\n" + usage},
      {{"--version"}, "Brelvane version 2014.07.22\n\n"},
      {{"-v", "a.brvl", "-o", "a.ast"}, "Brelvane version 2014.07.22\n\n"},
  });
}

TEST(CommandLineMainDeathTest, ShapeOfTheCommandLine)
{
  expectEndsWithOne({
      {{"a.brvl"}, "Requested GUI mode but can't open display!\n\n" + usage},
      {{}, "Requested GUI mode but can't open display!\n\n" + usage},
      {{"-o", "out.ast"}, usage},
      {{"a.brvl", "b.brvl", "-o", "out.ast"}, usage},
      // Two input files are found before the camera is read.
      {{"a.brvl", "b.brvl", "-o", "out.ast", "--camera=1"}, usage},
      // The camera is read before the missing output file is noticed.
      {{"a.brvl", "--camera=1"},
       "Camera setup requires either 7 numbers for Gimbal Camera\n\nor 6 numbers for Vector Camera\n\n"},
  });
}

TEST(CommandLineMainDeathTest, DeprecatedOutputOptions)
{
  const std::string s = "DEPRECATED: The -s option is deprecated. Use -o instead.\n\n";
  const std::string x = "DEPRECATED: The -x option is deprecated. Use -o instead.\n\n";
  expectEndsWithOne({
      {{"a.brvl", "-o", "a.ast", "-s", "b.ast"}, s + usage},
      {{"a.brvl", "-o", "a.ast", "-x", "b.ast"}, x + usage},
      {{"a.brvl", "-s", "a.ast", "-x", "b.ast"}, s + x + usage},
      // -s alone sets the output file: the run goes on to the missing input.
      {{"-s", "out.ast"}, s + usage},
  });
}

TEST(CommandLineMainDeathTest, ValuesThatAreNotNumbers)
{
  expectEndsWithOne({
      {{"a.brvl", "-o", "a.ast", "--camera=1,2,3,4,5,six"}, "The camera value 'six' is not a number.\n\n" + usage},
      {{"a.brvl", "-o", "a.ast", "--imgsize=1,2.5"}, "The imgsize value '2.5' is not an integer.\n\n" + usage},
  });
}

TEST(CommandLineMainDeathTest, OptionParserErrorsShowTheUsage)
{
  // The parser's own wording is its own; the frame around it is ours.
  for (const std::vector<std::string> &words :
       {std::vector<std::string>{"--csglimit=abc"}, {"-o"}, {"-o", "a", "-o", "b"}, {"--render=1"}}) {
    EXPECT_EXIT(runMain(words), ::testing::ExitedWithCode(1), "^[^\n]+\n\nUsage: brelvane_cli \\[ -o output_file")
        << ::testing::PrintToString(words);
  }
}

TEST(CommandLineMainDeathTest, DebugAndFeaturesBeforeTheRun)
{
  expectEndsWithOne({
      {{"--debug=Parser", "a.brvl"},
       "Debug on. --debug=Parser\nRequested GUI mode but can't open display!\n\n" + usage},
      {{"--enable=txet", "--enable=text", "a.brvl"},
       "WARNING: Ignoring request to enable unknown feature 'txet'.\n"
       "Requested GUI mode but can't open display!\n\n" +
           usage},
  });
}
} // namespace
