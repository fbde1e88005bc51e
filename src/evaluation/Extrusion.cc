// Linear and rotational extrusion of a profile into a triangle mesh.
#include "Extrusion.h"

#include "CheckedArithmetic.h"

#include "GeometryHelpers.h"
#include "LinearExtrudeNode.h"
#include "Messages.h"
#include "NumberFormat.h"
#include "PolySet.h"
#include "Polygon2d.h"
#include "RotateExtrudeNode.h"

#include <boost/format.hpp>
#include <cmath>
#include <memory>

namespace {

const double pi = 3.141592653589793;

double signedArea(const std::vector<Vec2> &v)
{
  double area = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const Vec2 &a = v[i];
    const Vec2 &b = v[(i + 1) % v.size()];
    area += a.x() * b.y() - b.x() * a.y();
  }
  return area / 2;
}

// The outline's vertices in the winding its flag stands for: outer outlines counter-
// clockwise, holes clockwise. The walls are built from that order, and the caps are
// oriented by nesting alone, so a reversed outline would leave the walls facing in.
std::vector<Vec2> orientedVertices(const PolygonOutline &outline)
{
  std::vector<Vec2> v = outline.vertices;
  const double area = signedArea(v);
  if ((outline.positive && area < 0) || (!outline.positive && area > 0)) std::reverse(v.begin(), v.end());
  return v;
}

// diag(scale) * Rot(-degrees), without translation.
Transform2 scaledRotation(double degrees, double sx, double sy)
{
  const double a = -degrees * pi / 180;
  Transform2 t = Transform2::Identity();
  t.matrix() << sx * std::cos(a), -sx * std::sin(a), 0, sy * std::sin(a), sy * std::cos(a), 0, 0, 0, 1;
  return t;
}

void appendTriangle(PolySet &ps, const Vec3 &a, const Vec3 &b, const Vec3 &c)
{
  ps.beginPolygon();
  ps.addVertex(a);
  ps.addVertex(b);
  ps.addVertex(c);
}

// The triangles of a tessellation moved to height z, reversed for a bottom cap.
void appendCap(PolySet &ps, const Polygon2d &polygon, double z, bool reverse)
{
  std::unique_ptr<PolySet> tess(polygon.tesselate());
  if (!tess) return;
  for (const auto &triangle : tess->polygons) {
    ps.beginPolygon();
    if (reverse) {
      for (auto v = triangle.rbegin(); v != triangle.rend(); ++v) ps.addVertex(v->x(), v->y(), z);
    }
    else {
      for (const auto &v : triangle) ps.addVertex(v.x(), v.y(), z);
    }
  }
}

Vec3 lift(const Transform2 &t, const Vec2 &v, double z)
{
  const Vec2 p = t * v;
  return Vec3(p.x(), p.y(), z);
}

} // namespace

