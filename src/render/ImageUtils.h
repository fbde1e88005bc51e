// The two image steps behind PNG output: turning GL's bottom-row-first pixels the right
// way up, and encoding 8-bit RGBA pixels as a PNG.
#pragma once

#include <ostream>
#include <string>

// Copies the rows of src into dst in reverse order. The buffers are distinct and hold
// width * height * bytesPerPixel bytes each.
void flipImage(const unsigned char *src, unsigned char *dst, int bytesPerPixel, int width, int height);

// Encodes width * height RGBA pixels as an 8-bit RGB PNG (the alpha is dropped) and
// writes it in one go. True when the stream is still good afterwards; an encoder error
// returns false and writes nothing.
bool writePng(std::ostream &output, const unsigned char *pixels, int width, int height);

// writePng into a file it opens; false only when the file cannot be opened.
bool writePngFile(const std::string &fileName, const unsigned char *pixels, int width, int height);
