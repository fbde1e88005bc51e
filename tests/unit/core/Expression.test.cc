// Script text of expression trees built directly, and their teardown.
#include "Expression.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <sstream>

namespace {
// Builds a variable reference: type "L" with the name in varName and no children. The caller owns
// the result until it passes it to a parent node, shared or textOf.
Expression *lookup(const std::string &name)
{
  Expression *e = new Expression();
  e->type = "L";
  e->varName = name;
  return e;
}

Expression *number(double value) { return new Expression(ScriptValue(value)); }

// Hands a node to an Assignment, which holds its expression by shared pointer. The node must not
// also become a child of another expression, or it would be freed twice.
std::shared_ptr<Expression> shared(Expression *e) { return std::shared_ptr<Expression>(e); }

// Takes ownership and frees the whole tree after reading its text, so callers can build it inline
// but must not touch it afterwards.
std::string textOf(Expression *e)
{
  std::unique_ptr<Expression> owner(e);
  return owner->toString();
}

TEST(Expression, ConstantsAreWrittenAsTheValueStreamWritesThem)
{
  const double inf = std::numeric_limits<double>::infinity();
  // The numbers show the stream's own formatting: 1e-20 collapses to "0" and 1e20 is written out
  // in full without an exponent. Strings come back quoted, with tab, quote and backslash escaped.
  const struct
  {
    ScriptValue value;
    const char *text;
  } cases[] = {
      {ScriptValue(), "undef"},
      {ScriptValue(true), "true"},
      {ScriptValue(1e-20), "0"},
      {ScriptValue(1e20), "100000000000000000000"},
      {ScriptValue(-2.5), "-2.5"},
      {ScriptValue(inf), "inf"},
      {ScriptValue(std::numeric_limits<double>::quiet_NaN()), "nan"},
      {ScriptValue("a\tb\"c\\"), "\"a\\tb\\\"c\\\\\""},
      {ScriptValue(ScriptValue::List()), "[]"},
      {ScriptValue(ScriptValue::List{ScriptValue(1), ScriptValue("x")}), "[1, \"x\"]"},
  };
  for (const auto &c : cases) EXPECT_EQ(Expression(c.value).toString(), c.text) << c.text;
}

TEST(Expression, OperatorsAndAccess)
{
  // Each binary operator writes its own parentheses, so grouping is visible without precedence
  // rules. The unary ones add none: in "-(a + b)" the pair belongs to the sum, and "!a" has none.
  EXPECT_EQ(textOf(new Expression("+", lookup("a"), new Expression("*", lookup("b"), lookup("c")))), "(a + (b * c))");
  EXPECT_EQ(textOf(new Expression("I", new Expression("+", lookup("a"), lookup("b")))), "-(a + b)");
  EXPECT_EQ(textOf(new Expression("!", lookup("a"))), "!a");
  for (const char *op : {"*", "/", "%", "+", "-", "<", "<=", "==", "!=", ">=", ">", "&&", "||"}) {
    EXPECT_EQ(textOf(new Expression(op, lookup("l"), lookup("r"))), std::string("(l ") + op + " r)");
  }
  // The constructor takes two operands at most here, so the third is appended; the order is
  // condition, value if true, value if false.
  Expression *conditional = new Expression("?:", lookup("c"), number(1));
  conditional->children.push_back(number(2));
  EXPECT_EQ(textOf(conditional), "(c ? 1 : 2)");

  // A call keeps its name in callFuncName and its arguments in callArguments, not in children. An
  // empty assignment name makes an argument positional, hence "1" beside "b = 2".
  Expression *call = new Expression();
  call->type = "F";
  call->callFuncName = "f";
  call->callArguments = {Assignment("", shared(number(1))), Assignment("b", shared(number(2)))};
  // Nested from the outside in: member access holds the index, which holds the call, so the text
  // reads left to right as f(...), [0], .x.
  Expression *member = new Expression("N", new Expression("[]", call, number(0)));
  member->varName = "x";
  EXPECT_EQ(textOf(member), "f(1, b = 2)[0].x");
}

TEST(Expression, RangesVectorsAndLet)
{
  EXPECT_EQ(textOf(new Expression("R", number(0), number(10))), "[0 : 10]");
  // With three children the middle one is the step, so the end must be appended last: 0, 2, 10
  // gives "[0 : 2 : 10]".
  Expression *stepped = new Expression("R", number(0), number(2));
  stepped->children.push_back(number(10));
  EXPECT_EQ(textOf(stepped), "[0 : 2 : 10]");
  Expression *vector = new Expression("V", number(1));
  vector->children.push_back(lookup("a"));
  vector->children.push_back(new Expression(ScriptValue("s")));
  EXPECT_EQ(textOf(vector), "[1, a, \"s\"]");
  // The body is the child, while the bindings sit in callArguments and print in list order.
  Expression *let = new Expression("l", new Expression("+", lookup("a"), number(1)));
  let->callArguments = {Assignment("a", shared(number(1))), Assignment("b", shared(lookup("a")))};
  EXPECT_EQ(textOf(let), "let(a = 1, b = a) (a + 1)");
}

// One link of a comprehension: kind is "for", "if" or "let", and next is either the following part
// or, at the end of the chain, the element expression.
Expression *part(const std::string &kind, Expression *next)
{
  Expression *e = new Expression("c", next);
  e->callFuncName = kind;
  return e;
}

TEST(Expression, ComprehensionTextFollowsThePartChain)
{
  Expression *condition = part("if", new Expression("*", lookup("i"), lookup("j")));
  // The condition goes in front of the next part, so an "if" has the condition as children[0] and
  // the rest of the chain after it. "for" and "let" keep their bindings in callArguments instead.
  condition->children.insert(condition->children.begin(), new Expression(">", lookup("i"), lookup("j")));
  Expression *inner = part("for", condition);
  inner->callArguments = {Assignment("j", shared(new Expression("R", number(1), number(2))))};
  Expression *outer = part("for", inner);
  outer->callArguments = {Assignment("i", shared(new Expression("R", number(0), number(3))))};
  EXPECT_EQ(textOf(new Expression("i", outer)), "[for(i = [0 : 3]) for(j = [1 : 2]) if((i > j)) (i * j)]");

  Expression *let = part("let", part("for", lookup("i")));
  let->callArguments = {Assignment("a", shared(number(2)))};
  // children[0] of the let is the "for" created inside the line above it, reached this way because
  // no variable holds it.
  let->children[0]->callArguments = {Assignment("i", shared(new Expression("R", number(0), lookup("a"))))};
  EXPECT_EQ(textOf(new Expression("i", let)), "[let(a = 2) for(i = [0 : a]) i]");
}

TEST(Expression, StreamOutputIsTheText)
{
  std::unique_ptr<Expression> e(new Expression("-", lookup("a"), number(0.5)));
  std::ostringstream out;
  out << *e;
  EXPECT_EQ(out.str(), "(a - 0.5)");
}

TEST(Expression, ArgumentExpressionsAreSharedByCopiesOfTheList)
{
  std::shared_ptr<Expression> argument = shared(number(7));
  AssignmentList copy;
  {
    // The inner block destroys the call and its own argument list, leaving only the copy and the
    // local pointer to keep the argument alive.
    std::unique_ptr<Expression> call(new Expression());
    call->type = "F";
    call->callFuncName = "g";
    call->callArguments = {Assignment("n", argument)};
    copy = call->callArguments;
  }
  ASSERT_EQ(copy.size(), 1u);
  // The same address shows that copying the list shares the expression tree rather than cloning
  // it.
  EXPECT_EQ(copy[0].expr.get(), argument.get());
  EXPECT_EQ(copy[0].expr->toString(), "7");
}

// A chain far deeper than any parse allows is still freed without exhausting the stack.
TEST(Expression, DestroyingAVeryDeepChain)
{
  Expression *chain = number(0);
  // Each pass puts the old chain under a new node with a number beside it, giving 2,000,000 levels
  // and 4,000,001 nodes. The types merely alternate; the tree is never printed, so an "I" with two
  // children does no harm here.
  for (int i = 0; i < 2000000; ++i) chain = new Expression(i % 2 ? "I" : "+", chain, number(1));
  delete chain;
  // Getting this far is the check: a destructor recursing once per level would have run out of
  // stack in the delete.
  SUCCEED();
}
} // namespace
