// The colour-name table: its size, its spellings and its values on the 0-255 scale.
// The tables below are laid out by hand, row by row: no automatic layout.
// clang-format off
#include "ColorNames.h"

#include <cctype>
#include <gtest/gtest.h>

namespace {
TEST(ColorNames, HoldsTheWebKeywordsAndTransparent)
{
  EXPECT_EQ(colorNameTable().size(), 148u);
  for (const auto &entry : colorNameTable()) {
    for (char c : entry.first) EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c))) << entry.first;
    EXPECT_EQ(entry.second[3], entry.first == "transparent" ? 0.0f : 1.0f) << entry.first;
  }
}

TEST(ColorNames, ValuesAreTheStandardOnesOver255)
{
  struct Row
  {
    const char *name;
    int r, g, b;
  };
  // Among them the names whose web values differ from other colour tables.
  const Row rows[] = {
    {"gray", 128, 128, 128},   {"grey", 128, 128, 128},     {"green", 0, 128, 0},
    {"maroon", 128, 0, 0},     {"purple", 128, 0, 128},     {"lime", 0, 255, 0},
    {"white", 255, 255, 255},  {"black", 0, 0, 0},          {"red", 255, 0, 0},
    {"aliceblue", 240, 248, 255}, {"yellowgreen", 154, 205, 50}, {"rebeccapurple", -1, -1, -1},
    {"darkslategrey", 47, 79, 79}, {"lightgoldenrodyellow", 250, 250, 210},
    {"cornflowerblue", 100, 149, 237}, {"crimson", 220, 20, 60},
  };
  for (const Row &row : rows) {
    Rgba color(9, 9, 9, 9);
    const bool found = findColorName(row.name, color);
    if (row.r < 0) {
      // A later keyword that the table does not have; nothing is written.
      EXPECT_FALSE(found) << row.name;
      EXPECT_EQ(color, Rgba(9, 9, 9, 9));
      continue;
    }
    ASSERT_TRUE(found) << row.name;
    EXPECT_EQ(color, Rgba(row.r / 255.0f, row.g / 255.0f, row.b / 255.0f, 1.0f)) << row.name;
  }
}

TEST(ColorNames, TransparentIsAllZeroAndNamesAreExact)
{
  Rgba color;
  ASSERT_TRUE(findColorName("transparent", color));
  EXPECT_EQ(color, Rgba(0, 0, 0, 0));
  // The table is keyed by lower-case names; callers lower-case first.
  EXPECT_FALSE(findColorName("Red", color));
  EXPECT_FALSE(findColorName("red ", color));
  EXPECT_FALSE(findColorName("", color));
}
} // namespace
// clang-format on
