// File contexts: the search through used libraries and calls run in a library's own
// fresh context, with libraries installed through the used-library lookup.
#include "FileContext.h"

#include "EvaluationTestSupport.h"
#include "ModuleCacheLookup.h"

#include <gtest/gtest.h>
#include <map>

using namespace evaltest;

namespace {

using Lines = std::vector<std::string>;

// Owns the installed libraries. The lookup is a plain function pointer that receives nothing but a
// name, so the map has to be reachable without a fixture object. TearDown empties it between
// tests.
std::map<std::string, std::unique_ptr<FileModule>> &installedLibraries()
{
  static std::map<std::string, std::unique_ptr<FileModule>> libraries;
  return libraries;
}

// Returns null for a name that was not installed, which is how a library without a compiled module
// is simulated.
const FileModule *findInstalled(const std::string &name)
{
  auto found = installedLibraries().find(name);
  return found == installedLibraries().end() ? nullptr : found->second.get();
}

class FileContextTest : public ScriptTest
{
protected:
  void SetUp() override
  {
    ScriptTest::SetUp();
    // Kept so that TearDown can put back whatever lookup was installed before the test.
    previousLookup = setUsedLibraryLookup(&findInstalled);
  }
  void TearDown() override
  {
    // The lookup is replaced before the libraries are freed, so it cannot be asked for them
    // afterwards; the base class then drops the root context.
    setUsedLibraryLookup(previousLookup);
    installedLibraries().clear();
    ScriptTest::TearDown();
  }

  // A compiled library under name, using the libraries named in uses.
  const FileModule *library(const std::string &name, const std::string &text, const std::vector<std::string> &uses = {})
  {
    std::unique_ptr<FileModule> compiled = parseScript(text);
    // Just the names are recorded, so a library may name one that is not installed.
    for (const std::string &use : uses) compiled->usedLibraries.insert(use);
    // Taken before the move empties the unique pointer. It stays valid until TearDown, or until
    // another library is installed under the same name.
    const FileModule *result = compiled.get();
    installedLibraries()[name] = std::move(compiled);
    return result;
  }

  // Instantiates the script as a file that uses the libraries named.
  std::string run(const std::string &script, const std::vector<std::string> &uses)
  {
    // Stored in the fixture and not in a local, because the nodes keep pointers to the calls they
    // were made for, and treeText reads the names from those. The used names have to be added
    // before instantiation.
    module = parseScript(script);
    if (!module) return "<no parse>";
    for (const std::string &use : uses) module->usedLibraries.insert(use);
    std::unique_ptr<AbstractNode> top(module->instantiate(root.get(), &fileCall, nullptr));
    return treeText(top.get());
  }

