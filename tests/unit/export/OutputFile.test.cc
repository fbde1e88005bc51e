// The run's output file: its kind by the name given, the pending file that replaces the
// target only when complete, and each failure reported once under the name given.
#include "OutputFile.h"

#include "Messages.h"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace fs = boost::filesystem;

namespace {
class OutputFileTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    folder = fs::temp_directory_path() / fs::unique_path("brelvane-outputfile-%%%%%%%%");
    fs::create_directories(folder);
    setMessageHandler(&OutputFileTest::collect, &delivered);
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
  // The names in the folder, so that a temporary file left behind shows.
  std::vector<std::string> folderNames() const
  {
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path folder;
  std::vector<std::string> delivered;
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
  EXPECT_EQ(OutputFile((folder / "scratch.tmp").string(), "shown.amf").kind(), OutputKind::AMF);
}

TEST_F(OutputFileTest, FinishPutsTheFileInPlaceOfTheTarget)
{
  const fs::path target = folder / "out.csg";
  std::ofstream(target.string()) << "older and longer text that must go\n";
  OutputFile output(target.string());
  std::ofstream stream;
  ASSERT_TRUE(output.open(stream));
  stream << "group();\n";
  // Until it is complete the target keeps what it had.
  EXPECT_EQ(contents(target), "older and longer text that must go\n");
  EXPECT_TRUE(output.finish(stream));
  EXPECT_EQ(contents(target), "group();\n");
  EXPECT_EQ(folderNames(), std::vector<std::string>{"out.csg"});
  EXPECT_TRUE(delivered.empty());
}

TEST_F(OutputFileTest, DiscardLeavesTheTargetAsItWas)
{
  const fs::path target = folder / "out.stl";
  std::ofstream(target.string()) << "kept\n";
  OutputFile output(target.string());
  std::ofstream stream;
  ASSERT_TRUE(output.open(stream));
  stream << "half a solid";
  stream.close();
  output.discard();
  EXPECT_EQ(contents(target), "kept\n");
  EXPECT_EQ(folderNames(), std::vector<std::string>{"out.stl"});
  EXPECT_TRUE(delivered.empty());
}

TEST_F(OutputFileTest, FileThatCannotBeOpenedIsReportedOnceUnderTheNameGiven)
{
  const fs::path target = folder / "missing" / "out.stl";
  OutputFile output(target.string(), "missing/out.stl");
  std::ofstream stream;
  EXPECT_FALSE(output.open(stream, std::ios::binary));
  EXPECT_EQ(delivered, std::vector<std::string>{"Can't open file \"missing/out.stl\" for export"});
  EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST_F(OutputFileTest, WriteFailureIsReportedOnceUnderTheNameGiven)
{
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const fs::path link = folder / "full.off";
  fs::create_symlink("/dev/full", link);
  OutputFile output(link.string(), "full.off");
  std::ofstream stream;
  ASSERT_TRUE(output.open(stream));
  stream << "OFF\n";
  EXPECT_FALSE(output.finish(stream));
  EXPECT_EQ(delivered, std::vector<std::string>{"ERROR: \"full.off\" write error. (Disk full?)"});
  // A device is written in place; the link stays as it was.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(folderNames(), std::vector<std::string>{"full.off"});
}
} // namespace
