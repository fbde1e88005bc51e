// Recursion deeper than the native stack holds: through many call sites the per-node
// limits allow more nesting than fits, and the stack guard refuses the excess with the
// usual recursion message instead of letting the process crash.
#include "StackGuard.h"

#include "EvaluationTestSupport.h"
#include "Module.h"

#include <gtest/gtest.h>
#include <regex>

using namespace evaltest;

namespace {

using Lines = std::vector<std::string>;

// Functions f0 ... f<n-1>, each calling the next with its argument plus one, the last
// calling f0: n call sites, each allowed 1000 nested evaluations.
std::string functionRing(int n)
{
  std::string text;
  for (int i = 0; i < n; ++i) {
    text += "function f" + std::to_string(i) + "(n) = f" + std::to_string((i + 1) % n) + "(n + 1);\n";
  }
  return text;
}

std::string moduleRing(int n)
{
  std::string text;
  for (int i = 0; i < n; ++i)
    text += "module m" + std::to_string(i) + "() { m" + std::to_string((i + 1) % n) + "(); }\n";
  return text;
}

class StackGuardTest : public ScriptTest
{
};

TEST(StackGuard, KnowsTheStackAndKeepsPartOfIt)
{
  EXPECT_GT(StackGuard::stackSize(), 0u);
  EXPECT_GT(StackGuard::reserve(), 0u);
  EXPECT_LT(StackGuard::reserve(), StackGuard::stackSize());
  // A test body runs far from the end of the stack.
  EXPECT_FALSE(StackGuard::exhausted());
}

TEST_F(StackGuardTest, TwoCallSiteRecursionIsRefusedBeforeTheStackRunsOut)
{
  // Without an end condition two call sites together allow 2000 nested calls, twenty
  // allow 20000: at more than a kilobyte of native stack per call, far beyond 8 MiB.
  // Whichever limit comes first, one call is refused and the rest unwinds with undef.
  for (int sites : {2, 20}) {
    messages->clear();
    EXPECT_TRUE(valueOf(functionRing(sites) + "x = f0(0);").isUndefined()) << sites;
    ASSERT_EQ(messages->lines.size(), 1u) << sites;
    EXPECT_TRUE(
        std::regex_match(messages->lines[0], std::regex("ERROR: Recursion detected calling function 'f[0-9]+'")))
        << messages->lines[0];
  }
}

TEST_F(StackGuardTest, RingOfFunctionsWithAnEndConditionRunsToItsEndWhenItFits)
{
  // 2 sites of 500 nested calls each: well within both limits.
  EXPECT_EQ(textOf("function f0(n) = n >= 1000 ? n : f1(n + 1);\n"
                   "function f1(n) = n >= 1000 ? n : f0(n + 1);\n"
                   "x = f0(0);"),
            "1000");
  EXPECT_TRUE(messages->lines.empty());
}

TEST_F(StackGuardTest, DeepExpressionsInsideARecursionAreRefusedToo)
{
  // Each level nests 400 operators around the recursive call: 1000 levels of that would
  // need 400000 nested evaluations, far more than the per-node limit foresees.
  std::string body = "f(n + 1)";
  for (int i = 0; i < 400; ++i) body = "(1 + " + body + ")";
  EXPECT_TRUE(valueOf("function f(n) = " + body + ";\nx = f(0);").isUndefined());
  EXPECT_EQ(messages->lines, Lines{"ERROR: Recursion detected calling function 'f'"});
}

TEST_F(StackGuardTest, ModuleRecursionThroughManyCallSitesIsRefused)
{
  for (int sites : {2, 20}) {
    messages->clear();
    std::unique_ptr<AbstractNode> top(instantiateTree(moduleRing(sites) + "m0();"));
    ASSERT_TRUE(top) << sites;
    ASSERT_EQ(messages->lines.size(), 1u) << sites;
    EXPECT_TRUE(std::regex_match(messages->lines[0], std::regex("ERROR: Recursion detected calling module 'm[0-9]+'")))
        << messages->lines[0];
    // The tree keeps every level that was instantiated.
    EXPECT_GT(chainDepth(top.get()), 100u);
    EXPECT_TRUE(Module::callStack.empty());
  }
}

} // namespace
