// Instantiation of scopes, calls, user modules and files into node trees, made through a
// node factory of the tests' own.
#include "ModuleInstantiation.h"

#include "EvaluationTestSupport.h"
#include "Module.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

using namespace evaltest;

namespace {

using Lines = std::vector<std::string>;

// Scripts are instantiated into node trees, which are compared as text: a module's name followed
// by its children in parentheses. Calls that give no node, such as report(), are seen through
// their messages, which also reveal the context an expression was evaluated in. Most tests run a
// whole file; a few call a scope or an if directly and then own the nodes they get back. The
// module call stack is global, so several tests also check that it is empty at the end.
class Instantiation : public ScriptTest
{
};

// Native frames are two to three times larger under the sanitizers, so the stack guard
// refuses a thousand nested module calls before their own limit is reached.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool underSanitizers = true;
#else
// A constant and not a condition around the tests, so the skipped bodies are still compiled.
constexpr bool underSanitizers = false;
#endif

TEST_F(Instantiation, FileNodeHoldsTheNodesOfItsTopLevelCallsInOrder)
{
  EXPECT_EQ(instantiate(""), "file");
  EXPECT_EQ(instantiate("leaf(); group() { leaf(); leaf(); } group() leaf();"),
            "file(leaf,group(leaf,leaf),group(leaf))");
  EXPECT_EQ(instantiate("group();"), "file(group)");
  EXPECT_TRUE(messages->lines.empty());
}

TEST_F(Instantiation, UnknownModulesAndEmptyResultsAreLeftOut)
{
  // An unknown module does not stop the file: the calls after it still run, and the nodes that
  // were made close up without a gap.
  EXPECT_EQ(instantiate("leaf(); nosuch(); report(1); group();"), "file(leaf,group)");
  EXPECT_EQ(messages->lines, (Lines{"WARNING: Ignoring unknown module 'nosuch'.", "REPORT: 1"}));
}

TEST_F(Instantiation, NodesAreNumberedParentFirst)
{
  // The counter belongs to the shared factory and has been moved on by earlier trees, so it is
  // reset to get fixed numbers.
  testNodeFactory().nextIndex = 1;
  std::unique_ptr<AbstractNode> top(instantiateTree("module m() { leaf(); leaf(); } m(); group() leaf();"));
  ASSERT_TRUE(top);
  EXPECT_EQ(treeText(top.get()), "file(m(leaf,leaf),group(leaf))");
  EXPECT_EQ(top->index, 1);
  const AbstractNode *m = top->children[0];
  // A node is numbered before its children and a whole subtree before the next sibling: m is 2,
  // its leaves are 3 and 4, and group follows with 5.
  EXPECT_EQ(m->index, 2);
  EXPECT_EQ(m->children[0]->index, 3);
  EXPECT_EQ(m->children[1]->index, 4);
  EXPECT_EQ(top->children[1]->index, 5);
  EXPECT_EQ(top->children[1]->children[0]->index, 6);
}

TEST_F(Instantiation, TopLevelAssignmentsComeFirstAndCallsSeeThem)
{
  // The report stands first in the text yet prints 1, 2, because the assignments of a scope are
  // evaluated before its calls.
  EXPECT_EQ(instantiate("report(a, b); a = 1; b = a + 1;"), "file");
  EXPECT_EQ(messages->lines, Lines{"REPORT: 1, 2"});
}

TEST_F(Instantiation, ChildrenOfABuiltinSeeTheCallersNamesButNotTheArguments)
{
  // The argument a = 7 belongs to the call and is not a variable for the children, which read the
  // 3 from outside.
  EXPECT_EQ(instantiate("a = 3; group(a = 7) { report(a); }"), "file(group)");
  EXPECT_EQ(messages->lines, Lines{"REPORT: 3"});
}

TEST_F(Instantiation, UserModuleBindsItsParametersAndBody)
{
  // Arguments are matched by position or by name, and names may come in any order: m(b = 5, a = 4)
  // gives c = 4 + 5 = 9. The omitted b in m(1) falls back to 10.
  instantiate("module m(a, b = 10) { c = a + b; report(a, b, c); }\n"
              "m(1);\n"
              "m(2, 3);\n"
              "m(b = 5, a = 4);\n");
  EXPECT_EQ(messages->lines, (Lines{"REPORT: 1, 10, 11", "REPORT: 2, 3, 5", "REPORT: 4, 5, 9"}));
}

TEST_F(Instantiation, ModuleArgumentsAreEvaluatedInTheCallersContext)
{
  // w exists only inside n, so the 8 can arrive only if the argument is evaluated there before m
  // is entered.
  instantiate("module m(v) { report(v); }\n"
              "module n() { w = 8; m(w); }\n"
              "n();\n");
  EXPECT_EQ(messages->lines, Lines{"REPORT: 8"});
}

TEST_F(Instantiation, ModuleBodyDoesNotSeeTheCallersVariables)
{
  // Variables are looked up where a module is defined, not where it is called from, so w inside n
  // is out of reach for m.
  instantiate("module m() { report(w); }\n"
              "module n() { w = 8; m(); }\n"
              "n();\n");
  EXPECT_EQ(messages->lines, (Lines{"WARNING: Ignoring unknown variable 'w'.", "REPORT: undef"}));
}

TEST_F(Instantiation, ChildrenCount)
{
  const struct
  {
    const char *call;
    const char *count;
  } cases[] = {
      {"m() { leaf(); group(); }", "2"},
      {"m() leaf();", "1"},
      {"m();", "0"},
      {"m() { }", "0"},
      {"m() { nosuch(); nosuch(); nosuch(); }", "3"},
  };
  // $children counts the calls written in the braces and not the nodes they make, hence 3 for
  // three unknown modules.
  for (const auto &c : cases) {
    messages->clear();
    instantiate(std::string("module m() { report($children); }\n") + c.call);
    ASSERT_FALSE(messages->lines.empty()) << c.call;
    EXPECT_EQ(messages->lines[0], std::string("REPORT: ") + c.count) << c.call;
  }
}

TEST_F(Instantiation, ChildrenCountIsLexicalAndParentModulesDynamic)
{
  instantiate("function kids() = $children;\n"
              "module inner() { report($children, $parent_modules); }\n"
              "module outer() { report($children, $parent_modules); inner(); }\n"
              "module probe() { report(kids()); }\n"
              "outer() { leaf(); leaf(); }\n"
              "probe() leaf();\n");
  // outer has two children and is the single module in progress, giving 2, 1. inner is called
  // without children while outer still runs, giving 0, 2. kids() is defined at the top level,
  // where $children does not exist, so it warns even though probe was given a child.
  EXPECT_EQ(messages->lines, (Lines{"REPORT: 2, 1", "REPORT: 0, 2", "WARNING: Ignoring unknown variable '$children'.",
                                    "REPORT: undef"}));
  EXPECT_TRUE(Module::callStack.empty());
}

TEST_F(Instantiation, ParametersAndAssignmentsMayReplaceTheCallVariables)
{
  // A parameter or an assignment in the body hides the variable set for the call: m has one child
  // but reports 7. The default k = $parent_modules can read the number of modules in progress,
  // which is 1 for d.
  instantiate("module m($children = 7) { report($children); }\n"
              "module n() { $parent_modules = 9; report($parent_modules, $children); }\n"
              "module d(k = $parent_modules) { j = $children; report(k, j); }\n"
              "m() leaf();\n"
              "n();\n"
              "d() { leaf(); leaf(); }\n");
  EXPECT_EQ(messages->lines, (Lines{"REPORT: 7", "REPORT: 9, 0", "REPORT: 1, 2"}));
}

TEST_F(Instantiation, ParameterDefaultsReadTheChildrenCountOfTheDefiningContextOnly)
{
  // Defaults are evaluated where the module was found, and "$children" is lexical.
  instantiate("module e(k = $children) { report(k); }\n"
              "e() leaf();\n");
  EXPECT_EQ(messages->lines, (Lines{"WARNING: Ignoring unknown variable '$children'.", "REPORT: undef"}));
}

TEST_F(Instantiation, CallStackHoldsTheModulesInProgress)
{
  // The same module reports 2 when reached through a() and 1 when called directly, so the value
  // follows the calls and not the definitions.
  instantiate("module a() { b(); }\nmodule b() { report($parent_modules); }\na();\nb();\n");
  EXPECT_EQ(messages->lines, (Lines{"REPORT: 2", "REPORT: 1"}));
  EXPECT_TRUE(Module::callStack.empty());
}

TEST_F(Instantiation, ModuleRecursionThroughOneCallStopsAtAThousandNestedNodes)
{
  if (underSanitizers) GTEST_SKIP() << "the sanitizers' larger frames reach the stack guard before 1000 nested calls";
  std::unique_ptr<AbstractNode> top(instantiateTree("module m() { m(); }\nm();\n"));
  ASSERT_TRUE(top);
  ASSERT_EQ(top->children.size(), 1u);
  // The top-level call and 1000 nested instantiations of the call in the body.
  EXPECT_EQ(chainDepth(top.get()), 1001u);
  EXPECT_EQ(messages->lines, Lines{"ERROR: Recursion detected calling module 'm'"});
  EXPECT_TRUE(Module::callStack.empty());
  // The count of the top-level call must be back at zero, or a further instantiation of the same
  // file would start closer to the limit.
  EXPECT_EQ(module->scope.children[0]->recursionCount, 0);
}

TEST_F(Instantiation, RefusedModuleRecursionLetsTheOuterLevelsGoOn)
{
  if (underSanitizers) GTEST_SKIP() << "the sanitizers' larger frames reach the stack guard before 1000 nested calls";
  std::unique_ptr<AbstractNode> top(instantiateTree("module m() { m(); leaf(); }\nm();\n"));
  ASSERT_TRUE(top);
  // Every level but the refused one has its leaf after the nested call.
  const AbstractNode *node = top->children[0];
  size_t levels = 0;
  while (node) {
    ++levels;
    const AbstractNode *next = nullptr;
    // Two children mean the nested call followed by the leaf. The innermost level has just the
    // leaf, because its nested call was refused, and there the loop ends as next stays null.
    if (node->children.size() == 2) {
      EXPECT_EQ(node->children[1]->modinst->name, "leaf");
      next = node->children[0];
    }
    else {
      EXPECT_EQ(treeText(node), "m(leaf)");
    }
    node = next;
  }
  // One level from the top-level call and 1000 from the call in the body. The refused attempt adds
  // no node.
  EXPECT_EQ(levels, 1001u);
  EXPECT_EQ(messages->lines, Lines{"ERROR: Recursion detected calling module 'm'"});
}

TEST_F(Instantiation, ScopeWithoutContextInstantiatesInAFreshContext)
{
  std::unique_ptr<FileModule> file = parseScript("a = 1; report(a); nosuch(); leaf();");
  const size_t stackBefore = root->contextStack->size();
  // Instantiating the scope directly skips the set-up of a file, so a = 1 is never evaluated and a
  // is unknown. The fresh context has to leave the stack again, as the next check shows.
  std::vector<AbstractNode *> nodes = file->scope.instantiateAll(root.get());
  EXPECT_EQ(root->contextStack->size(), stackBefore);
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0]->modinst->name, "leaf");
  // The nodes come back as plain pointers with no parent to own them, so the caller deletes them.
  for (AbstractNode *node : nodes) delete node;
  EXPECT_EQ(messages->lines, (Lines{"WARNING: Ignoring unknown variable 'a'.", "REPORT: undef",
                                    "WARNING: Ignoring unknown module 'nosuch'."}));
}

