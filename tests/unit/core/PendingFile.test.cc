// Output files that appear only when complete.
#include "PendingFile.h"

#include <gtest/gtest.h>

#include "ScratchFolder.h"

#include <boost/filesystem.hpp>
#include <fstream>

namespace fs = boost::filesystem;

namespace {

// The tests write through a PendingFile and then look at what is left: the new text under the
// target's name after commit(), or nothing when the object goes away without one. Counting the
// entries of the scratch folder shows that no working file stays behind.
class PendingFileTest : public ::testing::Test
{
protected:
  size_t entries() const
  {
    return size_t(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()));
  }

  ScratchFolder scratch;
};

TEST_F(PendingFileTest, CommittedFileReplacesTheTarget)
{
  const fs::path target = scratch.write("out.stl", "old");
  {
    // The inner block ends the object's life before the folder is counted, so whatever its
    // destructor leaves would show in entries().
    PendingFile file(target.string());
    EXPECT_NE(file.name(), target.string());
    EXPECT_EQ(fs::path(file.name()).parent_path(), scratch.path()) << "written beside the target";
    std::ofstream(file.name()) << "new";
    EXPECT_EQ(scratch.contents("out.stl"), "old") << "the target is untouched until the commit";
    EXPECT_TRUE(file.commit());
  }
  EXPECT_EQ(scratch.contents("out.stl"), "new");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(PendingFileTest, UncommittedFileIsRemoved)
{
  const fs::path target = scratch.path() / "out.stl";
  {
    PendingFile file(target.string());
    std::ofstream(file.name()) << "partial";
  }
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(entries(), 0u);
}

TEST_F(PendingFileTest, RelativeTargetSurvivesAChangeOfFolder)
{
  const fs::path start = fs::current_path();
  fs::current_path(scratch.path());
  // The name must be tied to the folder current at construction: commit() runs after the switch
  // back to start, yet the text must land in the scratch folder.
  PendingFile file("out.ast");
  std::ofstream(file.name()) << "text";
  fs::current_path(start);
  EXPECT_TRUE(file.commit());
  EXPECT_EQ(scratch.contents("out.ast"), "text");
}

TEST_F(PendingFileTest, DeviceIsWrittenInPlace)
{
  PendingFile file("/dev/null");
  EXPECT_EQ(file.name(), "/dev/null");
  EXPECT_TRUE(file.commit());
  EXPECT_TRUE(fs::exists("/dev/null"));
}

} // namespace
