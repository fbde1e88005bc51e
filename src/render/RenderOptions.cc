// The render defaults and their colour table.
#include "RenderOptions.h"

namespace {
// Maps 0..255 to 0..1 with full opacity: 51 becomes 0.2.
RenderOptions::Rgba fromBytes(int red, int green, int blue)
{
  return RenderOptions::Rgba(red / 255.0f, green / 255.0f, blue / 255.0f, 1.0f);
}
} // namespace

RenderOptions *RenderOptions::instance()
{
  // Never deleted, so the pointer stays valid even while other static objects are destroyed at
  // exit.
  static RenderOptions *options = new RenderOptions();
  return options;
}

RenderOptions::RenderOptions() : csgLimit(100000), imageWidth(512), imageHeight(512), farClipDistance(100000.0)
{
  // The table has keys 0, 1, 2 and 9; at() throws for others.
  colors[0] = fromBytes(255, 255, 229); // background
  colors[1] = fromBytes(249, 215, 44);  // material
  colors[2] = fromBytes(157, 203, 81);  // cutout
  colors[9] = fromBytes(128, 0, 0);     // crosshairs
}