TEST_F(Instantiation, ScopeWithAContextInstantiatesInIt)
{
  std::unique_ptr<FileModule> file = parseScript("report(a);");
  Context given(root.get());
  given.define_variable("a", ScriptValue(4));
  // With a context given, no parent is needed and null is passed. The 4 can come from that context
  // alone.
  std::vector<AbstractNode *> nodes = file->scope.instantiateAll(nullptr, &given);
  EXPECT_TRUE(nodes.empty());
  EXPECT_EQ(messages->lines, Lines{"REPORT: 4"});
}

TEST_F(Instantiation, BodyAndElseBranchOfAnIf)
{
  std::unique_ptr<FileModule> file = parseScript("if (c) { leaf(); report(v); } else { group(); report(v); }");
  const auto *ifElse = dynamic_cast<const IfElseModuleInstantiation *>(file->scope.children[0]);
  ASSERT_NE(ifElse, nullptr);
  Context caller(root.get());
  caller.define_variable("v", ScriptValue("seen"));
  // The condition is not evaluated here: c is defined nowhere and no warning about it is expected.
  // Choosing a branch is left to whoever calls these two methods, so both can be instantiated one
  // after the other in the same context.
  std::vector<AbstractNode *> then = ifElse->instantiateBody(&caller);
  std::vector<AbstractNode *> otherwise = ifElse->instantiateOtherwise(&caller);
  ASSERT_EQ(then.size(), 1u);
  ASSERT_EQ(otherwise.size(), 1u);
  EXPECT_EQ(then[0]->modinst->name, "leaf");
  EXPECT_EQ(otherwise[0]->modinst->name, "group");
  delete then[0];
  delete otherwise[0];
  EXPECT_EQ(messages->lines, (Lines{"REPORT: \"seen\"", "REPORT: \"seen\""}));

  std::unique_ptr<FileModule> plain = parseScript("if (c) leaf();");
  const auto *noElse = dynamic_cast<const IfElseModuleInstantiation *>(plain->scope.children[0]);
  ASSERT_NE(noElse, nullptr);
  // An if without an else gives an empty list, so callers need no separate check for the branch.
  EXPECT_TRUE(noElse->instantiateOtherwise(&caller).empty());
}

