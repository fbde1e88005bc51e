// A parsed file's used libraries compiled through the module cache, names found only
// later, the failure warning, and include files that changed.
#include "FileModule.h"

#include "LibraryCacheTest.h"

#include <gtest/gtest.h>

using namespace scripttest;
namespace fs = boost::filesystem;

namespace {
using UsedLibraries = LibraryCacheTest;

// A parsed script keeps its used libraries as a set, and refreshUsedLibraries() compiles them
// through the module cache that all scripts share. Its result tells whether something was
// compiled, and a failed attempt counts as well. The tests write library files into a scratch
// folder, parse a script that names them, and then compare that result, the cache and the
// messages. Includes are checked separately, by comparing modification times with those recorded
// at parsing.
TEST_F(UsedLibraries, FoundLibrariesAreCompiledAndKeptUnderTheirFullPath)
{
  const std::string lib = scratch.write("lib.brvl", "module m() {}\n");
  CollectedMessages messages;
  const auto script = parseScript("use <lib.brvl>\nuse <lib.brvl>\n");
  ASSERT_TRUE(script);
  EXPECT_EQ(script->usedLibraries, boost::unordered_set<std::string>{lib});
  EXPECT_TRUE(script->refreshUsedLibraries());
  // Ends the test here if the library is not in the cache, since the next line reads through the
  // pointer.
  ASSERT_NE(ModuleCache::instance()->lookup(lib), nullptr);
  EXPECT_EQ(ModuleCache::instance()->lookup(lib)->scope.modules.count("m"), 1u);
  // Cached and unchanged: nothing compiled, nothing printed.
  EXPECT_FALSE(script->refreshUsedLibraries());
  // A second script naming the same library finds it in the shared cache, so it has nothing to
  // compile either.
  const auto again = parseScript("use <lib.brvl>\n");
  EXPECT_FALSE(again->refreshUsedLibraries());
  EXPECT_TRUE(messages.lines.empty());
  EXPECT_FALSE(script->isHandlingDependencies);
}

TEST_F(UsedLibraries, ALibraryThatFailsToCompileIsReportedOnce)
{
  const std::string bad = scratch.write("bad.brvl", "x = ;\n");
  CollectedMessages messages;
  const auto script = parseScript("use <bad.brvl>\n");
  ASSERT_TRUE(script);
  // True although the compilation failed: the result reports that an attempt was made.
  EXPECT_TRUE(script->refreshUsedLibraries());
  ASSERT_EQ(messages.lines.size(), 2u);
  // Searching backwards from position 0 can match at the start alone, so this tests for a prefix
  // and leaves the parser's own wording open.
  EXPECT_EQ(messages.lines[0].rfind("Parser error in line 1: ", 0), 0u) << messages.lines[0];
  EXPECT_EQ(messages.lines[1], "WARNING: Failed to compile library '" + bad + "'.");
  messages.lines.clear();
  const auto again = parseScript("use <bad.brvl>\n");
  // The cache remembers the failed attempt. An unchanged broken file is not compiled again and the
  // message is not repeated for the next script.
  EXPECT_FALSE(again->refreshUsedLibraries());
  EXPECT_TRUE(messages.lines.empty());
}

TEST_F(UsedLibraries, TheFailureWarningIsNotCaptured)
{
  scratch.write("bad.brvl", "x = ;\n");
  const auto script = parseScript("use <bad.brvl>\n");
  CollectedMessages messages;
  pushMessageCapture();
  script->refreshUsedLibraries();
  // Copied before the pop, which removes the string from the stack.
  const std::string captured = messageCaptureStack.back();
  popMessageCapture();
  EXPECT_EQ(captured.find("WARNING: Failed to compile library"), std::string::npos) << captured;
  EXPECT_NE(captured.find("Parser error"), std::string::npos) << captured;
  // Both lines reach the collector, so the warning missing from the capture was printed and merely
  // went past it.
  EXPECT_EQ(messages.lines.size(), 2u);
}

TEST_F(UsedLibraries, AMissingLibraryHasOnlyTheScannersWarning)
{
  CollectedMessages messages;
  const auto script = parseScript("use <missing.brvl>\n");
  ASSERT_TRUE(script);
  // Nothing was found to compile, and the refresh stays silent because the scanner has already
  // spoken. The name remains in the set as written, so a later refresh can look for it again.
  EXPECT_FALSE(script->refreshUsedLibraries());
  EXPECT_EQ(script->usedLibraries, boost::unordered_set<std::string>{"missing.brvl"});
  EXPECT_EQ(messages.lines, std::vector<std::string>{"WARNING: Can't open library 'missing.brvl'."});
}

TEST_F(UsedLibraries, ANameFoundOnlyByTheRefreshIsReplacedByItsFullPath)
{
  CollectedMessages messages;
  // None of the three files exists yet, so the script stores the bare names.
  const auto script = parseScript("use <later.brvl>\nuse <laterbad.brvl>\nuse <inlib.brvl>\n");
  ASSERT_TRUE(script);
  // Drops the scanner's warnings about the missing files, leaving just what the refresh prints.
  messages.lines.clear();
  const std::string later = scratch.write("later.brvl", "module m() {}\n");
  const std::string laterBad = scratch.write("laterbad.brvl", "x = ;\n");
  ScratchFolder library;
  const std::string inLibrary = library.write("inlib.brvl", "");
  // Set after parsing, so inlib.brvl can be found through the search path by the refresh and not
  // by the scanner.
  librarySearchPath = {library.folder()};
  EXPECT_TRUE(script->refreshUsedLibraries());
  // The bare names are gone and not merely joined by the full paths. The broken library is
  // replaced too, since finding a file and compiling it are separate steps.
  EXPECT_EQ(script->usedLibraries, (boost::unordered_set<std::string>{later, laterBad, inLibrary}));
  EXPECT_NE(ModuleCache::instance()->lookup(later), nullptr);
  EXPECT_NE(ModuleCache::instance()->lookup(inLibrary), nullptr);
  // Only the parser speaks about the broken one: the scanner had not found it.
  ASSERT_EQ(messages.lines.size(), 1u);
  EXPECT_EQ(messages.lines[0].rfind("Parser error", 0), 0u) << messages.lines[0];
}

TEST_F(UsedLibraries, ARefreshThatIsRunningReturnsAtOnce)
{
  const std::string lib = scratch.write("lib.brvl", "");
  const auto script = parseScript("use <lib.brvl>\n");
  // Imitates a refresh in progress. The flag keeps a refresh from entering itself again for the
  // same module.
  script->isHandlingDependencies = true;
  EXPECT_FALSE(script->refreshUsedLibraries());
  EXPECT_FALSE(ModuleCache::instance()->contains(lib));
  // The inner call must not clear the flag, which belongs to the refresh that set it.
  EXPECT_TRUE(script->isHandlingDependencies);
}

TEST_F(UsedLibraries, IncludesThatChanged)
{
  const std::string inc = scratch.write("inc.brvl", "");
  ScratchFolder library;
  const std::string libInc = library.write("libinc.brvl", "");
  librarySearchPath = {library.folder()};
  // Both times are fixed before the script is parsed, because parsing records them as the state to
  // compare with.
  setModificationTime(inc, 1000000);
  setModificationTime(libInc, 1000000);
  CollectedMessages messages;
  const auto script = parseScript("include <inc.brvl>\ninclude <libinc.brvl>\ninclude <gone.brvl>\n");
  ASSERT_TRUE(script);
  ASSERT_EQ(script->includes.size(), 3u);
  EXPECT_FALSE(script->includesModified());

  struct Case
  {
    std::string file;
    time_t when;
    bool modified;
  };
  // Only a newer time counts as a change: with 1000000 recorded, 999999 is not modified and
  // 1000001 is. The rows for libinc.brvl show that an include found through the search path is
  // followed in the same way.
  const Case cases[] = {
      {inc, 1000000, false},    {inc, 999999, false},    {inc, 1000001, true},
      {libInc, 1000000, false}, {libInc, 1000005, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file + " at " + std::to_string(c.when));
    // Both files go back to the recorded time first, so a row is affected by its own file and not
    // by the row before.
    setModificationTime(inc, 1000000);
    setModificationTime(libInc, 1000000);
    setModificationTime(c.file, c.when);
    EXPECT_EQ(script->includesModified(), c.modified);
  }
  setModificationTime(inc, 1000000);
  setModificationTime(libInc, 1000000);
  // The file was missing at parsing and is still missing, so nothing has changed. Once it appears,
  // in the next step, that alone counts as a modification.
  EXPECT_FALSE(script->includeModified(script->includes.at("gone.brvl")));
  scratch.write("gone.brvl", "");
  EXPECT_TRUE(script->includeModified(script->includes.at("gone.brvl")));
  EXPECT_TRUE(script->includesModified());
  // Once gone again, a file cannot have changed.
  fs::remove(inc);
  EXPECT_FALSE(script->includeModified(script->includes.at("inc.brvl")));
}
} // namespace
