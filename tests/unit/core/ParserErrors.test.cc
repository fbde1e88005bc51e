// Syntax errors with the line they are reported on, and expressions nested too deeply
// for the parser's limits, which must end in a clean error and never a crash.
#include "Parser.h"

#include "Expression.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

using namespace scripttest;

namespace {
// The parser errors a text prints; the parse must fail.
std::vector<std::string> parseErrorsOf(const std::string &text, const std::string &folder = "/")
{
  // It has to exist before the parse starts, as it gathers what is printed during its life.
  CollectedMessages collector;
  const std::unique_ptr<FileModule> module = parseText(text, folder);
  EXPECT_FALSE(module) << text;
  std::vector<std::string> errors;
  for (const std::string &message : collector.lines) {
    // Other messages, such as the warning for a missing include file, are left out, so a case can
    // cause both and still be compared by its error.
    if (message.rfind("Parser error", 0) == 0) errors.push_back(message);
  }
  return errors;
}

// The text ends in a newline, which the warnings compared in these tests do not.
std::string syntaxErrorLine(int line) { return "Parser error in line " + std::to_string(line) + ": syntax error\n"; }

TEST(ParserErrors, SyntaxErrorsAreReportedOnTheLineOfTheLookahead)
{
  const struct
  {
    const char *text;
    int line;
  } cases[] = {
      {"x = ;", 1},
      {"\n\nx = ;", 3},
      {"x = 1 +\n\n;", 3},
      {"a = b\nc = d;", 2},
      {"cube() { a = 1; }", 1},
      {"cube() {\n module m() {} }", 2},
      {"module m() {\n use <x.brvl>\n}", 2},
      {"x = [,1];", 1},
      {"f(1,);", 1},
      {"x = f(,);", 1},
      {"x = [for (i=[0:2]) i, i];", 1},
      {"x = [let (a=1) for (i=v) i, 1];", 1},
      {"x = let(a=1);", 1},
      {"x = \"a\nb\";\ny = ;", 3},
      {"x = \"open;\ny = 1;", 2},
      {"/* \n\n */ x = ;", 3},
      {"// c\nx = ;", 2},
      {"\xEF\xBB\xBFx=1;", 1},
      {"x = \xe9;", 1},
      {"x = \xc3\xa9;", 1},
      {"module m() = 1;", 1},
      {"function f() cube();", 1},
      {"function f() = 1", 1},
      {"if (a) x(); else", 1},
      {"if (a) x(); else\n\n", 3},
      {"x = $;", 1},
      {"x = a ? b;", 1},
      {"x = 1 2;", 1},
      {"x = f()();", 1},
      {"x = (a)(1);", 1},
      {"x = [1:2:3:4];", 1},
      {"x = a.1;", 1},
      {"include <missing.brvl> x = ;", 1},
      {"x = 1; }", 1},
      {"{ x = 1;", 1},
      {"cube()", 1},
      {"for = 1;", 1},
      {"x = for;", 1},
      {"a(b=);", 1},
      {"a() = 1;", 1},
      {"x = 1;\ny = [1\n,2\n,3;", 4},
  };
  for (const auto &c : cases) {
    // Comparing with a list of one also checks that the parser stops at the first error and prints
    // no others after it.
    EXPECT_EQ(parseErrorsOf(c.text), std::vector<std::string>{syntaxErrorLine(c.line)}) << c.text;
  }
}

TEST(ParserErrors, LinesRunOnThroughIncludedFiles)
{
  ScratchFolder scratch;
  scratch.write("bad.brvl", "ok = 1;\nbad = ;\n");
  EXPECT_EQ(parseErrorsOf("\n\ninclude <bad.brvl>\n", scratch.folder()), std::vector<std::string>{syntaxErrorLine(4)});
}

TEST(ParserErrors, TheNextParseStartsAfresh)
{
  EXPECT_EQ(parseErrorsOf("x = \"open\n\n/* also open"), std::vector<std::string>{syntaxErrorLine(3)});
  EXPECT_EQ(parseErrorsOf("\n y = ;"), std::vector<std::string>{syntaxErrorLine(2)});
  EXPECT_EQ(dumpOf("x = 1;"), "x = 1;\n");
}

std::string repeated(const std::string &piece, int count)
{
  std::string text;
  // The count must not be negative: in this product it would turn into a huge unsigned size.
  text.reserve(piece.size() * count);
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// Two separate limits. This one is for the depth of the expression tree, the next for the parser's
// own stack.
const std::string tooDeep = "Parser error in line 1: expression nested too deeply\n";
const std::string exhausted = "Parser error in line 1: memory exhausted\n";

TEST(ParserErrors, DeepExpressionsEndInACleanError)
{
  // Left-recursive forms such as 1 + 1 + 1 are reduced while they are read, so the stack stays
  // short and the tree grows too deep. Brackets, prefixes and nested statements must wait on the
  // stack for what follows: 100000 of them exhaust it, while 3000 fit and then meet the depth
  // limit.
  const struct
  {
    std::string text;
    std::string error;
  } cases[] = {
      {"x = 1" + repeated(" + 1", 100000) + ";", tooDeep},
      {"x = a" + repeated("[0]", 100000) + ";", tooDeep},
      {"x = a" + repeated(".x", 100000) + ";", tooDeep},
      {"x = " + repeated("f(", 3000) + "1" + repeated(")", 3000) + ";", tooDeep},
      {"x = " + repeated("-", 3000) + "1;", tooDeep},
      {"x = " + repeated("[", 3000) + "1" + repeated("]", 3000) + ";", tooDeep},
      {"x = " + repeated("(", 100000) + "1" + repeated(")", 100000) + ";", exhausted},
      {"x = " + repeated("[", 100000) + "1" + repeated("]", 100000) + ";", exhausted},
      {"x = " + repeated("-", 100000) + "1;", exhausted},
      {"x = " + repeated("a ? b : ", 100000) + "c;", exhausted},
      {"x = " + repeated("let(a=1) ", 100000) + "a;", exhausted},
      {"function f() = 1" + repeated(" * 2", 100000) + ";", tooDeep},
      {"cube(size = 1" + repeated(" - 1", 100000) + ");", tooDeep},
      {repeated("a() ", 100000) + ";", exhausted},
      {repeated("{", 100000) + repeated("}", 100000), exhausted},
      {repeated("if (a) ", 100000) + ";", exhausted},
      {repeated("module m() ", 100000) + ";", exhausted},
  };
  for (const auto &c : cases) {
    // Only the start of the text is shown on failure, since the cases run to hundreds of thousands
    // of characters.
    EXPECT_EQ(parseErrorsOf(c.text), std::vector<std::string>{c.error}) << c.text.substr(0, 40);
  }
}

TEST(ParserErrors, NestingWithinTheLimitsParses)
{
  // maxExpressionDepth nodes deep: the leftmost leaf under 1999 additions.
  std::string expected = "1";
  // Starts at 1 because the leaf counts as a level. One more addition, as tried two lines below,
  // is over the limit.
  for (int i = 1; i < maxExpressionDepth; ++i) expected = "(" + expected + " + 1)";
  EXPECT_EQ(dumpOf("x = 1" + repeated(" + 1", maxExpressionDepth - 1) + ";"), "x = " + expected + ";\n");
  EXPECT_EQ(parseErrorsOf("x = 1" + repeated(" + 1", maxExpressionDepth) + ";"), std::vector<std::string>{tooDeep});

  // Parentheses and unary plus leave no nodes, so the depth limit does not see them and 9000
  // levels pass. Only the stack bounds them.
  EXPECT_EQ(dumpOf("x = " + repeated("(", 9000) + "1" + repeated(")", 9000) + ";"), "x = 1;\n");
  EXPECT_EQ(dumpOf("x = " + repeated("+", 9000) + "1;"), "x = 1;\n");

  // Width is not depth: 100000 elements side by side are children of one node.
  const std::string wide = "x = [1" + repeated(", 1", 99999) + "];";
  const std::unique_ptr<FileModule> module = parseText(wide);
  ASSERT_TRUE(module);
  EXPECT_EQ(module->scope.assignments.at(0).expr->children.size(), 100000u);

  std::string nested = "a();";
  // Nested calls are held by the stack. 1000 levels fit, where the 100000 in the table above do
  // not.
  for (int i = 0; i < 1000; ++i) nested = "b() " + nested;
  EXPECT_NE(dumpOf(nested), "<null>");
}
} // namespace
