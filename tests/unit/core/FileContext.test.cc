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

// Libraries are compiled from text into one shared map, and findInstalled() serves them from there
// as the lookup that contexts use. A script's module records nothing but the names of its
// libraries; the compiled modules are looked up by name when a call is not answered by the file's
// own definitions. The fixture installs the lookup for the length of one test and empties the map
// afterwards. The map owns the modules, and everyone else holds plain pointers into it.
std::map<std::string, std::unique_ptr<FileModule>> &installedLibraries()
{
  static std::map<std::string, std::unique_ptr<FileModule>> libraries;
  return libraries;
}

// A name that was never installed gives a null pointer, which is how the tables represent a
// library that has no compiled module.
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
    // The lookup is global, so the one in force before is kept and put back in TearDown().
    previousLookup = setUsedLibraryLookup(&findInstalled);
  }
  void TearDown() override
  {
    // Put back before the map is emptied, so that no lookup goes through findInstalled() once its
    // modules are being destroyed.
    setUsedLibraryLookup(previousLookup);
    installedLibraries().clear();
    ScriptTest::TearDown();
  }

  // A compiled library under name, using the libraries named in uses.
  const FileModule *library(const std::string &name, const std::string &text, const std::vector<std::string> &uses = {})
  {
    std::unique_ptr<FileModule> compiled = parseScript(text);
    for (const std::string &use : uses) compiled->usedLibraries.insert(use);
    // Taken before the move leaves compiled empty. The pointer stays valid until the map is
    // cleared or another library is installed under the same name.
    const FileModule *result = compiled.get();
    installedLibraries()[name] = std::move(compiled);
    return result;
  }

  // Instantiates the script as a file that uses the libraries named.
  std::string run(const std::string &script, const std::vector<std::string> &uses)
  {
    // Kept in the fixture and not in a local, because the nodes point back to the instantiations
    // of this file and are read after the tree is made.
    module = parseScript(script);
    // A text that matches no expected tree, so a script that fails to parse shows up as a failed
    // comparison.
    if (!module) return "<no parse>";
    for (const std::string &use : uses) module->usedLibraries.insert(use);
    std::unique_ptr<AbstractNode> top(module->instantiate(root.get(), &fileCall, nullptr));
    return treeText(top.get());
  }

  UsedLibraryLookup previousLookup = nullptr;
};

