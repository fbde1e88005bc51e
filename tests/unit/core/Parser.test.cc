// Parse trees: operator precedence and grouping, vectors, calls, comprehensions, and
// what the statements put into which scope.
#include "Parser.h"

#include "Expression.h"
#include "Function.h"
#include "ModuleInstantiation.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

using namespace scripttest;

namespace {
// The script text of the expression assigned to x.
std::string textOf(const std::string &expression) { return dumpOf("x = " + expression + ";"); }

// A source expression and the text its tree is printed as. Binary and conditional nodes print
// their own parentheses, so the text shows how the parser grouped them.
struct TextCase
{
  const char *expression;
  const char *text;
};

TEST(Parser, PrecedenceAndGrouping)
{
  // Some groupings are unlike C. Equality binds tighter than the relational operators, so a<b==c
  // is a < (b == c). A leading minus or ! takes in a whole product, -a*b being -(a * b), but stops
  // before a sum. A unary plus leaves no node. The body of a let reaches as far right as it can,
  // over || and ?: too.
  const TextCase cases[] = {
      {"a<b==c", "(a < (b == c))"},
      {"a==b<c", "((a == b) < c)"},
      {"a!=b>=c", "((a != b) >= c)"},
      {"a>=b!=c", "(a >= (b != c))"},
      {"-a*b", "-(a * b)"},
      {"!a*b", "!(a * b)"},
      {"-a/b%c", "-((a / b) % c)"},
      {"-a+b", "(-a + b)"},
      {"a*-b", "(a * -b)"},
      {"a - -b", "(a - -b)"},
      {"-a[0]", "-a[0]"},
      {"-a.x", "-a.x"},
      {"!a.x[1]", "!a.x[1]"},
      {"+a", "a"},
      {"+-+a", "-a"},
      {"+(a+b)", "(a + b)"},
      {"a+b*c", "(a + (b * c))"},
      {"a-b-c", "((a - b) - c)"},
      {"a/b*c", "((a / b) * c)"},
      {"(a+b)*c", "((a + b) * c)"},
      {"((a))", "a"},
      {"a||b&&c", "(a || (b && c))"},
      {"a&&b||c", "((a && b) || c)"},
      {"a<b&&c>d", "((a < b) && (c > d))"},
      {"a<b<c", "((a < b) < c)"},
      {"a?b:c?d:e", "(a ? b : (c ? d : e))"},
      {"a?b?c:d:e", "(a ? (b ? c : d) : e)"},
      {"a||b?c:d+e", "((a || b) ? c : (d + e))"},
      {"let(a=1) a+1", "let(a = 1) (a + 1)"},
      {"let(a=1) a?b:c", "let(a = 1) (a ? b : c)"},
      {"c ? let(a=1) a : b", "(c ? let(a = 1) a : b)"},
      {"1 + let(a=1) a*2", "(1 + let(a = 1) (a * 2))"},
      {"let(a=1) let(b=a) a||b", "let(a = 1) let(b = a) (a || b)"},
      {"f(1, b=2)[0].x", "f(1, b = 2)[0].x"},
      {"a[1][2].y", "a[1][2].y"},
      {"[a][0]", "[a][0]"},
  };
  // The full dump is compared, final newline included. The expression is printed on failure
  // because the cases share one line.
  for (const TextCase &c : cases) EXPECT_EQ(textOf(c.expression), std::string("x = ") + c.text + ";\n") << c.expression;
}

TEST(Parser, VectorsRangesCallsAndConstants)
{
  // Surplus commas add no elements: [1,,2] has two, and f(,1) has one argument. Numbers show that
  // the text form is not exact, since 1e-20 prints as 0 while 1e20 is written out in full, so a
  // dump cannot always be read back to the same value.
  const TextCase cases[] = {
      {"[1,,2]", "[1, 2]"},
      {"[1,2,,]", "[1, 2]"},
      {"[1,]", "[1]"},
      {"[,]", "[]"},
      {"[,,]", "[]"},
      {"[ ]", "[]"},
      {"[[],[[]]]", "[[], [[]]]"},
      {"[0:10]", "[0 : 10]"},
      {"[0:2:10]", "[0 : 2 : 10]"},
      {"[a+1:b?c:d]", "[(a + 1) : (b ? c : d)]"},
      {"[a?b:c]", "[(a ? b : c)]"},
      {"f()", "f()"},
      {"f(,1)", "f(1)"},
      {"f(,,a=1,,2)", "f(a = 1, 2)"},
      {"f(a==b, c=d<e)", "f((a == b), c = (d < e))"},
      {"true", "true"},
      {"false", "false"},
      {"undef", "undef"},
      {"1e-20", "0"},
      {"1e20", "100000000000000000000"},
      {"1e999", "inf"},
      {"0.5", "0.5"},
      {"\"a\\tb\\\"\"", "\"a\\tb\\\"\""},
      {"$fn", "$fn"},
  };
  for (const TextCase &c : cases) EXPECT_EQ(textOf(c.expression), std::string("x = ") + c.text + ";\n") << c.expression;
}

TEST(Parser, ListComprehensions)
{
  // A for with several variables becomes nested loops with one variable each, the first outermost.
  // A let keeps its assignments together in one node, and a for without variables disappears. The
  // doubled parentheses in if((i > j)) are those of the if and those of the comparison.
  const TextCase cases[] = {
      {"[for (i=[0:2], j=[0:1]) i*j]", "[for(i = [0 : 2]) for(j = [0 : 1]) (i * j)]"},
      {"[for (i=[0:3]) if (i>j) i]", "[for(i = [0 : 3]) if((i > j)) i]"},
      {"[if (c) for (j=[0:1]) j]", "[if(c) for(j = [0 : 1]) j]"},
      {"[let (a=1) for (i=[0:a]) i]", "[let(a = 1) for(i = [0 : a]) i]"},
      {"[let (a=1, b=2) let (c=3) if (a) [a, b]]", "[let(a = 1, b = 2) let(c = 3) if(a) [a, b]]"},
      {"[for () 5]", "[5]"},
      {"[for (i=v) let(a=i) a]", "[for(i = v) let(a = i) a]"},
  };
  for (const TextCase &c : cases) EXPECT_EQ(textOf(c.expression), std::string("x = ") + c.text + ";\n") << c.expression;
}

const Expression &assigned(const FileModule &module, size_t index = 0)
{
  // The reference points into the module, which the caller must keep alive. An index past the last
  // assignment throws instead of reading beyond the list.
  return *module.scope.assignments.at(index).expr;
}

TEST(Parser, ExpressionShapes)
{
  {
    auto m = parseText("x = -2*3; y = 1 < 2 == 1; z = +a;");
    ASSERT_TRUE(m);
    // The root is the negation and the product is its child, so -2*3 is built as -(2 * 3) and is
    // not folded into a constant.
    EXPECT_EQ(assigned(*m, 0).type, "I");
    EXPECT_EQ(assigned(*m, 0).children.at(0)->type, "*");
    EXPECT_EQ(assigned(*m, 1).type, "<");
    EXPECT_EQ(assigned(*m, 1).children.at(1)->type, "==");
    // The plus is gone from the tree: the root is the variable lookup itself.
    EXPECT_EQ(assigned(*m, 2).type, "L");
    EXPECT_EQ(assigned(*m, 2).varName, "a");
  }
  {
    // Both texts begin with [let (a=1), and what follows decides. Before a plain value it is an
    // ordinary let inside a one-element vector; before a for the whole bracket becomes a
    // comprehension.
    auto m = parseText("x = [let (a=1) a]; y = [let (a=1) for (i=[0:a]) i];");
    ASSERT_TRUE(m);
    const Expression &vector = assigned(*m, 0);
    EXPECT_EQ(vector.type, "V");
    ASSERT_EQ(vector.children.size(), 1u);
    EXPECT_EQ(vector.children[0]->type, "l");
    const Expression &comprehension = assigned(*m, 1);
    EXPECT_EQ(comprehension.type, "i");
    const Expression *let = comprehension.children.at(0);
    // Inside a comprehension let, for and if share one node type and are told apart by
    // callFuncName, so code that walks the tree has to check the name.
    EXPECT_EQ(let->type, "c");
    EXPECT_EQ(let->callFuncName, "let");
    const Expression *loop = let->children.at(0);
    EXPECT_EQ(loop->callFuncName, "for");
    // The loop variable and its values are an argument; the child is the body.
    ASSERT_EQ(loop->callArguments.size(), 1u);
    EXPECT_EQ(loop->callArguments[0].name, "i");
    EXPECT_EQ(loop->children.at(0)->type, "L");
  }
  {
    auto m = parseText("x = [for (i=[0:2], j=[0:1]) if (i) i*j]; y = [0:2:10]; z = f(1, b=2); w = [1,,2]; v = [,];");
    ASSERT_TRUE(m);
    const Expression *outer = assigned(*m, 0).children.at(0);
    // The loop over j is the child of the loop over i, although the source writes a single for.
    EXPECT_EQ(outer->callArguments.at(0).name, "i");
    const Expression *inner = outer->children.at(0);
    EXPECT_EQ(inner->callFuncName, "for");
    EXPECT_EQ(inner->callArguments.at(0).name, "j");
    const Expression *condition = inner->children.at(0);
    EXPECT_EQ(condition->callFuncName, "if");
    // The condition i comes first and the element i*j second. Both are children, unlike the loop's
    // variable, which is an argument.
    ASSERT_EQ(condition->children.size(), 2u);
    EXPECT_EQ(condition->children[1]->type, "*");

    const Expression &range = assigned(*m, 1);
    EXPECT_EQ(range.type, "R");
    ASSERT_EQ(range.children.size(), 3u);
    // The parts stand in source order, so in a range of three the middle number is child 1 and the
    // last number is child 2. A range of two parts has other positions.
    EXPECT_EQ(range.children[1]->constValue, ScriptValue(2));
    EXPECT_EQ(range.children[2]->constValue, ScriptValue(10));

    const Expression &call = assigned(*m, 2);
    EXPECT_EQ(call.type, "F");
    EXPECT_EQ(call.callFuncName, "f");
    ASSERT_EQ(call.callArguments.size(), 2u);
    EXPECT_EQ(call.callArguments[0].name, "");
    EXPECT_EQ(call.callArguments[1].name, "b");
    // The arguments of a call are kept in callArguments alone, so a walk over children does not
    // meet them.
    EXPECT_TRUE(call.children.empty());

    EXPECT_EQ(assigned(*m, 3).type, "V");
    EXPECT_EQ(assigned(*m, 3).children.size(), 2u);
    // A vector without elements is not a "V" node with no children but a constant holding an empty
    // list.
    EXPECT_EQ(assigned(*m, 4).type, "C");
    EXPECT_EQ(assigned(*m, 4).constValue, ScriptValue(ScriptValue::List()));
  }
}

TEST(Parser, EmptyTextGivesAnEmptyScope)
{
  for (const char *text : {"", " \n// nothing\n", ";;{}{;}"}) {
    auto m = parseText(text, "folder");
    // Text without statements is a success with an empty scope. A null module is kept for syntax
    // errors, as the tests of those errors rely on.
    ASSERT_TRUE(m) << text;
    EXPECT_TRUE(m->scope.assignments.empty());
    EXPECT_TRUE(m->scope.children.empty());
    EXPECT_TRUE(m->scope.functions.empty());
    EXPECT_TRUE(m->scope.modules.empty());
    EXPECT_EQ(m->path, "folder");
  }
}

TEST(Parser, ASecondAssignmentReplacesTheFirstInPlace)
{
  // The new value goes into the old slot, so the order stays a, b and not b, a. The bare braces
  // open no scope of their own: b=4 replaces the b=2 outside them.
  auto m = parseText("a=1; b=2; a=3; { b=4; }");
  ASSERT_TRUE(m);
  ASSERT_EQ(m->scope.assignments.size(), 2u);
  EXPECT_EQ(m->scope.assignments[0].name, "a");
  EXPECT_EQ(m->scope.assignments[0].expr->toString(), "3");
  EXPECT_EQ(m->scope.assignments[1].name, "b");
  EXPECT_EQ(m->scope.assignments[1].expr->toString(), "4");
}

TEST(Parser, ModifiersAndDisabledCalls)
{
  // Calls marked * are dropped while parsing and leave no child, also when another modifier stands
  // in front as in !*a(). That leaves sphere, b, c, d and e of the eight calls.
  auto m = parseText("*cube(); sphere(); !*a(); !b(); #c(); %d(); !#%e() *f();");
  ASSERT_TRUE(m);
  const auto &children = m->scope.children;
  ASSERT_EQ(children.size(), 5u);
  EXPECT_EQ(children[0]->name, "sphere");
  EXPECT_FALSE(children[0]->tagRoot || children[0]->tagHighlight || children[0]->tagBackground);
  EXPECT_TRUE(children[1]->tagRoot);
  EXPECT_FALSE(children[1]->tagHighlight);
  EXPECT_TRUE(children[2]->tagHighlight);
  EXPECT_TRUE(children[3]->tagBackground);
  EXPECT_FALSE(children[3]->tagRoot);
  EXPECT_TRUE(children[4]->tagRoot && children[4]->tagHighlight && children[4]->tagBackground);
  // e is kept with its three modifiers, but its only child *f() is dropped.
  EXPECT_TRUE(children[4]->scope.children.empty());
}

TEST(Parser, ChildrenNestInTheCallsScope)
{
  auto m =
      parseText("translate([1,0,0]) rotate(45) cube(); u() { a(); { b(); } ; } for (i=[0:2]) cube();", "/some/folder");
  ASSERT_TRUE(m);
  ASSERT_EQ(m->scope.children.size(), 3u);
  const ModuleInstantiation *translate = m->scope.children[0];
  EXPECT_EQ(translate->name, "translate");
  EXPECT_EQ(translate->path, "/some/folder");
  ASSERT_EQ(translate->scope.children.size(), 1u);
  const ModuleInstantiation *rotate = translate->scope.children[0];
  EXPECT_EQ(rotate->name, "rotate");
  ASSERT_EQ(rotate->scope.children.size(), 1u);
  EXPECT_EQ(rotate->scope.children[0]->name, "cube");
  // a and b are siblings. The inner braces add no level and the lone semicolon adds no child.
  EXPECT_EQ(m->scope.children[1]->scope.children.size(), 2u);
  // As a statement, for is an ordinary call by that name with its variable as an argument.
  EXPECT_EQ(m->scope.children[2]->name, "for");
  EXPECT_EQ(m->scope.children[2]->arguments.at(0).name, "i");
}

TEST(Parser, ElseBelongsToTheNearestIf)
{
  auto m = parseText("if (a) if (b) x(); else y();");
  ASSERT_TRUE(m);
  ASSERT_EQ(m->scope.children.size(), 1u);
  // The scope stores plain instantiations. The else branch exists only in the derived type, so the
  // cast must succeed before elseScope can be read.
  const auto *outer = dynamic_cast<const IfElseModuleInstantiation *>(m->scope.children[0]);
  ASSERT_TRUE(outer);
  EXPECT_EQ(outer->name, "if");
  ASSERT_EQ(outer->arguments.size(), 1u);
  EXPECT_EQ(outer->arguments[0].name, "");
  EXPECT_EQ(outer->arguments[0].expr->toString(), "a");
  // The else has gone to the inner if, which leaves the outer one with an empty else scope.
  EXPECT_TRUE(outer->elseScope.children.empty());
  ASSERT_EQ(outer->scope.children.size(), 1u);
  const auto *inner = dynamic_cast<const IfElseModuleInstantiation *>(outer->scope.children[0]);
  ASSERT_TRUE(inner);
  ASSERT_EQ(inner->scope.children.size(), 1u);
  EXPECT_EQ(inner->scope.children[0]->name, "x");
  ASSERT_EQ(inner->elseScope.children.size(), 1u);
  EXPECT_EQ(inner->elseScope.children[0]->name, "y");
}

TEST(Parser, DefinitionsGoToTheEnclosingScope)
{
  auto m = parseText("module m(,a,,b=1,) { c = 2; module inner() x(); function g() = 1; y(); }\n"
                     "function f(p, q=[1,2],) = p+q;\nmodule m2() cube();");
  ASSERT_TRUE(m);
  ASSERT_EQ(m->scope.modules.size(), 2u);
  const auto *module = dynamic_cast<const Module *>(m->scope.modules.at("m"));
  ASSERT_TRUE(module);
  // The extra commas in (,a,,b=1,) count for nothing, which leaves two parameters.
  ASSERT_EQ(module->arguments.size(), 2u);
  EXPECT_EQ(module->arguments[0].name, "a");
  // A parameter without a default has a null expr, so code that goes through parameters must test
  // it before use.
  EXPECT_FALSE(module->arguments[0].expr);
  EXPECT_EQ(module->arguments[1].name, "b");
  EXPECT_EQ(module->arguments[1].expr->toString(), "1");
  EXPECT_EQ(module->scope.assignments.size(), 1u);
  EXPECT_EQ(module->scope.modules.count("inner"), 1u);
  EXPECT_EQ(module->scope.functions.count("g"), 1u);
  EXPECT_EQ(module->scope.children.size(), 1u);
  // g is defined inside m and is found in that module's scope, so the file's scope holds f alone.
  ASSERT_EQ(m->scope.functions.size(), 1u);
  const auto *function = dynamic_cast<const Function *>(m->scope.functions.at("f"));
  ASSERT_TRUE(function);
  EXPECT_EQ(function->arguments.size(), 2u);
  EXPECT_EQ(function->expr->toString(), "(p + q)");
  // cube, x and y are called inside module bodies. Definitions by themselves instantiate nothing
  // at the top level.
  EXPECT_TRUE(m->scope.children.empty());
}

TEST(Parser, ALaterDefinitionOfTheSameNameReplacesTheEarlier)
{
  auto m = parseText("module m() cube(); module m() sphere(); function f() = 1; function f() = 2;");
  ASSERT_TRUE(m);
  ASSERT_EQ(m->scope.modules.size(), 1u);
  const auto *module = dynamic_cast<const Module *>(m->scope.modules.at("m"));
  // The later body replaces the earlier one whole. A merge of the two would leave cube as a second
  // child.
  ASSERT_EQ(module->scope.children.size(), 1u);
  EXPECT_EQ(module->scope.children[0]->name, "sphere");
  ASSERT_EQ(m->scope.functions.size(), 1u);
  EXPECT_EQ(dynamic_cast<const Function *>(m->scope.functions.at("f"))->expr->toString(), "2");
}

TEST(Parser, InstantiationsKeepTheAbsoluteFolderAndTheFileItsFolderAsGiven)
{
  // Taken at run time because the relative folder is resolved against the current directory. The
  // generic form uses forward slashes, as the comparison below does. The folder itself need not
  // exist.
  const std::string cwd = boost::filesystem::current_path().generic_string();
  auto m = parseText("a();", "rel/dir");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->path, "rel/dir");
  EXPECT_EQ(m->scope.children.at(0)->path, cwd + "/rel/dir");
}

