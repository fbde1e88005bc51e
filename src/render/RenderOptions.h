// The process-wide rendering defaults: the CSG term limit of previews, the image size a
// camera starts with, the far clipping distance and the colour table.
#pragma once

#include <Eigen/Core>
#include <map>

class RenderOptions
{
public:
  using Rgba = Eigen::Vector4f;

  // The one instance, made on the first call and never destroyed.
  static RenderOptions *instance();

  // Only the keys of the table are ever asked for; any other key is a programming error.
  Rgba color(int key) const { return colors.at(key); }

  unsigned int csgLimit;
  int imageWidth;
  int imageHeight;
  double farClipDistance;
  std::map<int, Rgba> colors;

private:
  RenderOptions();
};
