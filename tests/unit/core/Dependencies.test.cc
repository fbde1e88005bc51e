// Dependency recording, the make command for missing files with their names quoted for
// the shell, and the dependency file as make reads it, with its write failures.
#include "Dependencies.h"

#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

using namespace scripttest;
namespace fs = boost::filesystem;

namespace {
class Dependencies : public ::testing::Test
{
protected:
  void SetUp() override { dependencies.clear(); }
  void TearDown() override
  {
    dependencies.clear();
    makeCommand = nullptr;
  }
  CurrentScratchFolder scratch;
};

TEST_F(Dependencies, NamesAreRecordedOnceAndRelativeOnesJoinedToTheCurrentFolder)
{
  // Asked from the system after SetUp has changed folder, since this path may be spelled
  // differently from scratch.path when a symbolic link is involved.
  const std::string cwd = fs::current_path().string();
  recordDependency("/p/a.brvl");
  recordDependency("/p/a.brvl");
  recordDependency("b.dxf");
  recordDependency(cwd + "/b.dxf");
  recordDependency("../x/../b.dxf");
  // Five calls leave three entries. "b.dxf" and its absolute form become the same string, while
  // "../x/../b.dxf" is joined without folding its dots and stays separate.
  EXPECT_EQ(dependencies, (boost::unordered_set<std::string>{"/p/a.brvl", cwd + "/b.dxf", cwd + "/../x/../b.dxf"}));
}

TEST_F(Dependencies, TheMakeCommandRunsOnlyForMissingFiles)
{
  // The command appends the quoted name it was given to a log, so the log shows both
  // that it ran and how the name was quoted.
  makeCommand = "printf '%s\\n' >> log";
  scratch.write("present.dat", "");
  fs::create_directories(scratch.path() / "folder");
  recordDependency("present.dat");
  recordDependency("folder");
  recordDependency("a'b.dat");
  recordDependency("c d.dat");
  EXPECT_EQ(scratch.contents("log"), "a'b.dat\nc d.dat\n");
  EXPECT_EQ(dependencies.size(), 4u);
}

TEST_F(Dependencies, WithoutAMakeCommandNothingRuns)
{
  recordDependency("missing.dat");
  EXPECT_EQ(dependencies.size(), 1u);
  EXPECT_FALSE(fs::exists(scratch.path() / "log"));
}

TEST_F(Dependencies, TheDependencyFile)
{
  ASSERT_TRUE(writeDependencyFile("empty.d", "out.stl"));
  EXPECT_EQ(scratch.contents("empty.d"), "out.stl:\n");

  recordDependency("/p/a.brvl");
  recordDependency("/p/b.dxf");
  ASSERT_TRUE(writeDependencyFile("deps.d", "out.stl"));
  const std::string text = scratch.contents("deps.d");
  EXPECT_TRUE(text == "out.stl: \\\n\t/p/a.brvl \\\n\t/p/b.dxf\n" ||
              text == "out.stl: \\\n\t/p/b.dxf \\\n\t/p/a.brvl\n")
      << text;
}

TEST_F(Dependencies, ADependencyFileThatCannotBeOpened)
{
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(writeDependencyFile("no/such/folder/deps.d", "out.stl"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Can't open dependencies file `no/such/folder/deps.d' for writing!\n");
}
TEST_F(Dependencies, NamesAreEscapedForMake)
{
  struct Case
  {
    std::string name, escaped;
  };
  const Case cases[] = {
      {"/p/plain.brvl", "/p/plain.brvl"},
      {"/p/a b.brvl", "/p/a\\ b.brvl"},
      {"/p/$x.dxf", "/p/$$x.dxf"},
      {"/p/#1.stl", "/p/\\#1.stl"},
      {"/my dir/$a #b$.brvl", "/my\\ dir/$$a\\ \\#b$$.brvl"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(makeEscaped(c.name), c.escaped);
    dependencies.clear();
    recordDependency(c.name);
    ASSERT_TRUE(writeDependencyFile("deps.d", "out #1.stl"));
    EXPECT_EQ(scratch.contents("deps.d"), "out\\ \\#1.stl: \\\n\t" + c.escaped + "\n");
  }
}

TEST_F(Dependencies, AFileThatCannotBeWrittenIsAFailure)
{
  recordDependency("/p/a.brvl");
  // Opening succeeds; every write fails for want of space.
  EXPECT_FALSE(writeDependencyFile("/dev/full", "out.stl"));
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(writeDependencyFile(scratch.folder() + "/none/deps.d", "out.stl"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Can't open dependencies file `" + scratch.folder() + "/none/deps.d' for writing!\n");
  // The failures before leave nothing behind that stops a later write.
  EXPECT_TRUE(writeDependencyFile("deps.d", "out.stl"));
}

TEST_F(Dependencies, NamesAreQuotedForTheShell)
{
  struct Case
  {
    std::string name, quoted;
  };
  const Case cases[] = {
      {"a'b.dat", "'a'\\''b.dat'"},
      {"plain.dat", "'plain.dat'"},
      {"", "''"},
      {"$(x) `y` \"z\"; w", "'$(x) `y` \"z\"; w'"},
      {"''", "''\\'''\\'''"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shellQuoted(c.name), c.quoted);
  }
}

TEST_F(Dependencies, TheMakeCommandGetsTheMissingNameAndNothingElse)
{
  // touch makes the file under exactly the name it was given; anything the shell took
  // from the name as a command of its own would leave a marker file.
  makeCommand = "touch";
  const std::vector<std::string> names = {
      "a'b.dat",         "with space.dat",      "x; touch marker1", "$(touch marker2)",
      "`touch marker3`", "y' ; touch 'marker4", "z\ntouch marker5",
  };
  for (const std::string &name : names) recordDependency(name);
  for (const std::string &name : names) EXPECT_TRUE(fs::exists(scratch.path() / name)) << name;
  for (const char *marker : {"marker1", "marker2", "marker3", "marker4", "marker5"}) {
    EXPECT_FALSE(fs::exists(scratch.path() / marker)) << marker;
  }
  EXPECT_EQ(dependencies.size(), names.size());
}

} // namespace
