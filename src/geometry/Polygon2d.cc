// The 2D outline set: its cache cost, box, dump, transform and resize.
#include "Polygon2d.h"

#include "MatrixText.h"
#include "Messages.h"

#include <algorithm>
#include <cmath>

size_t Polygon2d::memorySize() const
{
  size_t size = sizeof(Polygon2d);
  for (const auto &outline : theOutlines) {
    size += sizeof(PolygonOutline) + outline.vertices.size() * sizeof(Vec2);
  }
  return size;
}

BoundingBox Polygon2d::getBoundingBox() const
{
  BoundingBox box;
  for (const auto &outline : theOutlines) {
    for (const auto &v : outline.vertices) box.extend(Vec3(v.x(), v.y(), 0));
  }
  return box;
}

std::string Polygon2d::dump() const
{
  std::string text;
  for (const auto &outline : theOutlines) {
    text += "contour:\n";
    for (const auto &v : outline.vertices) text += "  " + matrixText({v.x(), v.y()}, " ");
    text += "\n";
  }
  return text;
}

Geometry *Polygon2d::copy() const { return new Polygon2d(*this); }

void Polygon2d::transform(const Transform2 &matrix)
{
  if (matrix.matrix().determinant() == 0) {
    printMessage("Warning: Scaling a 2D object with 0 - removing object");
    theOutlines.clear();
    return;
  }
  // The orientation of the image follows the linear part alone; without the reversal
  // a mirrored outer outline would run clockwise and read as a hole.
  const bool mirrored = matrix.linear().determinant() < 0;
  for (auto &outline : theOutlines) {
    for (auto &v : outline.vertices) v = matrix * v;
    if (mirrored) std::reverse(outline.vertices.begin(), outline.vertices.end());
  }
}

void Polygon2d::resize(const Vec2 &newSize, const Eigen::Matrix<bool, 2, 1> &autoSize)
{
  const BoundingBox box = getBoundingBox();
  const Vec2 extent(box.max().x() - box.min().x(), box.max().y() - box.min().y());

  // A zero extent has no finite factor; such an axis keeps its size rather than
  // turning its vertices into infinities.
  auto factor = [](double size, double length) {
    if (!(size > 0)) return 1.0;
    const double f = size / length;
    return std::isfinite(f) ? f : 1.0;
  };

  // NaN counts as not zero here.
  const int maxDim = (newSize.y() != 0 && newSize.y() > newSize.x()) ? 1 : 0;
  const double sx = factor(newSize.x(), extent.x());
  const double sy = factor(newSize.y(), extent.y());
  const double autoScale = factor(newSize[maxDim], extent[maxDim]);

  const double fx = (newSize.x() > 0 || !autoSize.x()) ? sx : autoScale;
  const double fy = (newSize.y() > 0 || !autoSize.y()) ? sy : autoScale;

  Transform2 scaling = Transform2::Identity();
  scaling.matrix().diagonal() << fx, fy, 1;
  transform(scaling);
}
