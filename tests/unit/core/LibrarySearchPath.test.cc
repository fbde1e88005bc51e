// The library search path from BRELVANEPATH and the program folder, include and use
// lookup through it, imported files, and the absolute, normal and relative path forms.
#include "LibraryPath.h"

#include "ScriptTestSupport.h"

#include <boost/filesystem.hpp>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

using namespace scripttest;
namespace fs = boost::filesystem;

namespace {
// Sets or unsets an environment variable for one test and puts the old value back.
class EnvironmentValue
{
public:
  // A null value unsets the variable, while an empty string sets it to empty; the tests need both.
  // The old value is copied before the change, since the pointer from getenv may no longer be
  // valid after setenv or unsetenv.
  EnvironmentValue(const char *name, const char *value) : name(name)
  {
    const char *old = std::getenv(name);
    hadValue = old != nullptr;
    if (old) oldValue = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~EnvironmentValue()
  {
    if (hadValue) ::setenv(name, oldValue.c_str(), 1);
    else ::unsetenv(name);
  }

private:
  // Only the pointer is kept, so the name must outlive this object, as a string literal does.
  const char *name;
  // Tells a variable that was unset from one that was set to an empty string, so that the
  // destructor restores the right one.
  bool hadValue;
  std::string oldValue;
};

// Runs each test in a scratch folder as the current folder, with an empty search path.
class InScratchFolder : public ::testing::Test
{
protected:
  // The scratch member is constructed before SetUp runs, so the path read here is already the
  // scratch folder. Expected values are built on cwd because the system may report the current
  // folder with links resolved, which can differ in text from scratch.folder().
  void SetUp() override
  {
    librarySearchPath.clear();
    cwd = fs::current_path().string();
  }
  void TearDown() override { librarySearchPath.clear(); }
  CurrentScratchFolder scratch;
  std::string cwd;
};

using LibrarySearchPath = InScratchFolder;

TEST_F(LibrarySearchPath, PiecesOfTheVariableThenTheProgramsLibrariesFolder)
{
  ScratchFolder program;
  fs::create_directories(program.path() / "libraries");
  const std::string libraries = program.folder() + "/libraries";
  struct Case
  {
    const char *value;
    std::vector<std::string> expected;
  };
  // An empty piece stands for the current folder, wherever it falls: "a;;b" gives cwd/a, cwd,
  // cwd/b. An empty value is one empty piece and gives cwd, whereas an unset variable gives no
  // piece at all. Relative pieces become absolute, repeated ones are kept, and the program's
  // folder comes last.
  const Case cases[] = {
      {"a;;b", {cwd + "/a", cwd, cwd + "/b", libraries}},
      {"a;", {cwd + "/a", cwd, libraries}},
      {";a", {cwd, cwd + "/a", libraries}},
      {"", {cwd, libraries}},
      {"/abs/one;rel/two;/abs/one", {"/abs/one", cwd + "/rel/two", "/abs/one", libraries}},
      {nullptr, {libraries}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.value ? c.value : "<unset>");
    // Declared inside the loop so that each case's value is undone before the next case sets its
    // own.
    EnvironmentValue env("BRELVANEPATH", c.value);
    // Each case starts from an empty list, so that the comparison sees only the folders of this
    // case.
    librarySearchPath.clear();
    initLibraryPath(program.folder());
    EXPECT_EQ(librarySearchPath, c.expected);
  }
}

TEST_F(LibrarySearchPath, NoLibrariesFolderAddsNothing)
{
  ScratchFolder program;
  // A longer name that merely begins with the folder's name must not count.
  program.write("libraries.txt", "");
  EnvironmentValue env("BRELVANEPATH", nullptr);
  initLibraryPath(program.folder());
  EXPECT_TRUE(librarySearchPath.empty());
  // A file named like the folder is no folder.
  program.write("libraries", "");
  initLibraryPath(program.folder());
  EXPECT_TRUE(librarySearchPath.empty());
}

TEST_F(LibrarySearchPath, FoldersAreAppendedAsGivenAndNeverMerged)
{
  ScratchFolder program;
  fs::create_directories(program.path() / "libraries");
  EnvironmentValue env("BRELVANEPATH", "x");
  initLibraryPath(program.folder());
  // Unlike a piece of the variable, an appended folder keeps its text: "../libraries" stays
  // relative. The next call adds cwd/x a second time, after the variable has already given it, and
  // both entries stay.
  appendLibraryFolder("../libraries");
  appendLibraryFolder(cwd + "/x");
  EXPECT_EQ(librarySearchPath,
            (std::vector<std::string>{cwd + "/x", program.folder() + "/libraries", "../libraries", cwd + "/x"}));
}

TEST_F(LibrarySearchPath, TheVariableDecidesWhereUseAndIncludeFindTheirFiles)
{
  // Two folders of the variable hold the same name: the first one wins; a name only in
  // the second is found there.
  scratch.write("first/common.brvl", "");
  scratch.write("second/common.brvl", "");
  scratch.write("second/only.brvl", "");
  EnvironmentValue env("BRELVANEPATH", "first;second");
  // The program folder does not exist, so the list holds only the two folders of the variable. The
  // including folder used below does not exist either, which leaves the libraries as the only
  // place to find the names.
  initLibraryPath(scratch.folder() + "/no-program-here");
  EXPECT_EQ(findFileInLibraries(scratch.path() / "elsewhere", "common.brvl", nullptr).string(),
            cwd + "/first/common.brvl");
  EXPECT_EQ(findFileInLibraries(scratch.path() / "elsewhere", "only.brvl", nullptr).string(),
            cwd + "/second/only.brvl");
}

// The text of the first assignment of the parsed script, as its dump shows it.
std::string firstAssignmentOf(const std::string &text, const std::string &folder)
{
  const std::unique_ptr<FileModule> module = parseText(text, folder);
  // A failed parse and a script without assignments give the same marker, so that a test shows a
  // readable mismatch instead of reading a null module.
  if (!module || module->scope.assignments.empty()) return "<none>";
  const std::string dump = module->dump("", "");
  // If the dump has no newline, find returns npos and substr gives the whole dump.
  return dump.substr(0, dump.find('\n'));
}

TEST_F(LibrarySearchPath, AnIncludeTakesTheFileBesideTheIncludingFileFirst)
{
  // Each file assigns a different number to x, so the value in the dump tells which copy was read.
  scratch.write("script/beside.brvl", "x = 1;\n");
  scratch.write("lib/beside.brvl", "x = 2;\n");
  scratch.write("lib/onlylib.brvl", "x = 3;\n");
  scratch.write("lib/folder.brvl", "x = 4;\n");
  // A folder beside the script bears the name of a library file; the include must skip it and read
  // x = 4 from the library.
  fs::create_directories(scratch.path() / "script/folder.brvl");
  librarySearchPath = {scratch.folder() + "/lib"};
  const std::string folder = scratch.folder() + "/script";
  CollectedMessages messages;
  EXPECT_EQ(firstAssignmentOf("include <beside.brvl>\n", folder), "x = 1;");
  EXPECT_EQ(firstAssignmentOf("include <onlylib.brvl>\n", folder), "x = 3;");
  EXPECT_EQ(firstAssignmentOf("include <folder.brvl>\n", folder), "x = 4;");
  EXPECT_TRUE(messages.lines.empty());
}

TEST_F(LibrarySearchPath, AnIncludeFileThatIncludesItselfIsReadOnce)
{
  // The script includes self.brvl, which sets x and then includes itself while still open. That
  // inner include is refused with a warning, and the parse goes on, so x is assigned once.
  scratch.write("script/self.brvl", "x = 1;\ninclude <self.brvl>\n");
  const std::string folder = scratch.folder() + "/script";
  CollectedMessages messages;
  const std::unique_ptr<FileModule> module = parseText("include <self.brvl>\n", folder);
  ASSERT_TRUE(module);
  EXPECT_EQ(module->scope.assignments.size(), 1u);
  EXPECT_EQ(messages.lines, std::vector<std::string>{"WARNING: Can't open include file 'self.brvl'."});
}

using ImportedFileLookup = InScratchFolder;

TEST_F(ImportedFileLookup, BesideTheModuleThenTheDocumentFolder)
{
  const std::string module = scratch.folder() + "/module";
  const std::string root = scratch.folder() + "/root";
  scratch.write("module/both.dat", "");
  scratch.write("root/both.dat", "");
  scratch.write("root/lookup-root-only.dat", "");
  fs::create_directories(scratch.path() / "root/lookup-root-folder");
  CollectedMessages messages;
  // A file beside the module wins over one in the document folder without a message. When neither
  // folder has the file, the path beside the module is returned all the same, so a result does not
  // prove that the file exists.
  EXPECT_EQ(lookupImportedFile("both.dat", module, root), module + "/both.dat");
  EXPECT_EQ(lookupImportedFile("neither.dat", module, root), module + "/neither.dat");
  EXPECT_TRUE(messages.lines.empty());

  // The same lookup is made twice and gives the same path both times, but only one notice is
  // expected. The notice contains the file name, so the folder looked up next gets a notice of its
  // own.
  EXPECT_EQ(lookupImportedFile("lookup-root-only.dat", module, root), root + "/lookup-root-only.dat");
  EXPECT_EQ(lookupImportedFile("lookup-root-only.dat", module, root), root + "/lookup-root-only.dat");
  // A folder in the document folder is accepted here, unlike in the lookup of included and used
  // files.
  EXPECT_EQ(lookupImportedFile("lookup-root-folder", module, root), root + "/lookup-root-folder");
  EXPECT_EQ(messages.lines,
            (std::vector<std::string>{
                "DEPRECATED: Imported file (lookup-root-only.dat) found in document root instead of relative to the "
                "importing module. This behavior is deprecated",
                "DEPRECATED: Imported file (lookup-root-folder) found in document root instead of relative to the "
                "importing module. This behavior is deprecated"}));
}

TEST_F(ImportedFileLookup, EmptyAbsoluteAndRelativeFolders)
{
  // This name is used in no other test here, because the notice it causes is given once per text
  // and the test counts on seeing it.
  scratch.write("root/lookup-no-module.dat", "");
  CollectedMessages messages;
  EXPECT_EQ(lookupImportedFile("", "/m", "/r"), "");
  EXPECT_EQ(lookupImportedFile("/abs/x.stl", "/m", "/r"), "/abs/x.stl");
  // Relative folders are taken against the current folder.
  EXPECT_EQ(lookupImportedFile("x.stl", "m", ""), cwd + "/m/x.stl");
  // With both folders empty, a relative name gives an empty result, not a path in the current
  // folder.
  EXPECT_EQ(lookupImportedFile("x.stl", "", ""), "");
  EXPECT_EQ(lookupImportedFile("lookup-no-module.dat", "", "root"), cwd + "/root/lookup-no-module.dat");
  EXPECT_EQ(messages.lines.size(), 1u);
}

using PathForms = InScratchFolder;

TEST_F(PathForms, AbsolutePaths)
{
  EXPECT_EQ(absolutePath("").string(), cwd);
  EXPECT_EQ(absolutePath("a/b").string(), cwd + "/a/b");
  // The path is only made absolute; its dot parts stay, and removing them is left to
  // normalizePath.
  EXPECT_EQ(absolutePath("/x/../y").string(), "/x/../y");
}

TEST_F(PathForms, NormalPaths)
{
  fs::create_directories(scratch.path() / "real/sub");
  fs::create_symlink(scratch.path() / "real", scratch.path() / "link");
  // The scratch folder may itself lie below a link, so the expected paths start from the canonical
  // form.
  const std::string real = fs::canonical(scratch.path() / "real").string();
  struct Case
  {
    std::string path, expected;
  };
  // Links are resolved as far as the path exists, and dot parts are removed in the rest too. In
  // link/missing/../f.txt, link becomes real, the missing part is cancelled by the step up, and
  // real/f.txt remains, though no such file exists. A trailing slash is dropped, and an empty path
  // means the current folder.
  const Case cases[] = {
      {"/no-such-top/./b/../c", "/no-such-top/c"},
      {"/no-such-top/b/../../c", "/c"},
      {"/", "/"},
      {cwd + "/link/sub/../sub/./f.txt", real + "/sub/f.txt"},
      {cwd + "/link/missing/../f.txt", real + "/f.txt"},
      {"link/sub/", real + "/sub"},
      {"", fs::canonical(cwd).string()},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(normalizePath(c.path).string(), c.expected);
  }
}

TEST_F(PathForms, RelativePaths)
{
  fs::create_directories(scratch.path() / "real/sub");
  fs::create_symlink(scratch.path() / "real", scratch.path() / "link");
  struct Case
  {
    std::string path, base, expected;
  };
  // Both paths are brought to normal form before they are compared. For /no-such-top/b/../c/d
  // against /no-such-top/e/f, the first becomes /no-such-top/c/d; the shared part is /no-such-top,
  // so two steps up from e/f and then c/d give ../../c/d. Equal paths give "./", and a slash at
  // the end of the base changes nothing.
  const Case cases[] = {
      {"/a/b", "/a/b", "./"},
      {"rel/x", "rel/x", "./"},
      {"/home/u/x/y.dxf", "/home/u/z", "../x/y.dxf"},
      {"/no-such-top/b", "/no-such-top", "b"},
      {"/no-such-top", "/no-such-top/b", "../"},
      {"/no-such-top/b/c", "/no-such-top/b/", "c"},
      {"/no-such-top/b/c", "/no-such-top/b", "c"},
      {"/no-such-top/b/../c/d", "/no-such-top/e/f", "../../c/d"},
      {cwd + "/link/sub/f.dxf", fs::canonical(cwd).string() + "/real", "sub/f.dxf"},
      {"sub/f.dxf", fs::canonical(cwd).string(), "sub/f.dxf"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path + " against " + c.base);
    EXPECT_EQ(relativePath(c.path, c.base).string(), c.expected);
  }
}

std::string quotedRelative(const std::string &name)
{
  std::ostringstream out;
  writeQuotedRelativePath(out, name);
  return out.str();
}

TEST_F(PathForms, QuotedRelativePaths)
{
  scratch.write("sub/a.dxf", "");
  // The file need not exist: only sub/a.dxf was written. The quote inside the name gets a
  // backslash, so that it does not end the quoted text.
  EXPECT_EQ(quotedRelative(cwd + "/sub/a\"b.dxf"), "\"sub/a\\\"b.dxf\"");
  EXPECT_EQ(quotedRelative("sub/../sub/a.dxf"), "\"sub/a.dxf\"");
  // One step up for every folder of the current folder, then the name from the root.
  const fs::path folder(cwd);
  std::string up;
  // The first element of an absolute path is the root, which needs no step up, so the loop starts
  // after it. A current folder /tmp/x would give "../../".
  for (auto element = ++folder.begin(); element != folder.end(); ++element) up += "../";
  EXPECT_EQ(quotedRelative("/no-such-top/x.stl"), "\"" + up + "no-such-top/x.stl\"");
}

TEST_F(PathForms, AVanishedCurrentFolderLeavesTheNameAsGiven)
{
  fs::create_directories(scratch.path() / "gone");
  // The folder is removed while it is the current one, so the system can no longer name the
  // current folder. The lookups below must then return the name they were given instead of
  // failing.
  fs::current_path(scratch.path() / "gone");
  fs::remove(scratch.path() / "gone");
  EXPECT_EQ(quotedRelative("x.dxf"), "\"x.dxf\"");
  EXPECT_EQ(quotedRelative("/no-such-top/x.dxf"), "\"/no-such-top/x.dxf\"");
  // A relative name cannot be made absolute, so its root differs from any base.
  EXPECT_EQ(relativePath("x.dxf", "/no-such-top").string(), "x.dxf");
  // The dot parts stay as well, so the name is returned untouched and not partly normalized.
  EXPECT_EQ(relativePath("x/y/../z.dxf", "/no-such-top").string(), "x/y/../z.dxf");
  EXPECT_EQ(absolutePath("x.dxf").string(), "x.dxf");
}
} // namespace
