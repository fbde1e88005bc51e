// The module cache: compiling used libraries once, again after a change of the file or
// of one of its include files, failures reported once, cycles of use, -D text.
#include "ModuleCache.h"

#include "LibraryCacheTest.h"
#include "ModuleCacheLookup.h"

#include <gtest/gtest.h>

using namespace scripttest;
namespace fs = boost::filesystem;

namespace {
using ModuleCacheTest = LibraryCacheTest;

TEST_F(ModuleCacheTest, TheStampIsTheModificationTimeAndSizeInHexadecimal)
{
  // 1234 spaces are 0x4d2 bytes, the part of the stamp after the dot. The part before it is the
  // modification time set below, so neither half depends on when the test runs.
  const std::string file = scratch.write("lib.brvl", std::string(1234, ' '));
  struct utimbuf times;
  times.actime = 0x5f5e1000;
  times.modtime = 0x5f5e1000;
  ASSERT_EQ(::utime(file.c_str(), &times), 0);
  EXPECT_EQ(ModuleCache::stampOf(file), "5f5e1000.4d2");
  const std::string empty = scratch.write("empty.brvl", "");
  // Just the modification time changes here. The access time keeps 0x5f5e1000 from above and
  // leaves no trace in the stamp, so reading a library cannot make it look changed. A file of no
  // bytes still gets its size digit.
  times.modtime = 0xabc;
  ASSERT_EQ(::utime(empty.c_str(), &times), 0);
  EXPECT_EQ(ModuleCache::stampOf(empty), "abc.0");
  EXPECT_EQ(ModuleCache::stampOf(scratch.folder() + "/none.brvl"), "");
}

TEST_F(ModuleCacheTest, AnUnchangedLibraryIsCompiledOnce)
{
  const std::string file = scratch.write("lib.brvl", "module m() {}\n");
  CollectedMessages messages;
  FileModule *first = nullptr;
  FileModule *second = nullptr;
  // The result says whether anything was compiled, and the module comes back through the second
  // argument.
  EXPECT_TRUE(cache.evaluate(file, first));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->scope.modules.count("m"), 1u);
  // False means that nothing had to be compiled, not that the call failed: the cached module is
  // still handed out, so a caller must look at the pointer and not at the result.
  EXPECT_FALSE(cache.evaluate(file, second));
  EXPECT_EQ(second, first);
  EXPECT_EQ(cache.lookup(file), first);
  EXPECT_EQ(first->path, scratch.folder());
  EXPECT_TRUE(messages.lines.empty());
  // A compilation captures its messages on this stack, so it has to take its own capture off again
  // before evaluate returns.
  EXPECT_TRUE(messageCaptureStack.empty());
}

TEST_F(ModuleCacheTest, AChangedSizeOrModificationTimeCompilesAgain)
{
  const std::string file = scratch.write("lib.brvl", "x = 1;\n");
  FileModule *module = nullptr;
  ASSERT_TRUE(cache.evaluate(file, module));
  // Kept for comparing addresses. After the next evaluate the module behind it may have been
  // replaced, so it is not followed from there on.
  const FileModule *before = module;

  // The text grows from 7 to 8 bytes, so the stamp differs even when both writes fall on the same
  // modification time.
  scratch.write("lib.brvl", "x = 22;\n");
  EXPECT_TRUE(cache.evaluate(file, module));
  EXPECT_NE(module, before);
  EXPECT_EQ(dumpOf(module), "x = 22;\n");
  before = module;

  // Same size, only a later time.
  scratch.write("lib.brvl", "x = 33;\n");
  // The new text has 8 bytes like the one before, and a quick rewrite can carry the same time.
  // Without the shift the two stamps could be equal and the change would go unseen.
  shiftModificationTime(file, 10);
  EXPECT_TRUE(cache.evaluate(file, module));
  EXPECT_NE(module, before);
  EXPECT_EQ(dumpOf(module), "x = 33;\n");
  before = module;

  // A time set back is a change too: the stamp is only compared.
  shiftModificationTime(file, -100);
  EXPECT_TRUE(cache.evaluate(file, module));
  EXPECT_NE(module, before);
  // The stamp of the set-back file is now the remembered one, so a further call finds nothing to
  // do.
  EXPECT_FALSE(cache.evaluate(file, module));
}

