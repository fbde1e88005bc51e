// Flipping images and encoding them as 8-bit RGB PNG.
#include "ImageUtils.h"

#include <gtest/gtest.h>
#include <lodepng.h>
#include <sstream>
#include <vector>

namespace {
std::vector<unsigned char> bytesOf(const std::string &text)
{
  return std::vector<unsigned char>(text.begin(), text.end());
}

TEST(FlipImage, RowsInReverseOrder)
{
  // Rows A and B of 2 pixels of 4 bytes: each row is 8 bytes.
  const std::vector<unsigned char> src = {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18};
  std::vector<unsigned char> dst(src.size(), 0);
  flipImage(src.data(), dst.data(), 4, 2, 2);
  EXPECT_EQ(dst, (std::vector<unsigned char>{11, 12, 13, 14, 15, 16, 17, 18, 1, 2, 3, 4, 5, 6, 7, 8}));

  // An odd number of rows keeps the middle one; 3 bytes per pixel.
  const std::vector<unsigned char> three = {1, 1, 1, 2, 2, 2, 3, 3, 3};
  std::vector<unsigned char> flipped(three.size(), 0);
  flipImage(three.data(), flipped.data(), 3, 1, 3);
  EXPECT_EQ(flipped, (std::vector<unsigned char>{3, 3, 3, 2, 2, 2, 1, 1, 1}));

  unsigned char untouched = 9;
  flipImage(src.data(), &untouched, 4, 2, 0);
  EXPECT_EQ(untouched, 9);
}

TEST(WritePng, AlwaysEightBitRgbWhateverTheAlpha)
{
  // Opaque, transparent and half-transparent pixels: the alpha is dropped, not applied.
  const std::vector<unsigned char> rgba = {255, 0, 0, 255, 0, 255, 0, 0, 10, 20, 30, 128, 1, 2, 3, 255};
  std::ostringstream output;
  ASSERT_TRUE(writePng(output, rgba.data(), 2, 2));
  const std::vector<unsigned char> png = bytesOf(output.str());
  ASSERT_GT(png.size(), 33u);
  // IHDR follows the signature: width, height, bit depth 8, colour type 2.
  EXPECT_EQ(png[16 + 8], 8);
  EXPECT_EQ(png[16 + 9], 2);
  EXPECT_EQ(png[16 + 12], 0) << "interlaced";

  std::vector<unsigned char> rgb;
  unsigned width = 0, height = 0;
  ASSERT_EQ(lodepng::decode(rgb, width, height, png, LCT_RGB, 8), 0u);
  EXPECT_EQ(width, 2u);
  EXPECT_EQ(height, 2u);
  EXPECT_EQ(rgb, (std::vector<unsigned char>{255, 0, 0, 0, 255, 0, 10, 20, 30, 1, 2, 3}));
}

TEST(WritePng, FailedStream)
{
  const std::vector<unsigned char> rgba(16, 200);
  std::ostringstream output;
  output.setstate(std::ios::badbit);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(writePng(output, rgba.data(), 2, 2));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error writing to ostream\n");

  // Only the fail bit: false, but no message.
  std::ostringstream failed;
  failed.setstate(std::ios::failbit);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(writePng(failed, rgba.data(), 2, 2));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(WritePngFile, FileThatCannotBeOpened)
{
  const unsigned char pixel[4] = {1, 2, 3, 4};
  testing::internal::CaptureStderr();
  EXPECT_FALSE(writePngFile("/nonexistent-folder/x.png", pixel, 1, 1));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can't open file /nonexistent-folder/x.png for export.");
}
} // namespace