TEST_F(Instantiation, IfWithoutAnIfModuleIsAnUnknownModule)
{
  // An if is looked up by name like other modules. None is registered in this test, so it is
  // reported and its body is not instantiated.
  EXPECT_EQ(instantiate("if (true) leaf();"), "file");
  EXPECT_EQ(messages->lines, Lines{"WARNING: Ignoring unknown module 'if'."});
}

TEST_F(Instantiation, ResolvePathIsRelativeToTheCallsFile)
{
  const std::string cwd = boost::filesystem::current_path().string();
  ModuleInstantiation inst("import");
  inst.path = "/lib/parts";
  EXPECT_EQ(inst.resolvePath(""), "");
  EXPECT_EQ(inst.resolvePath("/abs/a.stl"), "/abs/a.stl");
  EXPECT_EQ(inst.resolvePath("a.stl"), "/lib/parts/a.stl");
  // Folder and name are joined as text: dots are not resolved and the file need not exist.
  EXPECT_EQ(inst.resolvePath("../b/./a.stl"), "/lib/parts/../b/./a.stl");
  inst.path = "";
  EXPECT_EQ(inst.resolvePath("a.stl"), cwd + "/a.stl");
}

TEST_F(Instantiation, FileContextTakesTheFilesFolderAsDocumentPath)
{
  root->documentPath = "/scripts";
  std::unique_ptr<FileModule> inFolder = parseScript("x = 1;", "/lib/folder");
  EXPECT_EQ(inFolder->path, "/lib/folder");
  FileContext withPath(inFolder.get(), root.get());
  EXPECT_EQ(withPath.documentPath, "/lib/folder");
  EXPECT_EQ(withPath.evalContext, nullptr);
  // A module that was not parsed has no folder of its own, so its context takes over the document
  // path of the parent context.
  FileModule unnamed;
  FileContext withoutPath(&unnamed, root.get());
  EXPECT_EQ(withoutPath.documentPath, "/scripts");
}

} // namespace
