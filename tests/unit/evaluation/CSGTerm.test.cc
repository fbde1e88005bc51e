// CSG terms: the pruning rules of combine, the boxes of leaves and operations, and the
// infix text.
#include "CSGTerm.h"

#include "CSGTestTerms.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace csgtest;

namespace {

enum class Outcome { Null, Left, Right, NewTerm };

// One row of the table. Either operand may be null, and the text is printed when a check on that
// row fails.
struct CombineCase
{
  const char *what;
  CSGTerm::Type type;
  Term left;
  Term right;
  Outcome outcome;
};

TEST(CSGTerm, CombinePrunesOperandsThatCannotContribute)
{
  // The first box spans 0 to 1 on each axis. The touching one shares just the corner (1, 1, 1)
  // with it, which still counts as overlap; the one apart leaves a gap of 0.5 on each axis.
  const Term a = prim("a", Vec3(0, 0, 0), Vec3(1, 1, 1));
  const Term touching = prim("t", Vec3(1, 1, 1), Vec3(2, 2, 2));
  const Term apart = prim("p", Vec3(1.5, 1.5, 1.5), Vec3(2, 2, 2));
  // Apart on z only.
  const Term above = prim("z", Vec3(0, 0, 3), Vec3(1, 1, 4));
  const Term empty = emptyPrim("e");
  // An empty object overlaps nothing, so it turns an intersection into null and is dropped as a
  // subtrahend. A union keeps it as an operand, just as it keeps objects that lie apart.
  const CombineCase cases[] = {
      {"touching faces intersect", CSGTerm::Intersection, a, touching, Outcome::NewTerm},
      {"boxes apart do not intersect", CSGTerm::Intersection, a, apart, Outcome::Null},
      {"apart on one axis", CSGTerm::Intersection, a, above, Outcome::Null},
      {"difference with an apart subtrahend", CSGTerm::Difference, a, apart, Outcome::Left},
      {"difference with a touching subtrahend", CSGTerm::Difference, a, touching, Outcome::NewTerm},
      {"union of apart objects", CSGTerm::Union, a, apart, Outcome::NewTerm},
      {"union without right", CSGTerm::Union, a, nullptr, Outcome::Left},
      {"union without left", CSGTerm::Union, nullptr, a, Outcome::Right},
      {"union of nothing", CSGTerm::Union, nullptr, nullptr, Outcome::Null},
      {"difference without right", CSGTerm::Difference, a, nullptr, Outcome::Left},
      {"difference without left", CSGTerm::Difference, nullptr, a, Outcome::Null},
      {"intersection without right", CSGTerm::Intersection, a, nullptr, Outcome::Null},
      {"intersection without left", CSGTerm::Intersection, nullptr, a, Outcome::Null},
      {"intersection with an empty object", CSGTerm::Intersection, a, empty, Outcome::Null},
      {"intersection of an empty object", CSGTerm::Intersection, empty, a, Outcome::Null},
      {"difference minus an empty object", CSGTerm::Difference, a, empty, Outcome::Left},
      {"union with an empty object", CSGTerm::Union, a, empty, Outcome::NewTerm},
  };
  for (const auto &c : cases) {
    const Term result = CSGTerm::combine(c.type, c.left, c.right);
    switch (c.outcome) {
    case Outcome::Null: EXPECT_EQ(result, nullptr) << c.what; break;
    case Outcome::Left: EXPECT_EQ(result, c.left) << c.what; break;
    case Outcome::Right: EXPECT_EQ(result, c.right) << c.what; break;
    case Outcome::NewTerm:
      // ASSERT, not EXPECT: a null result must end the test before the dereferences below.
      ASSERT_TRUE(result) << c.what;
      EXPECT_NE(result, c.left) << c.what;
      EXPECT_EQ(result->type, c.type) << c.what;
      EXPECT_EQ(result->left, c.left) << c.what;
      EXPECT_EQ(result->right, c.right) << c.what;
      EXPECT_EQ(result->flag, CSGTerm::None) << c.what;
      break;
    }
  }
}

TEST(CSGTerm, OwningPointerFormsTakeTheirOperands)
{
  // Not deleted here: combine takes ownership of the raw pointer, and the shared pointer it
  // returns frees the term. A delete in the test would free it twice.
  auto *left =
      new CSGTerm(boxGeometry(Vec3(0, 0, 0), Vec3(1, 1, 1)), Transform3::Identity(), Rgba(-1, -1, -1, -1), "a");
  const Term kept = CSGTerm::combine(CSGTerm::Union, left, nullptr);
  EXPECT_EQ(kept.get(), left);
  // The term itself is on the stack, but it owns the two operands made with new. Their boxes, 0 to
  // 2 and 1 to 3, meet from 1 to 2, hence the minimum checked below.
  CSGTerm term(
      CSGTerm::Intersection,
      new CSGTerm(boxGeometry(Vec3(0, 0, 0), Vec3(2, 2, 2)), Transform3::Identity(), Rgba(-1, -1, -1, -1), "b"),
      new CSGTerm(boxGeometry(Vec3(1, 1, 1), Vec3(3, 3, 3)), Transform3::Identity(), Rgba(-1, -1, -1, -1), "c"));
  EXPECT_EQ(term.dump(), "(b * c)");
  EXPECT_EQ(term.bbox.min(), Vec3(1, 1, 1));
}

TEST(CSGTerm, BoxesOverlapUnlessApartOnSomeAxis)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const BoundingBox unit(Vec3(0, 0, 0), Vec3(1, 1, 1));
  struct
  {
    BoundingBox other;
    bool overlap;
  } cases[] = {
      {BoundingBox(Vec3(0.5, 0.5, 0.5), Vec3(3, 3, 3)), true},
      {BoundingBox(Vec3(1, 0, 0), Vec3(2, 1, 1)), true}, // touching faces
      {BoundingBox(Vec3(1, 1, 1), Vec3(1, 1, 1)), true}, // one shared corner
      {BoundingBox(Vec3(0, -2, 0), Vec3(1, -0.5, 1)), false},
      {BoundingBox(Vec3(nan, 5, 5), Vec3(nan, 6, 6)), false}, // apart on y and z still
      {BoundingBox(Vec3(nan, 0, 0), Vec3(nan, 1, 1)), true},  // NaN compares as overlapping
      {BoundingBox(), false},                                 // empty
  };
  for (const auto &c : cases) {
    EXPECT_EQ(boxesOverlap(unit, c.other), c.overlap) << c.other.min().transpose() << " " << c.other.max().transpose();
    // Swapping the arguments must not change the answer, including for NaN and empty boxes.
    EXPECT_EQ(boxesOverlap(c.other, unit), c.overlap);
  }
}

