// Evaluation of expressions: operators and their order, short circuits, ranges,
// members, let, list comprehensions and the recursion limit of call nodes.
#include "Expression.h"

#include "EvaluationTestSupport.h"
#include "Function.h"

#include <gtest/gtest.h>

using namespace evaltest;

namespace {

using Lines = std::vector<std::string>;

// Small scripts are evaluated, and two results are compared: the text of the value given to x and
// the exact list of messages printed on the way. Most tests hand a table of rows to check(), which
// runs them one after another against the fixture's message collector. Tests that need the value
// itself, a context they build themselves or a separate process work beside the table. Messages
// double as a trace of evaluation order, since unknown names and note() leave a line at the moment
// they are evaluated.
class ExpressionEvaluation : public ScriptTest
{
protected:
  // One row of a table. The messages must match in full and in order, so an empty list asserts
  // that the script ran silently.
  struct Case
  {
    const char *script;
    const char *value; // the value of x as the value stream writes it
    Lines messages;
  };

  void check(const std::vector<Case> &cases)
  {
    for (const Case &c : cases) {
      // The collector belongs to the fixture and goes on growing, so without this a row would also
      // be compared with the lines of the rows before it.
      messages->clear();
      EXPECT_EQ(textOf(c.script), c.value) << c.script;
      // This has to follow the comparison of the value, because textOf() is what evaluates the
      // script and fills the collector. Both checks print the script on failure, as the rows have
      // no names.
      EXPECT_EQ(messages->lines, c.messages) << c.script;
    }
  }
};

TEST_F(ExpressionEvaluation, OperatorsApplyTheValueOperators)
{
  // The rows pin grouping as well as results: 1 + 2 * 3 is 7 and not 9, and 7 - 2 - 1 is 4, where
  // grouping from the right would give 6. Operands of mixed kinds differ by operator: 1 + "s" is
  // undef, while the comparison 1 < "a" is false. An index past the end gives undef without a
  // message.
  check({
      {"x = 7;", "7", {}},
      {"x = \"s\";", "\"s\"", {}},
      {"a = 2; x = a;", "2", {}},
      {"x = 1 + 2 * 3;", "7", {}},
      {"x = 7 - 2 - 1;", "4", {}},
      {"x = 7 % 4;", "3", {}},
      {"x = 1 / 4;", "0.25", {}},
      {"x = -(1 + 2);", "-3", {}},
      {"x = -\"s\";", "undef", {}},
      {"x = [1, 2] + [3, 4];", "[4, 6]", {}},
      {"x = 1 + \"s\";", "undef", {}},
      {"x = !0;", "true", {}},
      {"x = ![];", "true", {}},
      {"x = !\"a\";", "false", {}},
      {"x = 1 < 2;", "true", {}},
      {"x = 2 <= 1;", "false", {}},
      {"x = [1, 2] == [1, 2];", "true", {}},
      {"x = 1 != 1;", "false", {}},
      {"x = 3 >= 3;", "true", {}},
      {"x = \"b\" > \"a\";", "true", {}},
      {"x = \"a\" <= \"a\";", "true", {}},
      {"x = \"a\" >= \"a\";", "true", {}},
      {"x = \"a\" < \"a\";", "false", {}},
      {"x = \"a\" > \"a\";", "false", {}},
      {"x = 1 < \"a\";", "false", {}},
      {"x = [10, 20, 30][1];", "20", {}},
      {"x = \"abc\"[2];", "\"c\"", {}},
      {"x = [1][5];", "undef", {}},
      {"x = 1 ? \"yes\" : \"no\";", "\"yes\"", {}},
      {"x = [] ? \"yes\" : \"no\";", "\"no\"", {}},
      {"x = [1, 1 + 1, [3]];", "[1, 2, [3]]", {}},
  });
}

TEST_F(ExpressionEvaluation, RightOperandIsEvaluatedBeforeTheLeft)
{
  // Neither name is defined, so each operand warns when it is read, and the order of the warnings
  // shows the order of evaluation. Both operands are then undef, which is why a == b is true and a
  // < b is false in the rows below.
  const Lines bThenA{"WARNING: Ignoring unknown variable 'b'.", "WARNING: Ignoring unknown variable 'a'."};
  // note() prints its argument and gives it back: note(1) + note(2) is 3, but "NOTE: 2" comes
  // first. Code that moves operand evaluation around changes the order of messages even when the
  // value stays the same.
  check({
      {"x = a + b;", "undef", bThenA},
      {"x = a * b;", "undef", bThenA},
      {"x = a - b;", "undef", bThenA},
      {"x = a / b;", "undef", bThenA},
      {"x = a % b;", "undef", bThenA},
      {"x = a < b;", "false", bThenA},
      {"x = a == b;", "true", bThenA},
      {"x = a != b;", "false", bThenA},
      {"x = a[b];", "undef", bThenA},
      {"x = note(1) + note(2);", "3", {"NOTE: 2", "NOTE: 1"}},
      // Vector elements, call arguments and conditions go left to right.
      {"x = [note(1), note(2)];", "[1, 2]", {"NOTE: 1", "NOTE: 2"}},
      {"x = (note(1) ? note(2) : 0) + 0;", "2", {"NOTE: 1", "NOTE: 2"}},
  });
}

TEST_F(ExpressionEvaluation, LogicalOperatorsStopEarlyAndGiveBooleans)
{
  // A skipped operand shows as a missing message. In a && b with both names unknown, a is undef
  // and counts as false, so the warning for b never comes. The result is a boolean and not the
  // deciding operand: 1 && note("s") gives true, not "s". The conditional operator differs, as it
  // hands back the chosen branch's own value and leaves the other branch unevaluated.
  check({
      {"a = false; x = a && b;", "false", {}},
      {"x = true || f(); function f() = note(\"f\");", "true", {}},
      {"x = false || note(0);", "false", {"NOTE: 0"}},
      {"x = 1 && note(\"s\");", "true", {"NOTE: s"}},
      {"x = 1 && 2;", "true", {}},
      {"x = 0 || \"a\";", "true", {}},
      {"x = \"\" || [];", "false", {}},
      {"x = a && b;", "false", {"WARNING: Ignoring unknown variable 'a'."}},
      {"c = true; x = c ? f() : g(); function f() = note(\"f\"); function g() = note(\"g\");", "\"f\"", {"NOTE: f"}},
      {"c = 0; x = c ? f() : g(); function f() = note(\"f\"); function g() = note(\"g\");", "\"g\"", {"NOTE: g"}},
  });
}

TEST_F(ExpressionEvaluation, Ranges)
{
  // A range written with two parts gets the step 1, so [0 : 3] reads back as [0 : 1 : 3]. A bound
  // that is not a number makes the whole value undef. In the row with note("e"), the step is
  // evaluated and prints, turns out to be a string, and f() is never called.
  check({
      {"x = [0 : 3];", "[0 : 1 : 3]", {}},
      {"x = [0 : 2 : 10];", "[0 : 2 : 10]", {}},
      {"x = [5 : -1 : 0];", "[5 : -1 : 0]", {}},
      // Backwards three-part ranges are kept as written.
      {"x = [5 : 1 : 0];", "[5 : 1 : 0]", {}},
      {"s = \"a\"; x = [1 : s];", "undef", {}},
      // A bad begin stops evaluation before the other bounds.
      {"s = \"a\"; x = [s : f()]; function f() = note(\"f\");", "undef", {}},
      // So does a bad step, before the end.
      {"x = [1 : note(\"e\") : f()]; function f() = note(\"f\");", "undef", {"NOTE: e"}},
      {"x = [0 : 1 : \"z\"];", "undef", {}},
      {"x = [undef : 1];", "undef", {}},
  });
  // Unlike the operators, a range evaluates its bounds in the order written.
  messages->clear();
  // The bounds must be checked for order with two valid numbers, since a bad begin would stop
  // before the second note().
  EXPECT_EQ(textOf("x = [note(1) : note(2)];"), "[1 : 1 : 2]");
  EXPECT_EQ(messages->lines, (Lines{"NOTE: 1", "NOTE: 2"}));
}

TEST_F(ExpressionEvaluation, TwoPartRangeWrittenBackwardsIsSwappedWithOneNotice)
{
  // The notice is printed once per process, so this runs in a child process of its own
  // and leaves the once-only state of this one untouched for other tests.
  const auto check = [this]() {
    // The child's failed expectations would not be counted by the parent, so the outcome is folded
    // into one flag and passed on as the exit code.
    const std::string notice = "DEPRECATED: Using ranges of the form [begin:end] with begin value greater than "
                               "the end value is deprecated.";
    messages->clear();
    bool ok = textOf("x = [5 : 0];") == "[0 : 1 : 5]";
    ok = ok && textOf("x = [9 : 2];") == "[2 : 1 : 9]";
    ok = ok && textOf("x = [2 : 9];") == "[2 : 1 : 9]";
    // Two ranges were swapped above, but a single notice is expected. The third range, [2 : 9], is
    // already in order and is kept as it is.
    ok = ok && messages->lines == Lines{notice};
    std::exit(ok ? 0 : 1);
  };
  // The statement runs in a child process, whose exit code 0 stands for success. Evaluating the
  // backwards ranges directly here would use up the notice for the whole test process.
  EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
}

TEST_F(ExpressionEvaluation, Members)
{
  // Vectors answer to x, y and z by position, ranges to begin, step and end, and neither answers
  // to the other's names. A position past the end, as in [1].z, is undef and silent. In the last
  // row p[1] is [3, 4], so its y is 4.
  check({
      {"x = [1, 2, 3].x;", "1", {}},
      {"x = [1, 2, 3].y;", "2", {}},
      {"x = [1, 2, 3].z;", "3", {}},
      {"x = [1].z;", "undef", {}},
      {"x = [1, 2, 3].w;", "undef", {}},
      {"x = [0 : 2 : 10].begin;", "0", {}},
      {"x = [0 : 2 : 10].step;", "2", {}},
      {"x = [0 : 2 : 10].end;", "10", {}},
      {"x = [0 : 3].step;", "1", {}},
      {"x = [0 : 3].x;", "undef", {}},
      {"x = (5).x;", "undef", {}},
      {"x = [1, 2].begin;", "undef", {}},
      {"x = \"xyz\".x;", "undef", {}},
      {"p = [[1, 2], [3, 4]]; x = p[1].y;", "4", {}},
  });
}

TEST_F(ExpressionEvaluation, Let)
{
  // Bindings are made from left to right, and a later one sees those before it: a = 1, then b = a
  // + 1 is 2. Binding a name twice in one let keeps the first value and warns, whereas a nested
  // let may bind it anew, giving 1 + 10 = 11. A let covers just its own expression, so the second
  // element of [let(a = 2) a, a] finds no a.
  check({
      {"x = let(a = 1, b = a + 1) b;", "2", {}},
      {"x = let(a = 1, a = 2) a;", "1", {"WARNING: Ignoring duplicate variable assignment a = 2"}},
      // The ignored value is still evaluated, and strings are shown bare.
      {"x = let(s = \"p\", s = note(\"q\")) s;",
       "\"p\"",
       {"NOTE: q", "WARNING: Ignoring duplicate variable assignment s = q"}},
      // An outer name may be bound again: the let's own context is new.
      {"a = 5; x = let(a = a + 1) a;", "6", {}},
      {"x = let(a = 1) let(a = a + 10) a;", "11", {}},
      {"x = let() 3;", "3", {}},
      {"x = [let(a = 2) a, a];", "[2, undef]", {"WARNING: Ignoring unknown variable 'a'."}},
  });
}

TEST_F(ExpressionEvaluation, LetBindingsSetSpecialVariablesForEverythingInside)
{
  // f is defined at the top level, outside the let, yet it reads 6: names starting with $ are
  // looked up through the caller. Without the let the same function reads 0.
  check({
      {"x = let($fn = 6) f(); function f() = $fn;", "6", {}},
      {"x = f(); function f() = $fn;", "0", {}},
  });
}

TEST_F(ExpressionEvaluation, ListComprehensions)
{
  // With several loop variables the last one moves fastest. A value that is neither a vector nor a
  // range is iterated once as a whole, so "ab" gives one element and not two letters, while undef
  // gives none. Nested parts add their elements to the same list: with k = i * 10 the inner loop
  // yields 0, 1 for i = 0 and 10, 11 for i = 1.
  check({
      {"x = [for (i = [0 : 2]) i * i];", "[0, 1, 4]", {}},
      {"x = [for (i = [0 : 1], j = [0 : 1]) [i, j]];", "[[0, 0], [0, 1], [1, 0], [1, 1]]", {}},
      {"x = [for (i = [0 : 1]) for (j = [0 : 1]) [i, j]];", "[[0, 0], [0, 1], [1, 0], [1, 1]]", {}},
      {"x = [for (i = [0 : 1]) [i]];", "[[0], [1]]", {}},
      {"x = [for (i = 5) i];", "[5]", {}},
      {"x = [for (i = true) i];", "[true]", {}},
      {"x = [for (s = \"ab\") s];", "[\"ab\"]", {}},
      {"x = [for (i = undef) i];", "[]", {}},
      {"x = [for (i = [\"a\", [1], 2]) i];", "[\"a\", [1], 2]", {}},
      {"x = [for (i = []) i];", "[]", {}},
      {"x = [for (i = [2 : -1 : 0]) i];", "[2, 1, 0]", {}},
      {"x = [for (i = [0 : 3]) if (i % 2 == 0) i];", "[0, 2]", {}},
      {"x = [if (true) 1];", "[1]", {}},
      {"x = [if (false) 1];", "[]", {}},
      {"x = [if (1) for (j = [0 : 1]) j];", "[0, 1]", {}},
      {"x = [if (0) for (j = [0 : 1]) j];", "[]", {}},
      {"x = [let (a = 2) for (i = [0 : a]) i];", "[0, 1, 2]", {}},
      {"x = [for (i = [0 : 1]) let (k = i * 10) for (j = [k : k + 1]) j];", "[0, 1, 10, 11]", {}},
      // The element is not flattened: only nested parts are.
      {"x = [for (i = [0 : 1]) if (true) [i, i]];", "[[0, 0], [1, 1]]", {}},
      // The iterated value sees the enclosing names; the loop variable does not leak.
      {"n = 2; x = [for (i = [1 : n]) i];", "[1, 2]", {}},
      {"x = [[for (i = [0 : 1]) i], i];", "[[0, 1], undef]", {"WARNING: Ignoring unknown variable 'i'."}},
      {"x = [let (a = 1, a = 2) for (i = [a : a]) i];",
       "[1]",
       {"WARNING: Ignoring duplicate variable assignment a = 2"}},
  });
}

TEST_F(ExpressionEvaluation, ComprehensionIteratesAtMost999999Steps)
{
  // The limit counts steps, not elements. From 0 to 999999 there are 999999 steps and 1000000
  // elements, which is the largest loop accepted here.
  const ScriptValue allowed = valueOf("x = [for (i = [0 : 999999]) i];");
  // Stops the test before the vector is read if the loop was refused or gave another kind of
  // value.
  ASSERT_EQ(allowed.type(), ScriptValue::Kind::Vector);
  EXPECT_EQ(allowed.toVector().size(), 1000000u);
  EXPECT_EQ(allowed.toVector().back(), ScriptValue(999999));
  EXPECT_TRUE(messages->lines.empty());

  // One step more is refused as a whole: the result is an empty list and not a shortened one. The
  // message gives the step count, 1000000, although the range has 1000001 elements. A step of 0
  // would never reach the end and is refused by the same check.
  check({
      {"x = [for (i = [0 : 1000000]) i];",
       "[]",
       {"WARNING: Bad range parameter in for statement: too many elements (1000000)."}},
      {"x = [for (i = [0 : 0 : 1]) i];",
       "[]",
       {"WARNING: Bad range parameter in for statement: too many elements (4294967295)."}},
  });
}

TEST_F(ExpressionEvaluation, UnknownVariableInALoopWarnsAtEveryIteration)
{
  EXPECT_EQ(textOf("x = [for (i = [0 : 9]) zz];"),
            "[undef, undef, undef, undef, undef, undef, undef, undef, undef, undef]");
  // Ten iterations give ten equal lines, so the warning is neither merged nor limited to the first
  // occurrence.
  EXPECT_EQ(messages->lines, Lines(10, "WARNING: Ignoring unknown variable 'zz'."));
}

TEST_F(ExpressionEvaluation, UnknownFunctionWarnsAndGivesUndef)
{
  // The call itself yields undef, and adding 1 to that stays undef, so evaluation goes on after
  // the warning.
  check({
      {"x = nothing(1) + 1;", "undef", {"WARNING: Ignoring unknown function 'nothing'."}},
  });
}

// The limit belongs to the call node in the source, not to the function. The node in x = f(0) is
// entered once, and f(n + 1) in the body is the node that nests. Ending at n = 1001 needs a 1001st
// nesting, which is refused; the refused call gives undef, and that travels back up through all
// levels with one error message.
TEST_F(ExpressionEvaluation, RecursionThroughOneCallNodeStopsAtItsThousandAndFirstNestedCall)
{
  // f(1) to f(1000) nest 1000 evaluations of the inner call node: allowed.
  check({
      {"function f(n) = n >= 1000 ? n : f(n + 1); x = f(0);", "1000", {}},
      {"function f(n) = n >= 1001 ? n : f(n + 1); x = f(0);",
       "undef",
       {"ERROR: Recursion detected calling function 'f'"}},
      {"function f(n) = f(n) + 1; x = f(0);", "undef", {"ERROR: Recursion detected calling function 'f'"}},
  });
}

TEST_F(ExpressionEvaluation, RefusedCallLeavesTheCallNodeUsableAgain)
{
  // The function and the call are parsed as two files, so that the test can hold the call node and
  // evaluate it as often as it likes.
  std::unique_ptr<FileModule> file = parseScript("function f(n) = f(n) + 1;");
  FileContext context(file.get(), root.get());
  // Makes f known to the context. The file with the call is never set up itself; its node is
  // evaluated directly in this context.
  context.setup_module(file.get());
  std::unique_ptr<FileModule> calls = parseScript("x = f(0);");
  const Expression *call = calls->scope.assignments[0].expr.get();
  EXPECT_TRUE(call->evaluate(&context).isUndefined());
  // The second evaluation must behave exactly as the first. A count left raised by the refused
  // call would make the limit come earlier or refuse the call outright.
  EXPECT_TRUE(call->evaluate(&context).isUndefined());
  EXPECT_EQ(call->recursionCount, 0);
  // The body is f(n) + 1, so the first child of its + node is the inner call, the one that reached
  // the limit.
  const Expression *inner = dynamic_cast<const Function *>(file->scope.functions.at("f"))->expr->children[0];
  EXPECT_EQ(inner->recursionCount, 0);
  EXPECT_EQ(messages->lines, Lines(2, "ERROR: Recursion detected calling function 'f'"));
}

} // namespace