namespace Extrusion {

PolySet *linearExtrude(const LinearExtrudeNode &node, const Polygon2d &profile)
{
  auto ps = std::make_unique<PolySet>(3);
  ps->convexity = node.convexity;
  if (node.height <= 0) return ps.release();

  double h1 = 0, h2 = node.height;
  if (node.center) {
    h1 = -node.height / 2;
    h2 = node.height / 2;
  }

  appendCap(*ps, profile, h1, true);
  if (node.scale_x > 0 || node.scale_y > 0) {
    Polygon2d top(profile);
    top.transform(scaledRotation(node.twist, node.scale_x, node.scale_y));
    appendCap(*ps, top, h2, false);
  }

  const unsigned int slices = node.slices < 1 ? 0 : static_cast<unsigned int>(node.slices);
  // Two triangles per slice and outline vertex, reserved at once: a count no memory can
  // hold ends the run with the out-of-memory message now, not after a long fill.
  size_t sides = 0;
  for (const PolygonOutline &outline : profile.outlines()) sides = Checked::add(sides, outline.vertices.size());
  ps->reservePolygons(Checked::multiply(Checked::multiply(slices, sides), 2));
  for (unsigned int j = 0; j < slices; ++j) {
    const unsigned int k = j + 1;
    const double rot1 = node.twist * j / slices;
    const double rot2 = node.twist * k / slices;
    const double z1 = h1 + (h2 - h1) * j / slices;
    const double z2 = h1 + (h2 - h1) * k / slices;
    const double s1x = 1 - j * (1 - node.scale_x) / slices, s1y = 1 - j * (1 - node.scale_y) / slices;
    const double s2x = 1 - k * (1 - node.scale_x) / slices, s2y = 1 - k * (1 - node.scale_y) / slices;
    const Transform2 t1 = scaledRotation(rot1, s1x, s1y);
    const Transform2 t2 = scaledRotation(rot2, s2x, s2y);
    const bool split = std::sin((rot1 - rot2) * pi / 180) > 0;
    // Where the top of the slice has shrunk to a point, its second triangle is empty.
    const bool topHasArea = s2x > 0 || s2y > 0;

    for (const PolygonOutline &outline : profile.outlines()) {
      const std::vector<Vec2> v = orientedVertices(outline);
      const size_t n = v.size();
      if (n == 0) continue;
      Vec3 p1 = lift(t1, v[0], z1), p2 = lift(t2, v[0], z2);
      for (size_t i = 1; i <= n; ++i) {
        const Vec3 c1 = lift(t1, v[i % n], z1), c2 = lift(t2, v[i % n], z2);
        if (split != !outline.positive) {
          appendTriangle(*ps, c1, c2, p1);
          if (topHasArea) appendTriangle(*ps, p2, p1, c2);
        }
        else {
          appendTriangle(*ps, c1, p2, p1);
          if (topHasArea) appendTriangle(*ps, c1, c2, p2);
        }
        p1 = c1;
        p2 = c2;
      }
    }
  }
  return ps.release();
}

PolySet *rotateExtrude(const RotateExtrudeNode &node, const Polygon2d &profile)
{
  auto ps = std::make_unique<PolySet>(3);
  ps->convexity = node.convexity;

  for (const PolygonOutline &outline : profile.outlines()) {
    const std::vector<Vec2> v = orientedVertices(outline);
    double min = 0, max = 0;
    for (const Vec2 &p : outline.vertices) {
      min = std::fmin(min, p.x());
      max = std::fmax(max, p.x());
      if ((max - min) > max && (max - min) > std::fabs(min)) {
        printMessage(str(boost::format("ERROR: all points for rotate_extrude() must have the same X coordinate "
                                       "sign (range is %s -> %s)") %
                         formatFixedNumber(min, 2) % formatFixedNumber(max, 2)));
        return nullptr;
      }
    }
    const int fragments = fragmentCountForRadius(max - min, node.fn, node.fs, node.fa);
    ps->reservePolygons(Checked::multiply(Checked::multiply(size_t(fragments), v.size()), 2));
    // At negative x the ring map mirrors the profile: wind the other way to face out.
    const bool mirrored = min < 0;
    const size_t n = v.size();

    auto ring = [&](int index) {
      const double a = 2 * pi * (index % fragments) / fragments - pi / 2;
      std::vector<Vec3> points;
      points.reserve(n);
      for (const Vec2 &p : v) points.emplace_back(p.x() * std::sin(a), p.x() * std::cos(a), p.y());
      return points;
    };
    std::vector<Vec3> current = ring(0);
    for (int j = 0; j < fragments; ++j) {
      const std::vector<Vec3> next = ring(j + 1);
      for (size_t i = 0; i < n; ++i) {
        const size_t i2 = (i + 1) % n;
        if (mirrored) {
          appendTriangle(*ps, current[i], next[i2], current[i2]);
          appendTriangle(*ps, current[i], next[i], next[i2]);
        }
        else {
          appendTriangle(*ps, current[i2], next[i2], current[i]);
          appendTriangle(*ps, next[i2], next[i], current[i]);
        }
      }
      current = next;
    }
  }
  return ps.release();
}

} // namespace Extrusion