TEST(CSGTerm, BoxesOfLeavesAndOperations)
{
  Transform3 move = Transform3::Identity();
  move.translate(Vec3(10, 0, 0));
  // Eigen multiplies each step on the right, so points are scaled first and moved afterwards: x =
  // 1 becomes 2, then 12.
  move.scale(Vec3(2, 1, 1));
  const Term moved = prim("m", Vec3(0, 0, 0), Vec3(1, 1, 1), move);
  EXPECT_EQ(moved->bbox.min(), Vec3(10, 0, 0));
  EXPECT_EQ(moved->bbox.max(), Vec3(12, 1, 1));
  EXPECT_TRUE(moved->matrix.isApprox(move));

  const Term a = prim("a", Vec3(0, 0, 0), Vec3(2, 2, 2));
  const Term b = prim("b", Vec3(1, 1, 1), Vec3(3, 3, 3));
  const Term cover = prim("c", Vec3(-5, -5, -5), Vec3(5, 5, 5));
  const Term i = I(a, b);
  EXPECT_EQ(i->bbox.min(), Vec3(1, 1, 1));
  EXPECT_EQ(i->bbox.max(), Vec3(2, 2, 2));
  const Term u = U(a, b);
  EXPECT_EQ(u->bbox.min(), Vec3(0, 0, 0));
  EXPECT_EQ(u->bbox.max(), Vec3(3, 3, 3));
  // The subtrahend covers the whole left operand, yet the box stays that of the left: a
  // difference's box is an outer bound, not the extent of what remains.
  const Term d = D(a, cover);
  EXPECT_EQ(d->bbox.min(), Vec3(0, 0, 0));
  EXPECT_EQ(d->bbox.max(), Vec3(2, 2, 2));
  EXPECT_TRUE(d->matrix.isApprox(Transform3::Identity()));
  EXPECT_TRUE(d->label.empty());
  EXPECT_FALSE(d->geom);
}

TEST(CSGTerm, EmptyGeometryMakesALeafWithoutGeometry)
{
  // No geometry at all and a PolySet without polygons must end up alike, as a leaf whose geom is
  // null.
  const Term none = std::make_shared<CSGTerm>(nullptr, Transform3::Identity(), Rgba(-1, -1, -1, -1), "n1");
  const Term empty = emptyPrim("e2");
  for (const Term &t : {none, empty}) {
    EXPECT_EQ(t->type, CSGTerm::Primitive);
    EXPECT_FALSE(t->geom);
    EXPECT_TRUE(t->bbox.isEmpty());
    // The empty box is inverted, its minimum at the largest double and its maximum at the lowest,
    // so extending it by another box gives exactly that box.
    EXPECT_EQ(t->bbox.min().x(), std::numeric_limits<double>::max());
    EXPECT_EQ(t->bbox.max().x(), -std::numeric_limits<double>::max());
  }
  // Still a real operand of a union, whose box is the other operand's.
  const Term u = CSGTerm::combine(CSGTerm::Union, prim("a"), empty);
  EXPECT_EQ(u->dump(), "(a + e2)");
  EXPECT_EQ(u->bbox.max(), Vec3(1, 1, 1));
}

TEST(CSGTerm, DumpIsInfix)
{
  EXPECT_EQ(D(U(prim("cube1"), prim("sphere2")), prim("cylinder3"))->dump(), "((cube1 + sphere2) - cylinder3)");
  EXPECT_EQ(I(prim("a"), D(prim("b"), prim("c")))->dump(), "(a * (b - c))");
  EXPECT_EQ(prim("cube7")->dump(), "cube7");
}

TEST(CSGTerm, ALongChainIsFreedWithoutDeepRecursion)
{
  // As a union of very many children makes it.
  const Term leaf = prim("a");
  Term chain = leaf;
  // Each new union holds the previous one as its left operand, so destruction by nested destructor
  // calls would go a million levels deep.
  for (int i = 0; i < 1000000; ++i) chain = std::make_shared<CSGTerm>(CSGTerm::Union, chain, leaf);
  // A weak pointer watches the top term without keeping it alive.
  const std::weak_ptr<CSGTerm> watch = chain;
  chain.reset();
  EXPECT_TRUE(watch.expired());
  // The chain held the leaf as the right operand of each union and as the left of the first; a
  // count of 1 shows that all those references were released.
  EXPECT_EQ(leaf.use_count(), 1);
}

} // namespace