// Scripts that use libraries: what each call finds, in the file's own definitions, then
// in its libraries, and in which context the library's code runs; the tree of the file
// node and the messages printed.
TEST_F(FileContextTest, ScriptsThatUseLibraries)
{
  // Libraries are given as text and compiled per row. Their own uses are names too, so one library
  // can build on another, as outer does on inner.
  struct Library
  {
    std::string name, text;
    std::vector<std::string> uses = {};
  };
  struct Row
  {
    const char *what;
    std::vector<Library> libraries;
    std::string script;
    std::vector<std::string> uses;
    std::string tree;
    Lines messages;
  };
  // In the second row f(1) is 100 + 1 + 0 = 101: base comes from the library although the file has
  // its own, and y is unknown there despite y = 5 in the file, hence the warning. The row with
  // unknown_in_lib counts evaluations of the library's top level: two calls of f and one of m give
  // three warnings, the last after the report.
  const Row rows[] = {
      {"library functions and modules are found after the file's own",
       {{"lib", "function f() = \"lib f\"; function g() = \"lib g\"; module m() leaf(); module n() group();"}},
       "function g() = \"own g\"; module n() leaf(); report(f(), g()); m(); n();",
       {"lib"},
       "file(m(leaf),n(leaf))",
       {"REPORT: \"lib f\", \"own g\""}},
      {"library code sees its own top level but not the using file's",
       {{"lib", "base = 100; function f(x) = base + x + (y == undef ? 0 : 1000);"}},
       "y = 5; base = 1; report(f(1), base);",
       {"lib"},
       "file",
       {"WARNING: Ignoring unknown variable 'y'.", "REPORT: 101, 1"}},
      {"arguments are still evaluated in the calling context",
       {{"lib", "v = \"lib v\"; function f(x) = x;"}},
       "v = \"own v\"; report(f(v));",
       {"lib"},
       "file",
       {"REPORT: \"own v\""}},
      {"the library's top level is evaluated again at every call",
       {{"lib", "w = unknown_in_lib; function f() = 1; module m() leaf();"}},
       "report(f(), f()); m();",
       {"lib"},
       "file(m(leaf))",
       {"WARNING: Ignoring unknown variable 'unknown_in_lib'.", "WARNING: Ignoring unknown variable 'unknown_in_lib'.",
        "REPORT: 1, 1", "WARNING: Ignoring unknown variable 'unknown_in_lib'."}},
      {"the library gets the builtin where the using file overrides it",
       {{"lib", "module wrapped() leaf();"}},
       "module leaf() report(\"own leaf\"); leaf(); wrapped();",
       {"lib"},
       "file(leaf,wrapped(leaf))",
       {"REPORT: \"own leaf\""}},
      {"special variables of the caller reach library code",
       {{"lib", "module libmod() fragments(); function libf() = $fn;"}},
       "module wrap($fn = 7) { libmod(); report(libf()); } wrap();",
       {"lib"},
       "file(wrap(libmod))",
       {"FRAGMENTS: 7", "REPORT: 7"}},
      {"PI reads the constant in libraries whatever the using file assigns",
       {{"lib", "function pi() = PI;"}},
       "PI = 3; report(PI, pi());",
       {"lib"},
       "file",
       {"REPORT: 3, 3.14159265359"}},
      {"definitions a library uses are not offered to the using file",
       {{"inner", "function h() = \"inner h\"; module hm() leaf();"},
        {"outer", "function viaOuter() = h(); module viaOuterModule() hm();", {"inner"}}},
       "report(viaOuter()); viaOuterModule(); report(h()); hm();",
       {"outer"},
       "file(viaOuterModule(hm(leaf)))",
       {"REPORT: \"inner h\"", "WARNING: Ignoring unknown function 'h'.", "REPORT: undef",
        "WARNING: Ignoring unknown module 'hm'."}},
      {"libraries without a compiled module are skipped silently",
       {{"present", "function f() = \"present f\";"}},
       "report(f(), g()); nosuch();",
       {"missing", "present"},
       "file",
       {"WARNING: Ignoring unknown function 'g'.", "REPORT: \"present f\", undef",
        "WARNING: Ignoring unknown module 'nosuch'."}},
      {"a module found in a library skips the deprecation notice",
       {{"lib", "module retired_c() leaf();"}},
       "retired_c();",
       {"lib"},
       "file(retired_c(leaf))",
       {}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    // A library left over from the row before could answer a call that this row expects to be
    // unknown.
    installedLibraries().clear();
    messages->clear();
    for (const Library &l : row.libraries) library(l.name, l.text, l.uses);
    // run() has to come before the messages are compared, as it produces them. Installing the
    // libraries comes earlier still, because calls look them up while the script runs.
    EXPECT_EQ(run(row.script, row.uses), row.tree);
    EXPECT_EQ(messages->lines, row.messages);
  }
}

TEST_F(FileContextTest, OneOfTwoLibrariesAnswersEveryCallOfASharedName)
{
  library("one", "function f() = 1;");
  library("two", "function f() = 2;");
  run("report(f(), f(), f());", {"one", "two"});
  ASSERT_EQ(messages->lines.size(), 1u);
  // The used libraries are kept in an unordered set, so which of the two is asked first is not
  // fixed. Either answer is accepted, but a mixture such as 1, 2, 1 is not.
  EXPECT_TRUE(messages->lines[0] == "REPORT: 1, 1, 1" || messages->lines[0] == "REPORT: 2, 2, 2") << messages->lines[0];
}

TEST_F(FileContextTest, CallInLibraryRunsTheFunctionInAFreshContextOfTheLibrary)
{
  // The result tells the contexts apart: f(3) is [3 * 2, 9], with k taken from the library and $fn
  // from the caller. Were the file's k = 50 used, the first element would be 150.
  const FileModule *lib = library("lib", "k = 2; function f(x) = [x * k, $fn];");
  std::unique_ptr<FileModule> file = parseScript("k = 50;");
  FileContext context(file.get(), root.get());
  context.setup_module(file.get());
  // Parsed for its argument list alone; the assignment to y is never evaluated.
  std::unique_ptr<FileModule> calls = parseScript("y = f(3);");
  const Expression *call = calls->scope.assignments[0].expr.get();
  Context caller(&context);
  caller.define_variable("$fn", ScriptValue(9));
  // Ties the call's arguments to the context they are evaluated in, here the caller with its own
  // $fn.
  EvalContext evalctx(&caller, &call->callArguments);
  const size_t depth = root->contextStack->size();
  EXPECT_EQ(valueText(context.call_in_library("f", &evalctx, lib)), "[6, 9]");
  // The contexts opened for the call must be closed again, or later lookups of special variables
  // would go through contexts that no longer exist.
  EXPECT_EQ(root->contextStack->size(), depth);
  // A name the library does not define has no value.
  EXPECT_TRUE(context.call_in_library("nothing", &evalctx, lib).isUndefined());
  EXPECT_TRUE(messages->lines.empty());
}

} // namespace