TEST_F(ModuleCacheTest, AChangedIncludeFileCompilesTheLibraryAgain)
{
  const std::string include = scratch.write("inc.brvl", "y = 1;\n");
  const std::string file = scratch.write("lib.brvl", "include <inc.brvl>\n");
  FileModule *module = nullptr;
  ASSERT_TRUE(cache.evaluate(file, module));
  const FileModule *before = module;
  // The library file itself stays untouched throughout this test, so its own stamp cannot cause a
  // compilation. What happens below comes from the include file alone.
  EXPECT_FALSE(module->includesModified());
  EXPECT_FALSE(cache.evaluate(file, module));
  EXPECT_EQ(module, before);

  scratch.write("inc.brvl", "y = 2;\n");
  // "y = 2;" is as long as "y = 1;", so the later time is what marks the include file as modified.
  shiftModificationTime(include, 10);
  // The old module may still be followed here because evaluate has not run since the include file
  // changed. The next line may replace it.
  EXPECT_TRUE(before->includesModified());
  EXPECT_TRUE(cache.evaluate(file, module));
  EXPECT_NE(module, before);
  EXPECT_EQ(dumpOf(module), "y = 2;\n");
  EXPECT_FALSE(cache.evaluate(file, module));

  // An include time set back does not count.
  before = module;
  shiftModificationTime(include, -100);
  // The two checks differ: the library's own stamp counts on a difference in either direction, an
  // include file's time only when it is later. Putting an older copy of an include file in place
  // therefore leaves the cached module in use.
  EXPECT_FALSE(cache.evaluate(file, module));
  EXPECT_EQ(module, before);
}

TEST_F(ModuleCacheTest, AnIncludeFileThatAppearsLaterCompilesTheLibraryAgain)
{
  const std::string file = scratch.write("lib.brvl", "include <later.brvl>\nx = 1;\n");
  CollectedMessages messages;
  FileModule *module = nullptr;
  // A missing include file costs a warning but not the compilation, so there is a module to cache.
  ASSERT_TRUE(cache.evaluate(file, module));
  EXPECT_EQ(messages.lines, std::vector<std::string>{"WARNING: Can't open include file 'later.brvl'."});
  // A file that is still missing is no change. If it counted as one, the library would be
  // compiled, and the warning printed, at each evaluation.
  EXPECT_FALSE(cache.evaluate(file, module));
  scratch.write("later.brvl", "y = 2;\n");
  // The library file was not touched. The module has to remember the include file it could not
  // find for its appearance to be noticed.
  EXPECT_TRUE(cache.evaluate(file, module));
  EXPECT_EQ(dumpOf(module), "y = 2;\nx = 1;\n");
}

