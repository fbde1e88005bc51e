// What a file module records about its used libraries and included files.
#include "FileModule.h"

#include "ScriptTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace scripttest;

namespace {
// Names given to a module are sorted by their ending: readable font files go to the font handler,
// and other names are kept in the set of used libraries. Includes are recorded with their path,
// modification time and whether the file was found. The tests call both methods on an empty
// module, without parsing a script, and this list gathers what the handler receives.
std::vector<std::string> fonts;
void takeFont(const std::string &path) { fonts.push_back(path); }

TEST(FileModule, UsedLibrariesAndFonts)
{
  ScratchFolder scratch;
  const std::string font = scratch.write("Font.TTF", "");
  const std::string otf = scratch.write("other.otf", "");
  fonts.clear();
  FileModule::fontFileHandler = takeFont;
  CollectedMessages messages;
  FileModule module;
  module.addUsedLibrary("/lib/a.brvl");
  module.addUsedLibrary("/lib/a.brvl");
  module.addUsedLibrary("b.brvl");
  module.addUsedLibrary(font);
  module.addUsedLibrary(otf);
  module.addUsedLibrary("missing.ttf");
  module.addUsedLibrary("ttf");
  // The handler is static, so leaving it set would send fonts from later tests into this list.
  FileModule::fontFileHandler = nullptr;
  // The repeated name is kept once, and "ttf" counts as a library because it has no dot before the
  // ending.
  EXPECT_EQ(module.usedLibraries, (boost::unordered_set<std::string>{"/lib/a.brvl", "b.brvl", "ttf"}));
  EXPECT_EQ(fonts, (std::vector<std::string>{font, otf}));
  EXPECT_EQ(messages.lines, std::vector<std::string>{"ERROR: Can't read font with path 'missing.ttf'"});
}

TEST(FileModule, IncludedFilesKeepTheirModificationTime)
{
  ScratchFolder scratch;
  const std::string file = scratch.write("inc.brvl", "x\n");
  struct stat info;
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  FileModule module;
  module.addIncludedFile("inc.brvl", file);
  module.addIncludedFile("gone.brvl", "gone.brvl");
  ASSERT_EQ(module.includes.size(), 2u);
  EXPECT_EQ(module.includes.at("inc.brvl").filename, file);
  EXPECT_TRUE(module.includes.at("inc.brvl").valid);
  EXPECT_EQ(module.includes.at("inc.brvl").mtime, info.st_mtime);
  EXPECT_EQ(module.includes.at("gone.brvl").filename, "gone.brvl");
  EXPECT_FALSE(module.includes.at("gone.brvl").valid);
  // The same name with another path replaces the entry instead of adding one. The new path does
  // not exist, so the entry turns invalid.
  module.addIncludedFile("inc.brvl", "elsewhere.brvl");
  EXPECT_EQ(module.includes.size(), 2u);
  EXPECT_FALSE(module.includes.at("inc.brvl").valid);
  EXPECT_FALSE(module.isHandlingDependencies);
}
} // namespace
