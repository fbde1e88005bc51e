// The CSG normaliser: each rewrite rule, pruning while rewriting, the term limit and
// what is left after an abort, and terms shared between parents.
#include "CSGNormalizer.h"

#include "CSGProductList.h"
#include "CSGTestTerms.h"
#include "EvaluatorTestNodes.h"

#include <functional>
#include <gtest/gtest.h>

using namespace csgtest;

namespace {

// Leaves over one common box, so no rule's result is pruned.
struct Leaves
{
  Term a = prim("a"), b = prim("b"), c = prim("c");
};

TEST(CSGNormalizer, EachRuleRewritesTheTopOfATerm)
{
  Leaves l;
  struct
  {
    const char *rule;
    Term term;
    const char *result;
  } cases[] = {
      {"R1", D(l.a, U(l.b, l.c)), "((a - b) - c)"},       {"R2", D(l.a, I(l.b, l.c)), "((a - b) + (a - c))"},
      {"R3", D(l.a, D(l.b, l.c)), "((a - b) + (a * c))"}, {"R4", I(l.a, U(l.b, l.c)), "((a * b) + (a * c))"},
      {"R5", I(l.a, I(l.b, l.c)), "((a * b) * c)"},       {"R6", I(l.a, D(l.b, l.c)), "((a * b) - c)"},
      {"R7", I(D(l.a, l.b), l.c), "((a * c) - b)"},       {"R8", D(U(l.a, l.b), l.c), "((a - c) + (b - c))"},
      {"R9", I(U(l.a, l.b), l.c), "((a * c) + (b * c))"},
  };
  for (auto &c : cases) {
    CSGNormalizer normalizer(100);
    Term t = c.term;
    EXPECT_TRUE(normalizer.rewriteOnce(t)) << c.rule;
    EXPECT_EQ(dumpOrNull(t), c.result) << c.rule;
    // Each result is already a sum of products.
    EXPECT_EQ(dumpOrNull(CSGNormalizer(100).normalize(c.term)), c.result) << c.rule;
  }
}

TEST(CSGNormalizer, TermsInNormalFormMatchNoRule)
{
  Leaves l;
  for (Term t :
       {l.a, U(I(l.a, l.b), l.c), D(l.a, l.b), D(I(l.a, l.b), l.c), I(I(l.a, l.b), l.c), D(D(l.a, l.b), l.c)}) {
    const Term before = t;
    EXPECT_FALSE(CSGNormalizer(100).rewriteOnce(t)) << t->dump();
    EXPECT_EQ(t, before);
  }
}

TEST(CSGNormalizer, NormalFormComesBackAsTheSameObject)
{
  Leaves l;
  const Term d = prim("d");
  const Term normal = U(D(I(l.a, l.b), l.c), d);
  EXPECT_EQ(CSGNormalizer(100).normalize(normal), normal);
  EXPECT_EQ(CSGNormalizer(100).normalize(l.a), l.a);
  // A leaf costs no iteration, so even a limit of 0 lets it through.
  CollectedMessages messages;
  EXPECT_EQ(CSGNormalizer(0).normalize(l.a), l.a);
  EXPECT_TRUE(messages.lines.empty());
}

TEST(CSGNormalizer, RewritingPrunesObjectsApart)
{
  const Term a = prim("a", 0), b = prim("b", 0.5), c = prim("c", 0.25);
  // (a + b) - c with c overlapping both: two products, c subtracted from each.
  const Term diff = CSGNormalizer(100).normalize(D(U(a, b), c));
  EXPECT_EQ(dumpOrNull(diff), "((a - c) + (b - c))");
  CSGProductList list;
  list.importTerm(diff, CSGTerm::Union, CSGTerm::None);
  EXPECT_EQ(list.dump(false), "+a -c\n+b -c\n");

  // a lies between b and c, apart from each but inside their union's box.
  const Term mid = prim("a", 2), left = prim("b", 0), right = prim("c", 4);
  EXPECT_EQ(CSGNormalizer(100).normalize(I(mid, U(left, right))), nullptr);
  // The pruned a - b is a itself.
  EXPECT_EQ(dumpOrNull(CSGNormalizer(100).normalize(D(mid, U(left, prim("c", 2.5))))), "(a - c)");
}

TEST(CSGNormalizer, DeepTermsNormaliseCompletely)
{
  Leaves l;
  const Term d = prim("d"), e = prim("e");
  // a * ((b + c) - (d * e)): R6, then R2 makes two differences sharing a * (b + c);
  // each becomes a union by R4 and is distributed by R8.
  const Term result = CSGNormalizer(1000).normalize(I(l.a, D(U(l.b, l.c), I(d, e))));
  EXPECT_EQ(dumpOrNull(result), "((((a * b) - d) + ((a * c) - d)) + (((a * b) - e) + ((a * c) - e)))");
}

TEST(CSGNormalizer, LimitAbortsWithAWarning)
{
  Leaves l;
  CollectedMessages messages;
  // The inner pass over a * b goes past the limit, leaving the difference without its
  // left operand, so nothing is left.
  EXPECT_EQ(CSGNormalizer(1).normalize(D(I(l.a, l.b), l.c)), nullptr);
  EXPECT_EQ(messages.lines,
            evaltest::Lines{"WARNING: Normalized tree is growing past 1 elements. Aborting normalization.\n"});
}

TEST(CSGNormalizer, NoMissingOperandAfterAnAbort)
{
  // A tree that grows while it is rewritten, cut off after every possible number of
  // iterations.
  std::vector<Term> leaves;
  for (int i = 0; i < 6; ++i) leaves.push_back(prim("p" + std::to_string(i)));
  const auto build = [&] {
    return D(I(U(leaves[0], leaves[1]), U(leaves[2], D(leaves[3], leaves[4]))), U(leaves[5], I(leaves[1], leaves[2])));
  };
  CSGNormalizer full(100000);
  const Term complete = full.normalize(build());
  ASSERT_TRUE(complete);
  EXPECT_FALSE(hasMissingOperand(complete));
  int aborted = 0, nonEmpty = 0;
  for (unsigned int limit = 1; limit < 200; ++limit) {
    CollectedMessages quiet;
    CSGNormalizer normalizer(limit);
    const Term result = normalizer.normalize(build());
    if (normalizer.isAborted()) ++aborted;
    if (result) ++nonEmpty;
    EXPECT_FALSE(hasMissingOperand(result)) << "limit " << limit << ": " << result->dump();
  }
  EXPECT_GT(aborted, 10);
  EXPECT_GT(nonEmpty, 0);
}

TEST(CSGNormalizer, SharedTermEmptiedThroughAnotherParent)
{
  // s = (a * (b + c)) - p where a lies between b and c: a first pass empties s's left
  // operand in place. s is shared, so the second visit must not read through it.
  const Term a = prim("a", 2), b = prim("b", 0), c = prim("c", 4), p = prim("p", 2), d = prim("d", 2);
  const Term s = D(I(a, U(b, c)), p);
  EXPECT_EQ(dumpOrNull(CSGNormalizer(100).normalize(U(s, U(s, d)))), "d");
  EXPECT_FALSE(s->left);

  // The same with the emptied operands made directly: missing left, missing right, and
  // a missing operand one level down, on either side.
  const Term x = prim("x"), y = prim("y"), z = prim("z");
  const auto withoutRight = [](Term t) {
    t->right.reset();
    return t;
  };
  const auto withoutLeft = [](Term t) {
    t->left.reset();
    return t;
  };
  struct
  {
    Term term;
    const char *result;
  } cases[] = {
      {withoutRight(D(x, y)), "x"},
      {withoutLeft(D(x, y)), "null"},
      {withoutRight(I(x, y)), "null"},
      {withoutLeft(U(x, y)), "y"},
      {D(x, withoutLeft(U(y, z))), "(x - z)"},
      {I(x, withoutRight(D(y, z))), "(x * y)"},
      {D(withoutLeft(D(y, z)), x), "null"},
      {I(withoutRight(U(y, z)), x), "(y * x)"},
      {U(withoutRight(I(y, z)), withoutLeft(U(y, x))), "x"},
  };
  for (auto &c : cases) {
    const Term result = CSGNormalizer(100).normalize(c.term);
    EXPECT_EQ(dumpOrNull(result), c.result);
    EXPECT_FALSE(hasMissingOperand(result));
  }
}

TEST(CSGNormalizer, LongChainsNeedNoDeepRecursion)
{
  // A union of very many objects, and an object minus very many others: chains as deep
  // as they have operands.
  const int n = 300000;
  const Term a = prim("a"), p = prim("p");
  Term chain = a;
  for (int i = 0; i < n; ++i) chain = U(chain, a);
  const Term unionResult = CSGNormalizer(10 * n).normalize(chain);
  EXPECT_EQ(unionResult, chain);
  EXPECT_EQ(CSGNormalizer::countTerms(unionResult), unsigned(n));

  const Term diff = CSGNormalizer(10 * n).normalize(D(p, chain));
  ASSERT_TRUE(diff);
  CSGProductList list;
  list.importTerm(diff, CSGTerm::Union, CSGTerm::None);
  ASSERT_EQ(list.size(), size_t(n) + 2);
  EXPECT_EQ(list.products.front().label, "p");
  EXPECT_EQ(list.products.back().type, CSGTerm::Difference);
  // "(((p - a) - a) ... - a)": one "(" and one " - a)" per subtrahend.
  EXPECT_EQ(diff->dump().size(), size_t(6 * (n + 1) + 1));

  // Cut off half way, what is left is pruned without deep recursion either.
  CollectedMessages quiet;
  const Term cut = CSGNormalizer(n / 2).normalize(D(p, chain));
  EXPECT_FALSE(hasMissingOperand(cut));
}

TEST(CSGNormalizer, CleanupAndPrune)
{
  const Term x = prim("x"), y = prim("y"), z = prim("z");
  const Term t = U(D(x, y), I(y, z));
  t->left->left.reset();
  t->right->right.reset();
  EXPECT_EQ(CSGNormalizer::cleanupTerm(t), t);
  EXPECT_EQ(CSGNormalizer::pruneEmptyTerms(t), nullptr);
  EXPECT_EQ(CSGNormalizer::countTerms(U(D(x, y), I(y, z))), 3u);
  EXPECT_EQ(CSGNormalizer::countTerms(x), 0u);
  EXPECT_EQ(CSGNormalizer::countTerms(nullptr), 0u);
}

} // namespace