TEST(Parser, UseAndIncludeStatements)
{
  ScratchFolder scratch;
  // The library has to exist to be recorded by its full path.
  const std::string lib = scratch.write("lib.brvl", "");
  scratch.write("parts.brvl", "p();\n");
  CollectedMessages messages;
  auto m = parseText("use <lib.brvl>\nuse <lib.brvl> a(); use <missing.brvl>\nb() { include <parts.brvl> }",
                     scratch.folder());
  ASSERT_TRUE(m);
  // Using a library twice gives one entry. The missing one stays in the set under the name as
  // written, and its warning comes once.
  EXPECT_EQ(m->usedLibraries, (boost::unordered_set<std::string>{lib, "missing.brvl"}));
  EXPECT_EQ(messages.lines, std::vector<std::string>{"WARNING: Can't open library 'missing.brvl'."});
  ASSERT_EQ(m->scope.children.size(), 2u);
  // An include puts its text where it stands, so p() becomes a child of b. A use statement adds no
  // children.
  ASSERT_EQ(m->scope.children[1]->scope.children.size(), 1u);
  EXPECT_EQ(m->scope.children[1]->scope.children[0]->name, "p");
  // Include files are keyed by the name in the script, unlike found libraries, which are kept by
  // full path.
  EXPECT_EQ(m->includes.count("parts.brvl"), 1u);
}

// A left-recursive list of statements keeps the parser stacks small however long the file is.
TEST(Parser, ManyStatements)
{
  std::string text;
  // 60000 statements in one list. The calls add up, while the repeated x = 1 refills one slot.
  for (int i = 0; i < 30000; ++i) text += "cube();\nx = 1;\n";
  auto m = parseText(text);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->scope.children.size(), 30000u);
  EXPECT_EQ(m->scope.assignments.size(), 1u);
}
} // namespace
