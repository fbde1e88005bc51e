// The lines of the build report, with and without the environment variables.
#include "BuildInfo.h"

#include "LibraryPath.h"

#include <regex>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <utility>
#include <vector>

namespace {
// A final line feed adds no empty entry, but a blank line inside the text counts as one. The line
// count in the last test relies on this.
std::vector<std::string> linesOf(const std::string &text)
{
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A plain function, because the report gets its font folders by calling fontSearchPathReader.
std::vector<std::string> twoFontFolders() { return {"/fonts/one", "/fonts/two"}; }

// The environment and the two search path globals are shared by the whole process, so each test
// has to leave them as other tests expect them.
class BuildReport : public ::testing::Test
{
protected:
  void SetUp() override
  {
    for (const char *name : {"BRELVANEPATH", "BRELVANE_FONT_PATH"}) {
      const char *value = std::getenv(name);
      // The value is copied at once, since a later setenv may invalidate the pointer from getenv.
      // Unset and empty both become "" here.
      saved.emplace_back(name, value ? value : "");
      // Keeps the difference the copy loses, so TearDown can unset a variable that was not there
      // instead of setting it to an empty text.
      present.push_back(value != nullptr);
    }
  }
  void TearDown() override
  {
    for (size_t i = 0; i < saved.size(); ++i) {
      if (present[i]) ::setenv(saved[i].first.c_str(), saved[i].second.c_str(), 1);
      else ::unsetenv(saved[i].first.c_str());
    }
    // These are reset to empty, not to earlier values, so a test that needs folders must set them
    // itself.
    librarySearchPath.clear();
    fontSearchPathReader = nullptr;
  }
  std::vector<std::pair<std::string, std::string>> saved;
  std::vector<bool> present;
};

TEST_F(BuildReport, TheVersionLines)
{
  const std::vector<std::string> lines = linesOf(buildInfo());
  // Stops the test here if lines are missing, because the loop below reads lines[0] to lines[8]
  // unchecked.
  ASSERT_GE(lines.size(), 9u);
  const char *const patterns[] = {
      "Brelvane Version: 2014\\.07\\.22",
      "Compiler, build date: .+, [A-Z][a-z]{2} [ 123][0-9] [0-9]{4}",
      "Boost version: [0-9]+_[0-9]+",
      "Eigen version: [0-9]+\\.[0-9]+\\.[0-9]+",
      "CGAL version, kernels: [0-9]+\\.[0-9]+(\\.[0-9]+)?, CGAL::Epeck, CGAL::Epick, "
      "CGAL::Extended_cartesian<CGAL::Gmpq>",
      "OpenCSG version: unknown, <1\\.3\\.2",
      "Qt version: Qt disabled - Commandline Test Version",
      "[^:]+: .+",
      "GLib version: [0-9]+\\.[0-9]+\\.[0-9]+",
  };
  for (size_t i = 0; i < 9; ++i) {
    // regex_match must cover the whole line, so extra text before or after a version fails too.
    EXPECT_TRUE(std::regex_match(lines[i], std::regex(patterns[i]))) << lines[i];
  }
}

TEST_F(BuildReport, NothingSetAndNothingListed)
{
  ::unsetenv("BRELVANEPATH");
  ::unsetenv("BRELVANE_FONT_PATH");
  const std::string report = buildInfo();
  // Only the end of the report is compared exactly, as the lines before it vary with the compiler
  // and the libraries.
  const std::string tail = "\nBRELVANEPATH: <not set>\nBrelvane library path:\n"
                           "\nBRELVANE_FONT_PATH: <not set>\nBrelvane font path:\n";
  // Without this check a shorter report would make the unsigned subtraction below wrap, and substr
  // would throw.
  ASSERT_GE(report.size(), tail.size());
  EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
}

TEST_F(BuildReport, ValuesAsTheyStandAndTheFoldersOfTheLists)
{
  ::setenv("BRELVANEPATH", "a;;/b", 1);
  ::setenv("BRELVANE_FONT_PATH", "/f;g", 1);
  // The folders are set apart from the variables and do not match them, which shows that the
  // report prints the variable's raw text and takes the folders from the lists.
  librarySearchPath = {"/work/a", "/work", "/b"};
  fontSearchPathReader = twoFontFolders;
  const std::string report = buildInfo();
  const std::string tail = "\nBRELVANEPATH: a;;/b\nBrelvane library path:\n  /work/a\n  /work\n  /b\n"
                           "\nBRELVANE_FONT_PATH: /f;g\nBrelvane font path:\n  /fonts/one\n  /fonts/two\n";
  ASSERT_GE(report.size(), tail.size());
  EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
  // Ten lines follow the nine version lines: two headings and three folders, a blank line, then
  // two headings and two folders. A blank line before BRELVANEPATH would make it twenty.
  EXPECT_EQ(linesOf(report).size(), 9u + 10u);
}
} // namespace
