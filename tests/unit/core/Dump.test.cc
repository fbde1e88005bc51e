// Script text of scopes, modules, calls, if statements and functions: the ".ast" form.
#include "AbstractFunction.h"
#include "AbstractModule.h"
#include "BuiltinFunction.h"
#include "Expression.h"
#include "Feature.h"
#include "Function.h"
#include "Module.h"
#include "ModuleInstantiation.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

using namespace scripttest;

namespace {
// One row: a script and the exact text, tabs and newlines included, that dumpOf must return for
// it. The dump "<two functions>" is a marker, not expected text, and the loop below handles it
// apart.
struct DumpCase
{
  const char *script;
  const char *dump;
};

TEST(Dump, ScriptsDumpGroupedByKind)
{
  // The first row shows the grouping: written as assignment, call, function, module, it comes out
  // as function, module, assignment, call. Braces around a call's children depend on their number:
  // none gives "u();", one gives "u() a();", two or more open a block. The modifiers % # ! leave
  // no trace in the text, and an else with nothing in it is dropped.
  const DumpCase cases[] = {
      {"a = 1; cube(); function f() = 2; module m() {}", "function f() = 2;\nmodule m() {\n}\na = 1;\ncube();\n"},
      {"translate([1,0,0]) cube(1);", "translate([1, 0, 0]) cube(1);\n"},
      {"u() { a(); b(); }", "u() {\n\ta();\n\tb();\n}\n"},
      {"u() { a(); }", "u() a();\n"},
      {"u() { }", "u();\n"},
      {"u() ;", "u();\n"},
      {"u() { a() { b(); c(); } d(); }", "u() {\n\ta() {\n\t\tb();\n\t\tc();\n\t}\n\td();\n}\n"},
      {"t() u() { a(); b(); }", "t() u() {\n\ta();\n\tb();\n}\n"},
      {"%cube(size=2, 3); #!s();", "cube(size = 2, 3);\ns();\n"},
      {"if (a) x(); else y();", "if(a) x();\nelse y();\n"},
      {"if (a) ;", "if(a);\n"},
      {"if (a) x(); else ;", "if(a) x();\n"},
      {"if (a) { x(); z(); } else { y(); w(); }", "if(a) {\n\tx();\n\tz();\n}\nelse {\n\ty();\n\tw();\n}\n"},
      {"module m() { if (a) x(); y(); }", "module m() {\n\tif(a) x();\n\t\ty();\n}\n"},
      {"module m() { if (a) x(); else y(); }", "module m() {\n\tif(a) x();\n\t\telse y();\n}\n"},
      {"module m() if (a) { x(); z(); } else { y(); w(); }",
       "module m() {\n\tif(a) {\n\t\tx();\n\t\tz();\n\t}\n\t\telse {\n\t\ty();\n\t\tw();\n\t}\n}\n"},
      {"module m(a, b=[1,2]) cube(a);", "module m(a, b = [1, 2]) {\n\tcube(a);\n}\n"},
      {"module outer() { module inner() x(); inner(); }",
       "module outer() {\n\tmodule inner() {\n\t\tx();\n\t}\n\tinner();\n}\n"},
      {"module m() { y(); function f(x) = x; a = f(1); }",
       "module m() {\n\tfunction f(x) = x;\n\ta = f(1);\n\ty();\n}\n"},
      {"function f(a, b=2) = a+b;", "function f(a, b = 2) = (a + b);\n"},
      {"function f() = 1; function g() = 2;", "<two functions>"},
  };
  for (const DumpCase &c : cases) {
    // Must come before the exact comparison, and the continue must stay: the marker would never
    // equal a real dump.
    if (std::string(c.dump) == "<two functions>") {
      // Hash-map order: either order is fine, but both lines appear once each.
      const std::string dump = dumpOf(c.script);
      EXPECT_TRUE(dump == "function f() = 1;\nfunction g() = 2;\n" || dump == "function g() = 2;\nfunction f() = 1;\n")
          << dump;
      continue;
    }
    EXPECT_EQ(dumpOf(c.script), c.dump) << c.script;
  }
}

TEST(Dump, ABodyIndentIsAddedToEveryLine)
{
  // Three nested levels, so that an outer indent can be told from the tabs each body adds: with
  // "\t" passed in, the module line gets one tab, "a = 2;" two and "v();" three.
  const std::unique_ptr<FileModule> file = parseText("module m(p=1) { a = 2; u() { v(); w(); } }");
  // Stops the test on a failed parse, since the lines below dereference the file.
  ASSERT_TRUE(file);
  EXPECT_EQ(file->dump("\t", ""), "\tmodule m(p = 1) {\n\t\ta = 2;\n\t\tu() {\n\t\t\tv();\n\t\t\tw();\n\t\t}\n\t}\n");
  // The printed name is the argument, not the key the module is stored under: the entry "m" dumps
  // as "renamed". Using at() throws if the parse did not define m, where operator[] would insert
  // an empty entry.
  EXPECT_EQ(file->scope.modules.at("m")->dump("\t", "renamed"),
            "\tmodule renamed(p = 1) {\n\t\ta = 2;\n\t\tu() {\n\t\t\tv();\n\t\t\tw();\n\t\t}\n\t}\n");
}

// Only fills the callback slot of a BuiltinFunction; dumping prints the name passed to dump, here
// "sin".
ScriptValue nothing(const Context *, const EvalContext *) { return ScriptValue(); }

TEST(Dump, BuiltinAndAbstractDefinitions)
{
  EXPECT_EQ(BuiltinFunction(nothing).dump("\t", "sin"), "\tbuiltin function sin();\n");
  EXPECT_EQ(AbstractFunction().dump("", "f"), "abstract function f();\n");
  EXPECT_EQ(AbstractModule().dump("\t\t", "group"), "\t\tabstract module group();\n");
  // A parameter without a default prints as its bare name, and a null body leaves nothing between
  // "= " and the semicolon instead of being dereferenced.
  EXPECT_EQ(Function(AssignmentList{Assignment("a")}, nullptr).dump("", "f"), "function f(a) = ;\n");
}

// An assignment in a call's scope counts as an item like a child call.
TEST(Dump, CallScopeItemsIncludeAssignments)
{
  // With the assignment as the sole item the call stays on one line; the child added later makes
  // two items, so the same call then dumps as a block.
  ModuleInstantiation call("m");
  call.scope.assignments.emplace_back("x", std::make_shared<Expression>(ScriptValue(1)));
  EXPECT_EQ(call.dump("\t"), "\tm() x = 1;\n");
  call.scope.addInstantiation(new ModuleInstantiation("c"));
  EXPECT_EQ(call.dump("\t"), "\tm() {\n\t\tx = 1;\n\t\tc();\n\t}\n");
}

// Ignores both contexts, which is why evaluate can be given null pointers below.
ScriptValue answer(const Context *, const EvalContext *) { return ScriptValue(42); }

TEST(Dump, FeatureGuardsAndBuiltinEvaluation)
{
  BuiltinFunction plain(answer);
  BuiltinFunction guarded(answer, &Feature::textFeature);
  AbstractModule guardedModule(&Feature::textFeature);
  EXPECT_FALSE(plain.hasFeatureGuard());
  EXPECT_TRUE(plain.isAvailable());
  EXPECT_TRUE(guarded.hasFeatureGuard());
  EXPECT_TRUE(guardedModule.hasFeatureGuard());
  // The feature is state shared by the whole program, so it is set explicitly before each check
  // and left disabled for the tests that follow. The guarded objects are built once and still
  // follow each change, so availability is read from the feature at the time of the call.
  Feature::textFeature.setEnabled(false);
  EXPECT_FALSE(guarded.isAvailable());
  EXPECT_FALSE(guardedModule.isAvailable());
  Feature::textFeature.setEnabled(true);
  EXPECT_TRUE(guarded.isAvailable());
  EXPECT_TRUE(guardedModule.isAvailable());
  Feature::textFeature.setEnabled(false);
  EXPECT_EQ(plain.evaluate(nullptr, nullptr), ScriptValue(42));
  EXPECT_TRUE(AbstractFunction().evaluate(nullptr, nullptr).isUndefined());
}
} // namespace
