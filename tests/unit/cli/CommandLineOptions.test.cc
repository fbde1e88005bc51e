// The option table: names, value kinds, positional input files, ignored unknown options
// and the parser's errors.
#include "CommandLineOptions.h"

#include "CommandLineArgs.h"

#include <gtest/gtest.h>

namespace po = boost::program_options;

namespace {
// Puts a program name in front, as in a real argv. That word is not taken for an input file: the
// tests below find one entry for one option. The pointers passed on point into args, which lives
// until the parser has returned.
po::variables_map parse(std::vector<std::string> words)
{
  words.insert(words.begin(), "brelvane_cli");
  CommandLineArgs args(words);
  return parseCommandLineOptions(args.argc(), args.argv());
}

TEST(CommandLineOptions, TextOptionsByShortAndLongName)
{
  // Each row gives the words typed and the name the value is stored under. The value is "a.stl"
  // throughout, so "-oa.stl" has to be split after its letter to pass.
  const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
      {{"-o", "a.stl"}, "o"},
      {{"--o=a.stl"}, "o"},
      {{"-oa.stl"}, "o"},
      {{"-s", "a.stl"}, "s"},
      {{"-x", "a.stl"}, "x"},
      {{"-d", "a.stl"}, "d"},
      {{"-m", "a.stl"}, "m"},
      {{"--debug=a.stl"}, "debug"},
      {{"--camera", "a.stl"}, "camera"},
      {{"--preview=a.stl"}, "preview"},
      {{"--imgsize=a.stl"}, "imgsize"},
      {{"--projection=a.stl"}, "projection"},
  };
  for (const auto &row : rows) {
    const po::variables_map options = parse(row.first);
    ASSERT_EQ(options.count(row.second), 1u) << row.first[0];
    EXPECT_EQ(options[row.second].as<std::string>(), "a.stl") << row.first[0];
    // A size of one also shows that no option puts in a default value: Boost keeps defaulted
    // options in the map, where they would be counted too.
    EXPECT_EQ(options.size(), 1u) << row.first[0];
  }
}

TEST(CommandLineOptions, Switches)
{
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"-h", "help"},     {"--help", "help"},     {"-v", "version"},        {"--version", "version"},
      {"--info", "info"}, {"--render", "render"}, {"--viewall", "viewall"},
  };
  for (const auto &row : rows) {
    const po::variables_map options = parse({row.first});
    EXPECT_EQ(options.count(row.second), 1u) << row.first;
    EXPECT_EQ(options.size(), 1u) << row.first;
  }
}

TEST(CommandLineOptions, ListsKeepTheirOrder)
{
  // The three spellings of -D are mixed with input files, so an option may take one word and no
  // more: "b.brvl" after "a=1" is positional. "--D=c=3" is split at its first equals sign, leaving
  // "c=3".
  const po::variables_map options =
      parse({"-D", "a=1", "b.brvl", "-Db=2", "--enable=text", "c.brvl", "--enable", "x", "--D=c=3"});
  EXPECT_EQ(options["D"].as<std::vector<std::string>>(), (std::vector<std::string>{"a=1", "b=2", "c=3"}));
  EXPECT_EQ(options["enable"].as<std::vector<std::string>>(), (std::vector<std::string>{"text", "x"}));
  EXPECT_EQ(options["input-file"].as<std::vector<std::string>>(), (std::vector<std::string>{"b.brvl", "c.brvl"}));
}

TEST(CommandLineOptions, CsgLimitIsAnUnsignedNumber)
{
  EXPECT_EQ(parse({"--csglimit=12"})["csglimit"].as<unsigned int>(), 12u);
  // 4000000000 lies above the largest 32-bit signed value, 2147483647, but below 4294967295, so it
  // passes as unsigned int only.
  EXPECT_EQ(parse({"--csglimit", "4000000000"})["csglimit"].as<unsigned int>(), 4000000000u);
}

TEST(CommandLineOptions, UnknownOptionsAreIgnored)
{
  const po::variables_map options = parse({"--foo=1", "a.brvl", "--bar=x", "-o", "out.ast"});
  // The two entries are "input-file" and "o". The values of the unknown options are joined on with
  // an equals sign, so dropping those options leaves no stray word to become an input file.
  EXPECT_EQ(options.size(), 2u);
  EXPECT_EQ(options["input-file"].as<std::vector<std::string>>(), (std::vector<std::string>{"a.brvl"}));
  EXPECT_EQ(options["o"].as<std::string>(), "out.ast");
}

TEST(CommandLineOptions, AbbreviatedLongNames)
{
  // A long name may be cut short while it still fits one option: "--vers" fits version alone,
  // while "--pr" in the next test fits two and throws.
  EXPECT_EQ(parse({"--vers"}).count("version"), 1u);
  EXPECT_EQ(parse({"--proj=o"})["projection"].as<std::string>(), "o");
}

TEST(CommandLineOptions, MalformedCommandLinesThrow)
{
  const std::vector<std::vector<std::string>> rows = {
      {"-o"},                         // missing value
      {"--camera"},                   // missing value
      {"-o", "a.stl", "-o", "b.stl"}, // a second value of a single-value option
      {"--csglimit=abc"},             // not a number
      {"--csglimit=1.5"},             // not an integer
      {"--pr=x"},                     // preview or projection
      {"--render=yes"},               // a switch takes no value
  };
  for (const auto &row : rows) {
    // Only the common base class is checked, so the kind of error is left open. Two rows start
    // with "-o" and would print the same label on failure.
    EXPECT_THROW(parse(row), std::exception) << row[0];
  }
}
} // namespace
