// Output files that appear only when complete.
#include "PendingFile.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <fstream>
#include <sstream>

namespace fs = boost::filesystem;

namespace {

class PendingFileTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Each percent sign becomes a random hexadecimal digit, which keeps test runs at the same time
    // out of each other's folders.
    folder = fs::temp_directory_path() / fs::unique_path("pending-%%%%-%%%%");
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  static std::string contents(const fs::path &path)
  {
    // A file that can't be opened reads as empty text, so a missing file shows up as a mismatch
    // with the expected content.
    std::ifstream in(path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  size_t entries() const { return size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator())); }

  fs::path folder;
};

TEST_F(PendingFileTest, CommittedFileReplacesTheTarget)
{
  const fs::path target = folder / "out.stl";
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before anything reads it.
  std::ofstream(target.string()) << "old";
  {
    PendingFile file(target.string());
    EXPECT_NE(file.name(), target.string());
    EXPECT_EQ(fs::path(file.name()).parent_path(), folder) << "written beside the target";
    std::ofstream(file.name()) << "new";
    EXPECT_EQ(contents(target), "old") << "the target is untouched until the commit";
    EXPECT_TRUE(file.commit());
  }
  EXPECT_EQ(contents(target), "new");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(PendingFileTest, UncommittedFileIsRemoved)
{
  const fs::path target = folder / "out.stl";
  {
    PendingFile file(target.string());
    std::ofstream(file.name()) << "partial";
  }
  // Checked after the inner block because the clean-up happens when the PendingFile is destroyed.
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(entries(), 0u);
}

TEST_F(PendingFileTest, RelativeTargetSurvivesAChangeOfFolder)
{
  const fs::path start = fs::current_path();
  fs::current_path(folder);
  PendingFile file("out.ast");
  std::ofstream(file.name()) << "text";
  // Going back before the commit shows that the target was fixed at construction. The current
  // folder belongs to the whole process, so later tests need it restored too.
  fs::current_path(start);
  EXPECT_TRUE(file.commit());
  EXPECT_EQ(contents(folder / "out.ast"), "text");
}

TEST_F(PendingFileTest, DeviceIsWrittenInPlace)
{
  PendingFile file("/dev/null");
  EXPECT_EQ(file.name(), "/dev/null");
  EXPECT_TRUE(file.commit());
  EXPECT_TRUE(fs::exists("/dev/null"));
}

} // namespace
