// The polygon mesh: construction, cache cost, box, dump, transform, resize and the
// OpenGL entry points of its drawing.
#include "PolySet.h"

#include "CheckedArithmetic.h"
#include "GlDrawSink.h"
#include "MatrixText.h"
#include "PolySetDrawing.h"

#include <algorithm>
#include <cmath>
#include <sstream>

PolySet::PolySet(unsigned int dim, boost::tribool convex) : dim(dim), convex(convex) {}

PolySet::PolySet(const Polygon2d &polygon) : polygon2d(polygon), dim(2), convex(boost::indeterminate) {}

size_t PolySet::memorySize() const
{
  size_t size = 0;
  for (const auto &polygon : polygons) size += polygon.size() * sizeof(Vec3);
  // The embedded polygon counts its own object.
  return size + polygon2d.memorySize() + sizeof(PolySet) - sizeof(Polygon2d);
}

BoundingBox PolySet::getBoundingBox() const
{
  BoundingBox box;
  for (const auto &polygon : polygons) {
    for (const auto &v : polygon) box.extend(v);
  }
  return box;
}

std::string PolySet::dump() const
{
  std::ostringstream out;
  out << "PolySet:"
      << "\n dimensions:" << dim << "\n convexity:" << convexity << "\n num polygons: " << polygons.size()
      << "\n num outlines: " << polygon2d.outlines().size() << "\n polygons data:";
  for (const auto &polygon : polygons) {
    out << "\n  polygon begin:";
    for (const auto &v : polygon) out << "\n   vertex:" << matrixText({v.x(), v.y(), v.z()}, "\n");
  }
  out << "\n outlines data:" << polygon2d.dump() << "\nPolySet end";
  return out.str();
}

Geometry *PolySet::copy() const { return new PolySet(*this); }

void PolySet::reservePolygons(size_t count)
{
  const size_t total = Checked::add(polygons.size(), count);
  Checked::requireBytes(total, sizeof(Polygon));
  polygons.reserve(total);
}

void PolySet::merge(const PolySet &other)
{
  polygons.insert(polygons.end(), other.polygons.begin(), other.polygons.end());
}

void PolySet::transform(const Transform3 &m)
{
  // Without the reversal a mirrored mesh would come out inside out.
  const bool mirrored = m.linear().determinant() < 0;
  for (auto &polygon : polygons) {
    for (auto &v : polygon) v = m * v;
    if (mirrored) std::reverse(polygon.begin(), polygon.end());
  }
}

void PolySet::resize(const Vec3 &newsize, const Eigen::Matrix<bool, 3, 1> &autosize)
{
  const BoundingBox box = getBoundingBox();

  // The axis of the largest new size; ties keep the earlier axis.
  int maxAxis = 0;
  if (newsize.y() > newsize.x()) maxAxis = 1;
  if (newsize.z() > newsize[maxAxis]) maxAxis = 2;

  // An axis of zero extent has no finite factor; it keeps factor 1 so that no vertex
  // becomes infinite or NaN.
  Vec3 scale(1, 1, 1);
  for (int i = 0; i < 3; ++i) {
    if (newsize[i] > 0) {
      const double extent = box.max()[i] - box.min()[i];
      // A mesh wider than the largest double is measured by its halves; the plain
      // difference would make the factor 0 and flatten it.
      const double f =
          std::isinf(extent) ? (newsize[i] / 2) / (box.max()[i] / 2 - box.min()[i] / 2) : newsize[i] / extent;
      if (std::isfinite(f)) scale[i] = f;
    }
  }
  const double autoscale = scale[maxAxis];

  Transform3 scaling = Transform3::Identity();
  for (int i = 0; i < 3; ++i) {
    scaling.matrix()(i, i) = (autosize[i] && !(newsize[i] > 0)) ? autoscale : scale[i];
  }
  transform(scaling);
}

void PolySet::drawFaces(int csgmode, const Transform3 &m, int * /*shaderInfo*/) const
{
  GlDrawSink sink;
  drawPolySetFaces(*this, sink, csgmode, m.matrix().determinant() < 0);
}

void PolySet::drawEdges(int csgmode) const
{
  GlDrawSink sink;
  drawPolySetEdges(*this, sink, csgmode);
}
