// The dependency file as make reads it, write failures, and the make command for
// missing files with their names quoted for the shell.
#include "Dependencies.h"

#include "ScriptTestSupport.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace scripttest;
namespace fs = boost::filesystem;

namespace {
// Checks the text that leaves the program in two directions: names escaped for make in the
// dependency file, and names quoted for the shell in the make command. Each rule is tested first
// on the helper's return value and then, through recordDependency and writeDependencyFile, on real
// files. The fixture runs every test inside a scratch folder with an empty dependency set, because
// the set, the command and the working folder are shared by the process.
std::string contentOf(const fs::path &file)
{
  std::ifstream in(file.string(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class DependencyFile : public ::testing::Test
{
protected:
  void SetUp() override
  {
    dependencies.clear();
    previous = fs::current_path();
    // From here relative names such as "deps.d" and "missing.dat" mean files in the scratch
    // folder, also for commands started by the shell.
    fs::current_path(scratch.path);
  }
  void TearDown() override
  {
    fs::current_path(previous);
    dependencies.clear();
    // Null switches the command off, so a missing file in the next test starts no process.
    makeCommand = nullptr;
  }
  ScratchFolder scratch;
  fs::path previous;
};

TEST_F(DependencyFile, NamesAreEscapedForMake)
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
    EXPECT_EQ(contentOf(scratch.path / "deps.d"), "out\\ \\#1.stl: \\\n\t" + c.escaped + "\n");
  }
}

TEST_F(DependencyFile, AFileThatCannotBeWrittenIsAFailure)
{
  recordDependency("/p/a.brvl");
  // Opening succeeds; every write fails for want of space.
  EXPECT_FALSE(writeDependencyFile("/dev/full", "out.stl"));
  ::testing::internal::CaptureStderr();
  // The folder "none" does not exist, so opening itself fails. This is the case that prints a
  // message, with the path as it was passed in.
  EXPECT_FALSE(writeDependencyFile(scratch.folder() + "/none/deps.d", "out.stl"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Can't open dependencies file `" + scratch.folder() + "/none/deps.d' for writing!\n");
  EXPECT_TRUE(writeDependencyFile("deps.d", "out.stl"));
}

TEST_F(DependencyFile, NamesAreQuotedForTheShell)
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
    // Dollar signs, backquotes, double quotes and semicolons pass unchanged, since the shell gives
    // them no meaning between single quotes.
    EXPECT_EQ(shellQuoted(c.name), c.quoted);
  }
}

TEST_F(DependencyFile, TheMakeCommandGetsTheMissingNameAndNothingElse)
{
  // touch makes the file under exactly the name it was given; anything the shell took
  // from the name as a command of its own would leave a marker file.
  makeCommand = "touch";
  const std::vector<std::string> names = {
    "a'b.dat", "with space.dat", "x; touch marker1", "$(touch marker2)", "`touch marker3`", "y' ; touch 'marker4",
    "z\ntouch marker5",
  };
  for (const std::string &name : names) recordDependency(name);
  // "with space.dat" must exist as one file; without quoting, touch would have made two.
  for (const std::string &name : names) EXPECT_TRUE(fs::exists(scratch.path / name)) << name;
  for (const char *marker : {"marker1", "marker2", "marker3", "marker4", "marker5"}) {
    EXPECT_FALSE(fs::exists(scratch.path / marker)) << marker;
  }
  EXPECT_EQ(dependencies.size(), names.size());
}

TEST_F(DependencyFile, TheMakeCommandRunsOnlyForMissingFiles)
{
  // The missing name is added as a further argument, so one run makes both the marker "ran-for"
  // and the missing file.
  makeCommand = "touch ran-for";
  scratch.write("present.dat", "");
  fs::create_directories(scratch.path / "folder.dat");
  recordDependency("present.dat");
  // The folder is given by its absolute path here; existing is enough, it need not be a regular
  // file.
  recordDependency(scratch.folder() + "/folder.dat");
  EXPECT_FALSE(fs::exists(scratch.path / "ran-for"));
  recordDependency("missing.dat");
  EXPECT_TRUE(fs::exists(scratch.path / "ran-for"));
  EXPECT_TRUE(fs::exists(scratch.path / "missing.dat"));

  // Without a command a missing file is only recorded.
  fs::remove(scratch.path / "ran-for");
  // The marker was removed above, so if it turned up again the command must have run.
  makeCommand = nullptr;
  recordDependency("other-missing.dat");
  EXPECT_FALSE(fs::exists(scratch.path / "ran-for"));
  // The entry is stored under the joined absolute path, not under the relative name passed in.
  EXPECT_EQ(dependencies.count(fs::current_path().string() + "/other-missing.dat"), 1u);
}
} // namespace