TEST_F(ModuleCacheTest, ALibraryThatDoesNotParseIsReportedOnce)
{
  const std::string file = scratch.write("bad.brvl", "module m( {\n");
  CollectedMessages messages;
  // A pointer that is not null and must not be followed. It shows that evaluate sets the argument
  // to null itself instead of leaving it as it was.
  FileModule *module = reinterpret_cast<FileModule *>(&messages);
  // True although the parse failed, since a compilation did run.
  EXPECT_TRUE(cache.evaluate(file, module));
  EXPECT_EQ(module, nullptr);
  ASSERT_EQ(messages.lines.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  // The rest of the message is left open.
  EXPECT_EQ(messages.lines[0].rfind("Parser error in line 1: ", 0), 0u) << messages.lines[0];
  // The failure is kept as an entry without a module. That entry is what stops the same text from
  // being parsed and reported again below, and it is why lookup alone cannot tell a failed library
  // from an unknown one.
  EXPECT_TRUE(cache.contains(file));
  EXPECT_EQ(cache.lookup(file), nullptr);
  EXPECT_TRUE(messageCaptureStack.empty());

  messages.lines.clear();
  module = reinterpret_cast<FileModule *>(&messages);
  EXPECT_FALSE(cache.evaluate(file, module));
  EXPECT_EQ(module, nullptr);
  EXPECT_TRUE(messages.lines.empty());

  // Mended, it is compiled again.
  scratch.write("bad.brvl", "module m() {}\n");
  shiftModificationTime(file, 10);
  EXPECT_TRUE(cache.evaluate(file, module));
  EXPECT_NE(module, nullptr);
}

TEST_F(ModuleCacheTest, AMissingFileGivesNothingAndLeavesNoEntry)
{
  CollectedMessages messages;
  FileModule *module = reinterpret_cast<FileModule *>(&messages);
  const std::string file = scratch.folder() + "/none.brvl";
  // The same result as for an unchanged library. The null module tells the two apart, and unlike a
  // failed parse a missing file leaves no entry behind.
  EXPECT_FALSE(cache.evaluate(file, module));
  EXPECT_EQ(module, nullptr);
  EXPECT_FALSE(cache.contains(file));
  EXPECT_EQ(cache.lookup(file), nullptr);
  EXPECT_TRUE(messages.lines.empty());
}

TEST_F(ModuleCacheTest, TheMessagesOfACompilationAreCapturedAndDeliveredWhileItRuns)
{
  const std::string file = scratch.write("lib.brvl", "include <none.brvl>\n");
  // An outer capture receives what the compilation printed.
  pushMessageCapture();
  CollectedMessages messages;
  FileModule *module = nullptr;
  EXPECT_TRUE(cache.evaluate(file, module));
  // One capture is left, the outer one pushed above. The compilation has removed its own and
  // passed the text on.
  ASSERT_EQ(messageCaptureStack.size(), 1u);
  EXPECT_EQ(messageCaptureStack.back(), "WARNING: Can't open include file 'none.brvl'.");
  popMessageCapture();
  // Capturing does not swallow a message: the same warning reaches the outer capture and the
  // collector, once each.
  EXPECT_EQ(messages.lines, std::vector<std::string>{"WARNING: Can't open include file 'none.brvl'."});
}

TEST_F(ModuleCacheTest, LibrariesThatUseEachOtherEndTheirCycle)
{
  const std::string a = scratch.write("a.brvl", "use <b.brvl>\nmodule ma() {}\n");
  const std::string b = scratch.write("b.brvl", "use <a.brvl>\nmodule mb() {}\n");
  const std::string self = scratch.write("self.brvl", "use <self.brvl>\n");
  CollectedMessages messages;
  FileModule *module = nullptr;
  EXPECT_TRUE(cache.evaluate(a, module));
  ASSERT_NE(module, nullptr);
  // Evaluating a has also compiled b, which was not asked for by name.
  ASSERT_NE(cache.lookup(b), nullptr);
  // The script says <b.brvl>, but the set holds the full path, the same key that lookup takes.
  EXPECT_EQ(module->usedLibraries, boost::unordered_set<std::string>{b});
  EXPECT_EQ(cache.lookup(b)->usedLibraries, boost::unordered_set<std::string>{a});
  // The mark must be down again once evaluate returns, in both modules of the cycle.
  EXPECT_FALSE(module->isHandlingDependencies);
  EXPECT_FALSE(cache.lookup(b)->isHandlingDependencies);
  // The second round finds both unchanged.
  EXPECT_FALSE(cache.evaluate(a, module));
  EXPECT_FALSE(cache.evaluate(b, module));

  // The shortest cycle, a library that uses itself.
  EXPECT_TRUE(cache.evaluate(self, module));
  EXPECT_NE(module, nullptr);
  EXPECT_TRUE(messages.lines.empty());
}

TEST_F(ModuleCacheTest, AChangeInAUsedLibraryCountsForTheLibraryThatUsesIt)
{
  const std::string a = scratch.write("a.brvl", "use <b.brvl>\n");
  const std::string b = scratch.write("b.brvl", "x = 1;\n");
  FileModule *module = nullptr;
  ASSERT_TRUE(cache.evaluate(a, module));
  const FileModule *moduleA = module;
  const FileModule *moduleB = cache.lookup(b);
  scratch.write("b.brvl", "x = 100;\n");
  // True because b was compiled, while a keeps its module as the next line shows. A caller may not
  // conclude from the result that its own pointer has changed.
  EXPECT_TRUE(cache.evaluate(a, module));
  EXPECT_EQ(module, moduleA);
  EXPECT_NE(cache.lookup(b), moduleB);
  EXPECT_EQ(dumpOf(cache.lookup(b)), "x = 100;\n");
}

TEST_F(ModuleCacheTest, CommandLineAssignmentsFollowTheLibrarysText)
{
  const std::string file = scratch.write("lib.brvl", "x = 1;\ny = x;");
  // Added after the text, x=5 replaces the value of x = 1 but keeps its place at the front, so y =
  // x reads 5. z is new and goes to the end.
  commandLineAssignments = "x=5;\nz=6;\n";
  FileModule *module = nullptr;
  ASSERT_TRUE(cache.evaluate(file, module));
  EXPECT_EQ(dumpOf(module), "x = 5;\ny = x;\nz = 6;\n");
}

TEST_F(ModuleCacheTest, FileContextsFindTheCompiledLibraries)
{
  const std::string file = scratch.write("lib.brvl", "module m() {}\n");
  // The lookup does not compile: until the cache has evaluated the file it finds nothing, although
  // the file exists.
  EXPECT_EQ(lookupUsedLibrary(file), nullptr);
  FileModule *module = nullptr;
  cache.evaluate(file, module);
  EXPECT_EQ(lookupUsedLibrary(file), module);
  EXPECT_EQ(lookupUsedLibrary(scratch.folder() + "/other.brvl"), nullptr);
}
} // namespace
