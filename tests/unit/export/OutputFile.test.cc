// The run's output file: its kind by the name given, the pending file that replaces the
// target only when complete, and each failure reported once under the name given.
#include "OutputFile.h"

#include "CollectedMessages.h"
#include "ScratchFolder.h"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace fs = boost::filesystem;

namespace {
class OutputFileTest : public ::testing::Test
{
protected:
  // The names in the folder, so that a temporary file left behind shows.
  std::vector<std::string> folderNames() const
  {
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(scratch.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  ScratchFolder scratch;
  CollectedMessages delivered;
};

TEST_F(OutputFileTest, KindFollowsTheNameGiven)
{
  const std::pair<const char *, std::optional<OutputKind>> rows[] = {
      {"out.stl", OutputKind::STL}, {"dir.d/M.PNG", OutputKind::PNG},
      {"a.echo", OutputKind::ECHO}, {"out.txt", std::nullopt},
      {"out", std::nullopt},        {"stl", std::nullopt},
  };
  for (const auto &row : rows) EXPECT_EQ(OutputFile(row.first).kind(), row.second) << row.first;
  // A scratch path does not change the kind of the name shown.
  EXPECT_EQ(OutputFile((scratch.path() / "scratch.tmp").string(), "shown.amf").kind(), OutputKind::AMF);
}

TEST_F(OutputFileTest, FinishPutsTheFileInPlaceOfTheTarget)
{
  const fs::path target = scratch.write("out.csg", "older and longer text that must go\n");
  OutputFile output(target.string());
  std::ofstream stream;
  ASSERT_TRUE(output.open(stream));
  stream << "group();\n";
  // Until it is complete the target keeps what it had.
  EXPECT_EQ(scratch.contents("out.csg"), "older and longer text that must go\n");
  EXPECT_TRUE(output.finish(stream));
  EXPECT_EQ(scratch.contents("out.csg"), "group();\n");
  EXPECT_EQ(folderNames(), std::vector<std::string>{"out.csg"});
  EXPECT_TRUE(delivered.lines.empty());
}

TEST_F(OutputFileTest, DiscardLeavesTheTargetAsItWas)
{
  const fs::path target = scratch.write("out.stl", "kept\n");
  OutputFile output(target.string());
  std::ofstream stream;
  ASSERT_TRUE(output.open(stream));
  stream << "half a solid";
  stream.close();
  output.discard();
  EXPECT_EQ(scratch.contents("out.stl"), "kept\n");
  EXPECT_EQ(folderNames(), std::vector<std::string>{"out.stl"});
  EXPECT_TRUE(delivered.lines.empty());
}

TEST_F(OutputFileTest, FileThatCannotBeOpenedIsReportedOnceUnderTheNameGiven)
{
  const fs::path target = scratch.path() / "missing" / "out.stl";
  OutputFile output(target.string(), "missing/out.stl");
  std::ofstream stream;
  EXPECT_FALSE(output.open(stream, std::ios::binary));
  EXPECT_EQ(delivered.lines, std::vector<std::string>{"Can't open file \"missing/out.stl\" for export"});
  EXPECT_FALSE(fs::exists(scratch.path() / "missing"));
}

TEST_F(OutputFileTest, WriteFailureIsReportedOnceUnderTheNameGiven)
{
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const fs::path link = scratch.path() / "full.off";
  fs::create_symlink("/dev/full", link);
  OutputFile output(link.string(), "full.off");
  std::ofstream stream;
  ASSERT_TRUE(output.open(stream));
  stream << "OFF\n";
  EXPECT_FALSE(output.finish(stream));
  EXPECT_EQ(delivered.lines, std::vector<std::string>{"ERROR: \"full.off\" write error. (Disk full?)"});
  // A device is written in place; the link stays as it was.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(folderNames(), std::vector<std::string>{"full.off"});
}
} // namespace
