// Lookup of included and used files: beside the including file, then the library folders.
#include "LibraryPath.h"

#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

using namespace scripttest;
namespace fs = boost::filesystem;

namespace {
// The search path is a global that outlives a test, so it is cleared after each one; otherwise
// folders listed by one test would be searched by the next. The three scratch folders stand for
// the including file's folder and two library folders.
class LibraryPath : public ::testing::Test
{
protected:
  void TearDown() override { librarySearchPath.clear(); }
  ScratchFolder here, first, second;
};

TEST_F(LibraryPath, TheFileBesideTheIncludingFileWins)
{
  const std::string beside = here.write("shape.brvl", "");
  first.write("shape.brvl", "");
  librarySearchPath = {first.folder()};
  EXPECT_EQ(findFileInLibraries(here.path(), "shape.brvl", nullptr).generic_string(), beside);
}

TEST_F(LibraryPath, LibraryFoldersAreSearchedInOrder)
{
  // This file is in the second library only, so finding it shows that a miss in the first folder
  // does not end the search, and that a name may carry a subfolder.
  const std::string inSecond = second.write("lib/only.brvl", "");
  const std::string inFirst = first.write("both.brvl", "");
  second.write("both.brvl", "");
  librarySearchPath = {first.folder(), second.folder()};
  EXPECT_EQ(findFileInLibraries(here.path(), "lib/only.brvl", nullptr).generic_string(), inSecond);
  EXPECT_EQ(findFileInLibraries(here.path(), "both.brvl", nullptr).generic_string(), inFirst);
  EXPECT_EQ(searchLibraryPath("both.brvl").generic_string(), inFirst);
  EXPECT_TRUE(searchLibraryPath("none.brvl").empty());
  EXPECT_TRUE(findFileInLibraries(here.path(), "none.brvl", nullptr).empty());
}

TEST_F(LibraryPath, FoldersAreNeverFiles)
{
  // Each name is a folder in the place searched first and a file in the second library. The lookup
  // must pass over the folder and go on, rather than stop at the first path that exists.
  fs::create_directories(here.path() / "name.brvl");
  fs::create_directories(first.path() / "dir.brvl");
  const std::string file = second.write("name.brvl", "");
  second.write("dir.brvl", "");
  librarySearchPath = {first.folder(), second.folder()};
  EXPECT_EQ(findFileInLibraries(here.path(), "name.brvl", nullptr).generic_string(), file);
  EXPECT_EQ(searchLibraryPath("dir.brvl").generic_string(), second.folder() + "/dir.brvl");
}

TEST_F(LibraryPath, OpenFilesAreRefused)
{
  const std::string beside = here.write("self.brvl", "");
  const std::string inFirst = first.write("self.brvl", "");
  second.write("self.brvl", "");
  const std::vector<std::string> open = {beside};
  // The search path is still empty here, so once the copy beside the including file is refused
  // there is nowhere else to look.
  EXPECT_TRUE(findFileInLibraries(here.path(), "self.brvl", &open).empty());
  librarySearchPath = {first.folder(), second.folder()};
  // Refusing the copy beside the including file does not end the lookup: the first library copy,
  // which is not open, is taken.
  EXPECT_EQ(findFileInLibraries(here.path(), "self.brvl", &open).generic_string(), inFirst);
  // The first library copy is open too: later folders are not consulted.
  const std::vector<std::string> both = {beside, inFirst};
  EXPECT_TRUE(findFileInLibraries(here.path(), "self.brvl", &both).empty());
}

TEST_F(LibraryPath, ABareNameWithoutAFolderIsFoundOnlyInTheLibraries)
{
  const std::string file = first.write("bare.brvl", "");
  EXPECT_FALSE(isValidSourceFile("bare.brvl", nullptr));
  // With neither an including folder nor a library folder there is nothing to search, and the
  // result is empty until the folder is listed below.
  EXPECT_TRUE(findFileInLibraries("", "bare.brvl", nullptr).empty());
  librarySearchPath = {first.folder()};
  EXPECT_EQ(findFileInLibraries("", "bare.brvl", nullptr).generic_string(), file);
}

TEST_F(LibraryPath, AbsoluteNamesAreTakenAsTheyAre)
{
  const std::string file = first.write("abs.brvl", "");
  librarySearchPath = {second.folder()};
  // The listed library does not hold this file, so it can only be found through its own absolute
  // name.
  EXPECT_EQ(findFileInLibraries(here.path(), file, nullptr).generic_string(), file);
  EXPECT_TRUE(findFileInLibraries(here.path(), first.folder() + "/missing.brvl", nullptr).empty());
  const std::vector<std::string> open = {file};
  // The list of open files applies to absolute names as well.
  EXPECT_TRUE(findFileInLibraries(here.path(), file, &open).empty());
  EXPECT_FALSE(isValidSourceFile("", nullptr));
}
} // namespace
