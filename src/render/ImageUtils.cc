// Image flipping and PNG encoding through LodePNG.
#include "ImageUtils.h"

#include <cstddef>
#include <cstring>
#include <fstream>
#include <iostream>
#include <lodepng.h>
#include <vector>

void flipImage(const unsigned char *src, unsigned char *dst, int bytesPerPixel, int width, int height)
{
  // size_t throughout: a large image's byte count does not fit an int.
  const size_t rowLength = size_t(bytesPerPixel) * size_t(width);
  // Row i lands in row height - 1 - i: with 3 rows, 0 goes to 2, 1 stays and 2 goes to 0. memcpy
  // needs separate buffers, so this cannot flip in place.
  for (size_t i = 0; i < size_t(height); ++i) {
    std::memcpy(dst + (size_t(height) - 1 - i) * rowLength, src + i * rowLength, rowLength);
  }
}

bool writePng(std::ostream &output, const unsigned char *pixels, int width, int height)
{
  lodepng::State state;
  // Always truecolour without alpha, whatever the pixels hold.
  state.encoder.auto_convert = 0;
  // This sets the format of the file only; the input keeps LodePNG's default raw format, 8-bit
  // RGBA, so pixels must hold four bytes per pixel.
  state.info_png.color.colortype = LCT_RGB;
  state.info_png.color.bitdepth = 8;

  std::vector<unsigned char> png;
  // The whole PNG is built in memory first, so an encoder error leaves the stream untouched.
  if (lodepng::encode(png, pixels, unsigned(width), unsigned(height), state) != 0) return false;

  output.write(reinterpret_cast<const char *>(png.data()), std::streamsize(png.size()));
  if (output.bad()) std::cerr << "Error writing to ostream\n";
  return output.good();
}

bool writePngFile(const std::string &fileName, const unsigned char *pixels, int width, int height)
{
  std::ofstream output(fileName, std::ios::out | std::ios::binary | std::ios::trunc);
  if (!output.is_open()) {
    std::cerr << "Can't open file " << fileName << " for export.";
    return false;
  }
  writePng(output, pixels, width, height);
  output.close();
  return true;
}
