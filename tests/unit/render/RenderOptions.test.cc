// The render defaults and the colour table.
#include "RenderOptions.h"

#include <gtest/gtest.h>

namespace {
// The defaults are read through the one shared instance, so a test that changed a field would
// change it for later tests in the same process.
TEST(RenderOptions, OneInstanceWithItsDefaults)
{
  RenderOptions *options = RenderOptions::instance();
  EXPECT_EQ(options, RenderOptions::instance());
  EXPECT_EQ(options->csgLimit, 100000u);
  EXPECT_EQ(options->imageWidth, 512);
  EXPECT_EQ(options->imageHeight, 512);
  EXPECT_EQ(options->farClipDistance, 100000.0);
}

TEST(RenderOptions, Colours)
{
  struct Row
  {
    int key;
    float red, green, blue;
  };
  const Row rows[] = {
      {0, 1.0f, 1.0f, 229 / 255.0f},
      {1, 249 / 255.0f, 215 / 255.0f, 44 / 255.0f},
      {2, 157 / 255.0f, 203 / 255.0f, 81 / 255.0f},
      {9, 128 / 255.0f, 0.0f, 0.0f},
  };
  const RenderOptions *options = RenderOptions::instance();
  // With four entries in all, the four rows below cover the whole table; its keys skip from 2 to
  // 9.
  EXPECT_EQ(options->colors.size(), 4u);
  for (const Row &row : rows) {
    const RenderOptions::Rgba c = options->color(row.key);
    // Exact equality works because the expected values are float quotients such as 229 / 255.0f,
    // not rounded decimals.
    EXPECT_EQ(c[0], row.red) << row.key;
    EXPECT_EQ(c[1], row.green) << row.key;
    EXPECT_EQ(c[2], row.blue) << row.key;
    EXPECT_EQ(c[3], 1.0f) << row.key;
  }
}
} // namespace