  UsedLibraryLookup previousLookup = nullptr;
};

// g and n exist on both sides and the file's own win, so n holds a leaf and not the library's
// group.
TEST_F(FileContextTest, LibraryFunctionsAndModulesAreFoundAfterTheFilesOwn)
{
  library("lib", "function f() = \"lib f\"; function g() = \"lib g\"; module m() leaf(); module n() group();");
  EXPECT_EQ(run("function g() = \"own g\"; module n() leaf(); report(f(), g()); m(); n();", {"lib"}),
            "file(m(leaf),n(leaf))");
  EXPECT_EQ(messages->lines, Lines{"REPORT: \"lib f\", \"own g\""});
}

// f(1) is 100 + 1 + 0 = 101. Had the library seen the file's y, the sum would be 1101, and with
// the file's base it would start from 1.
TEST_F(FileContextTest, LibraryCodeSeesItsOwnTopLevelButNotTheUsingFiles)
{
  library("lib", "base = 100; function f(x) = base + x + (y == undef ? 0 : 1000);");
  EXPECT_EQ(run("y = 5; base = 1; report(f(1), base);", {"lib"}), "file");
  EXPECT_EQ(messages->lines, (Lines{"WARNING: Ignoring unknown variable 'y'.", "REPORT: 101, 1"}));
}

// Both files define v, so the reported text tells in which context the argument was evaluated.
TEST_F(FileContextTest, ArgumentsAreStillEvaluatedInTheCallingContext)
{
  library("lib", "v = \"lib v\"; function f(x) = x;");
  run("v = \"own v\"; report(f(v));", {"lib"});
  EXPECT_EQ(messages->lines, Lines{"REPORT: \"own v\""});
}

// The assignment to w warns whenever the library's top level runs, which makes the runs countable.
// The two calls of f warn before the report, since its arguments are evaluated first, and m adds
// the third warning.
TEST_F(FileContextTest, LibraryTopLevelIsEvaluatedAgainAtEveryCall)
{
  library("lib", "w = unknown_in_lib; function f() = 1; module m() leaf();");
  EXPECT_EQ(run("report(f(), f()); m();", {"lib"}), "file(m(leaf))");
  EXPECT_EQ(messages->lines, (Lines{"WARNING: Ignoring unknown variable 'unknown_in_lib'.",
                                    "WARNING: Ignoring unknown variable 'unknown_in_lib'.", "REPORT: 1, 1",
                                    "WARNING: Ignoring unknown variable 'unknown_in_lib'."}));
}

// Both calls leave a node named leaf, so the tree alone cannot tell them apart. The single report
// shows that the file's override ran for its own call and not inside wrapped.
TEST_F(FileContextTest, LibraryGetsTheBuiltinWhereTheUsingFileOverridesIt)
{
  library("lib", "module wrapped() leaf();");
  EXPECT_EQ(run("module leaf() report(\"own leaf\"); leaf(); wrapped();", {"lib"}), "file(leaf,wrapped(leaf))");
  EXPECT_EQ(messages->lines, Lines{"REPORT: \"own leaf\""});
}

// The 7 is the default of wrap's parameter, set in the using file; a library that lost its caller
// would read the builtin 0.
TEST_F(FileContextTest, SpecialVariablesOfTheCallerReachLibraryCode)
{
  library("lib", "module libmod() fragments(); function libf() = $fn;");
  run("module wrap($fn = 7) { libmod(); report(libf()); } wrap();", {"lib"});
  EXPECT_EQ(messages->lines, (Lines{"FRAGMENTS: 7", "REPORT: 7"}));
}

TEST_F(FileContextTest, PiReadsTheConstantInLibrariesWhateverTheUsingFileAssigns)
{
  library("lib", "function pi() = PI;");
  run("PI = 3; report(PI, pi());", {"lib"});
  EXPECT_EQ(messages->lines, Lines{"REPORT: 3, 3.14159265359"});
}

// Use reaches one level: outer finds h and hm in inner, but the file, which uses outer alone, gets
// a warning for each and no node for hm.
TEST_F(FileContextTest, DefinitionsALibraryUsesAreNotOfferedToTheUsingFile)
{
  library("inner", "function h() = \"inner h\"; module hm() leaf();");
  library("outer", "function viaOuter() = h(); module viaOuterModule() hm();", {"inner"});
  EXPECT_EQ(run("report(viaOuter()); viaOuterModule(); report(h()); hm();", {"outer"}), "file(viaOuterModule(hm(leaf)))");
  EXPECT_EQ(messages->lines, (Lines{"REPORT: \"inner h\"", "WARNING: Ignoring unknown function 'h'.",
                                    "REPORT: undef", "WARNING: Ignoring unknown module 'hm'."}));
}

// The missing library causes no message of its own, and the search still reaches the present one.
// The warnings are the usual ones for names found nowhere.
TEST_F(FileContextTest, LibrariesWithoutACompiledModuleAreSkippedSilently)
{
  library("present", "function f() = \"present f\";");
  EXPECT_EQ(run("report(f(), g()); nosuch();", {"missing", "present"}), "file");
  EXPECT_EQ(messages->lines, (Lines{"WARNING: Ignoring unknown function 'g'.", "REPORT: \"present f\", undef",
                                    "WARNING: Ignoring unknown module 'nosuch'."}));
}

// Which library answers is left open, so either value is accepted, but the three calls must agree.
TEST_F(FileContextTest, OneOfTwoLibrariesAnswersEveryCallOfASharedName)
{
  library("one", "function f() = 1;");
  library("two", "function f() = 2;");
  run("report(f(), f(), f());", {"one", "two"});
  ASSERT_EQ(messages->lines.size(), 1u);
  EXPECT_TRUE(messages->lines[0] == "REPORT: 1, 1, 1" || messages->lines[0] == "REPORT: 2, 2, 2")
    << messages->lines[0];
}

// The name is also a deprecated builtin with a replacement. The library is searched first, so no
// notice is printed.
TEST_F(FileContextTest, ModuleFoundInALibrarySkipsTheDeprecationNotice)
{
  library("lib", "module retired_c() leaf();");
  EXPECT_EQ(run("retired_c();", {"lib"}), "file(retired_c(leaf))");
  EXPECT_TRUE(messages->lines.empty());
}

TEST_F(FileContextTest, CallInLibraryRunsTheFunctionInAFreshContextOfTheLibrary)
{
  const FileModule *lib = library("lib", "k = 2; function f(x) = [x * k, $fn];");
  std::unique_ptr<FileModule> file = parseScript("k = 50;");
  FileContext context(file.get(), root.get());
  context.setup_module(file.get());
  std::unique_ptr<FileModule> calls = parseScript("y = f(3);");
  const Expression *call = calls->scope.assignments[0].expr.get();
  Context caller(&context);
  // Set on a context below the file's, so a 9 in the result must have come through the caller.
  caller.define_variable("$fn", ScriptValue(9));
  EvalContext evalctx(&caller, &call->callArguments);
  // Read after the contexts above exist, so the later comparison covers the call alone: whatever
  // it pushes must be popped again.
  const size_t depth = root->contextStack->size();
  // x is 3 and the library's k is 2, giving 6; the file's k of 50 would give 150.
  EXPECT_EQ(valueText(context.call_in_library("f", &evalctx, lib)), "[6, 9]");
  EXPECT_EQ(root->contextStack->size(), depth);
  // A name the library does not define has no value.
  EXPECT_TRUE(context.call_in_library("nothing", &evalctx, lib).isUndefined());
  EXPECT_TRUE(messages->lines.empty());
}

} // namespace
