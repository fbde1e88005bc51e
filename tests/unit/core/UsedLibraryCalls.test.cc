// Calls into used libraries compiled by the module cache, as a script's file context
// makes them after the refresh of the script's used libraries.
#include "ModuleCache.h"

#include "CommandLineAssignments.h"
#include "EvaluationTestSupport.h"
#include "ScriptTestSupport.h"

using namespace evaltest;

namespace {
class UsedLibraryCalls : public ScriptTest
{
protected:
  void SetUp() override
  {
    ScriptTest::SetUp();
    ModuleCache::instance()->clear();
  }
  void TearDown() override
  {
    ModuleCache::instance()->clear();
    commandLineAssignments.clear();
    ScriptTest::TearDown();
  }

  // x of a script in the scratch folder, after its used libraries were refreshed.
  std::string xOf(const std::string &script)
  {
    module = parseScript(script, scratch.folder());
    if (!module) return "<no parse>";
    module->refreshUsedLibraries();
    FileContext context(module.get(), root.get());
    context.setup_module(module.get());
    return valueText(context.lookup_variable("x", true));
  }

  ScratchFolder scratch;
};

TEST_F(UsedLibraryCalls, FunctionsOfACompiledLibraryAnswer)
{
  scratch.write("lib.brvl", "y = 1;\nfunction f() = y * 10;\n");
  EXPECT_EQ(xOf("use <lib.brvl>\nx = f();\n"), "10");
  // Nothing used, nothing found.
  EXPECT_EQ(xOf("x = f();\n"), "undef");
}

TEST_F(UsedLibraryCalls, CommandLineAssignmentsOverrideTheLibrarysOwn)
{
  scratch.write("lib.brvl", "y = 1;\nfunction f() = y * 10;\n");
  commandLineAssignments = "y=5;\n";
  EXPECT_EQ(xOf("use <lib.brvl>\nx = f();\n"), "50");
}

TEST_F(UsedLibraryCalls, ALibraryFoundOnlyByTheRefreshIsCalledUnderItsFullPath)
{
  module = parseScript("use <late.brvl>\nx = g();\n", scratch.folder());
  ASSERT_TRUE(module);
  scratch.write("late.brvl", "function g() = 7;\n");
  module->refreshUsedLibraries();
  FileContext context(module.get(), root.get());
  context.setup_module(module.get());
  EXPECT_EQ(valueText(context.lookup_variable("x", true)), "7");
}

TEST_F(UsedLibraryCalls, LibrariesThatUseEachOtherAnswerForThemselves)
{
  scratch.write("a.brvl", "use <b.brvl>\nfunction fa() = 1;\n");
  scratch.write("b.brvl", "use <a.brvl>\nfunction fb() = fa() + 1;\n");
  EXPECT_EQ(xOf("use <b.brvl>\nx = fb();\n"), "2");
}
} // namespace
