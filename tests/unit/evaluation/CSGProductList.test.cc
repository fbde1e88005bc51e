// Product lists: the order and join types of flattened leaves, inherited flags, the
// preview box and the list's text.
#include "CSGProductList.h"

#include "CSGTestTerms.h"

#include <gtest/gtest.h>

using namespace csgtest;

namespace {

// Reduces a list to label and join type, so a whole flattened tree can be compared in one step.
std::vector<std::pair<std::string, CSGTerm::Type>> entries(const CSGProductList &list)
{
  std::vector<std::pair<std::string, CSGTerm::Type>> out;
  for (const auto &e : list.products) out.emplace_back(e.label, e.type);
  return out;
}

TEST(CSGProductList, ProductsStartWithAUnionEntry)
{
  const Term a = prim("a"), b = prim("b"), c = prim("c"), d = prim("d");
  CSGProductList list;
  // Flattens (a * b - c) + d. The first leaf takes the type handed in, and every other leaf the
  // operator that joins it to what stands on its left, so d opens a second product with Union.
  list.importTerm(U(D(I(a, b), c), d), CSGTerm::Union, CSGTerm::None);
  using P = std::pair<std::string, CSGTerm::Type>;
  // The parentheses around the vector keep the macro from splitting its arguments at the commas
  // inside the braces.
  EXPECT_EQ(
      entries(list),
      (std::vector<P>{
          {"a", CSGTerm::Union}, {"b", CSGTerm::Intersection}, {"c", CSGTerm::Difference}, {"d", CSGTerm::Union}}));
  EXPECT_EQ(list.size(), 4u);
  // Each Union entry after the first starts a new line, so one line is one product.
  EXPECT_EQ(list.dump(false), "+a *b -c\n+d\n");
  // The entry refers to the leaf's own geometry, not to a copy.
  EXPECT_EQ(list.products[2].geom, c->geom);
}

TEST(CSGProductList, FlagsReachEveryLeafBelow)
{
  const Term a = prim("a"), b = prim("b"), c = prim("c");
  const Term highlighted = D(a, b);
  // The flag sits on the difference, not on its leaves, so it must be passed down to a and to the
  // subtracted b. c hangs beside that term and stays unflagged.
  highlighted->flag = CSGTerm::Highlight;
  CSGProductList list;
  list.importTerm(U(highlighted, c), CSGTerm::Union, CSGTerm::None);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list.products[0].flag, CSGTerm::Highlight);
  EXPECT_EQ(list.products[1].flag, CSGTerm::Highlight);
  EXPECT_EQ(list.products[2].flag, CSGTerm::None);

  // A single leaf with its own flag, and a flag handed in, combined by OR.
  const Term single = prim("s");
  single->flag = 1;
  CSGProductList one;
  one.importTerm(single, CSGTerm::Union, 2);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one.products[0].type, CSGTerm::Union);
  // 1 | 2 is 3: the inherited flag is added to the leaf's own and does not replace it.
  EXPECT_EQ(one.products[0].flag, 3);

  CSGProductList none;
  // A null term adds no entry, yet the text of an empty list still ends its line.
  none.importTerm(nullptr, CSGTerm::Union, CSGTerm::None);
  EXPECT_EQ(none.size(), 0u);
  EXPECT_EQ(none.dump(false), "\n");
}

TEST(CSGProductList, BoundingBoxLeavesOutSubtrahendsAndEmptyLeaves)
{
  Transform3 up = Transform3::Identity();
  up.translate(Vec3(0, 0, 10));
  // A unit box lifted by 10, so it spans 10 to 11 in z; the box is expected after the matrix is
  // applied.
  const Term raised = prim("r", Vec3(0, 0, 0), Vec3(1, 1, 1), up);
  // Subtracting can only remove material, so this box must not count; if it did, the result would
  // reach from -100 to 100.
  const Term wide = prim("w", Vec3(-100, -100, -100), Vec3(100, 100, 100));
  const Term other = prim("o", Vec3(5, 5, 5), Vec3(6, 6, 6));
  CSGProductList list;
  list.importTerm(U(D(raised, wide), U(emptyPrim("e"), other)), CSGTerm::Union, CSGTerm::None);
  // The empty leaf is still an entry of the list; only the box passes over it.
  ASSERT_EQ(list.size(), 4u);
  const BoundingBox box = list.getBoundingBox();
  // The lower z of 5 comes from "o" and the upper z of 11 from the lifted "r"; x and y run from 0
  // of "r" to 6 of "o".
  EXPECT_EQ(box.min(), Vec3(0, 0, 5));
  EXPECT_EQ(box.max(), Vec3(6, 6, 11));

  EXPECT_TRUE(CSGProductList().getBoundingBox().isEmpty());
}

TEST(CSGProductList, FullDumpShowsGeometryMatrixAndColour)
{
  Transform3 move = Transform3::Identity();
  move.translate(Vec3(10, 0, -2.5));
  // 0.5f and the -2.5 above are exact in binary, so the expected text holds no rounding digits.
  auto leaf = std::make_shared<CSGTerm>(boxGeometry(Vec3(0, 0, 0), Vec3(1, 1, 1)), move, Rgba(1, 0.5f, 0, 1), "cube1");
  CSGProductList list;
  list.importTerm(leaf, CSGTerm::Union, CSGTerm::None);
  // The geometry's text is taken from the leaf, which keeps this test independent of its format.
  // Matrix entries are padded to the widest one, "-2.5", with the translation in the last column;
  // the colour is a column of four components padded to "0.5".
  EXPECT_EQ(list.dump(true), "+cube1 polyset: \n" + leaf->geom->dump() +
                                 "\n matrix: \n"
                                 "   1    0    0   10\n"
                                 "   0    1    0    0\n"
                                 "   0    0    1 -2.5\n"
                                 "   0    0    0    1\n"
                                 " color: \n"
                                 "  1\n"
                                 "0.5\n"
                                 "  0\n"
                                 "  1\n"
                                 "\n");
}

} // namespace
