// Linear and rotational extrusion of a profile into a triangle mesh.
#include "Extrusion.h"

#include "CheckedArithmetic.h"

#include "GeometryChecks.h"
#include "GeometryHelpers.h"
#include "LinearExtrudeNode.h"
#include "MathConstants.h"
#include "Messages.h"
#include "NumberFormat.h"
#include "PolySet.h"
#include "Polygon2d.h"
#include "RotateExtrudeNode.h"

#include <algorithm>
#include <array>
#include <boost/format.hpp>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

using MathConstants::pi;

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

namespace {

// Where the top has shrunk to a line (one scale 0), the top edges of the walls all lie
// on it, running both ways, and must meet edge to edge to close the mesh. Each outline's
// top edges close up among themselves (a loop on a line runs each way as often): an edge
// met whole by one of its outline running the other way stays as it is, the others are
// split at the ends of its outline's other such edges, so that their pieces meet.
// Matching across outlines, or splitting at every corner, would close the mesh too, but
// would put four faces on one edge wherever a hole's walls end on the line beside the
// outer ones, which the exact writers refuse.
// The corners are on an axis (the image of diag(scale)), so one coordinate orders them.
class TopLine
{
public:
  // axis: the coordinate (0 for x, 1 for y) that varies along the line.
  TopLine(const Polygon2d &profile, const Transform2 &top, int axis) : along(axis)
  {
    std::vector<double> values;
    for (const PolygonOutline &outline : profile.outlines()) {
      for (const Vec2 &v : outline.vertices) values.push_back((top * v)[along]);
    }
    std::sort(values.begin(), values.end());
    // Corners that meet on the line in exact arithmetic (both ends of an edge across
    // it, turned by a multiple of 90 degrees) miss each other by rounding; apart by a
    // few units of the last place they would make slivers the six-digit writers lose.
    // Such a cluster becomes its first corner.
    const double largest = values.empty() ? 0 : std::max(std::fabs(values.front()), std::fabs(values.back()));
    const double tolerance = std::ldexp(largest, -40);
    for (double value : values) {
      if (clusters.empty() || value - clusters.back() > tolerance) clusters.push_back(value);
    }
    clusterEnds = clusters;
    for (double &end : clusterEnds) end += tolerance;

    // The top edges outline by outline, in the order the walls are made, each from its
    // C2 to its P2.
    using Key = std::pair<double, double>;
    auto span = [](const Key &e) { return Key(std::min(e.first, e.second), std::max(e.first, e.second)); };
    for (const PolygonOutline &outline : profile.outlines()) {
      const std::vector<Vec2> v = orientedVertices(outline);
      std::vector<Key> edges;
      for (size_t i = 1; i <= v.size(); ++i) {
        edges.emplace_back(snapped((top * v[i % v.size()])[along]), snapped((top * v[i - 1])[along]));
      }
      std::map<Key, std::array<size_t, 2>> runs; // per span: the edges running up, down
      for (const Key &e : edges) {
        if (e.first != e.second) ++runs[span(e)][e.first > e.second];
      }
      std::map<Key, std::array<size_t, 2>> keptWhole;
      std::vector<double> ends;
      const size_t first = split.size();
      split.resize(first + edges.size(), false);
      for (size_t i = 0; i < edges.size(); ++i) {
        const Key &e = edges[i];
        if (e.first == e.second) continue;
        const std::array<size_t, 2> &both = runs[span(e)];
        size_t &kept = keptWhole[span(e)][e.first > e.second];
        if (kept < std::min(both[0], both[1])) {
          ++kept;
          continue;
        }
        split[first + i] = true;
        ends.push_back(e.first);
        ends.push_back(e.second);
      }
      std::sort(ends.begin(), ends.end());
      ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
      corners.insert(corners.end(), edges.size(), std::make_shared<const std::vector<double>>(std::move(ends)));
    }
  }

  int axis() const { return along; }

  // A corner of the top row on the line: its cluster's corner, the other coordinate 0
  // (it may be -0 in one corner and +0 in the next, which the writers write apart).
  Vec3 onLine(const Vec3 &p) const
  {
    Vec3 q = p;
    q[along] = snapped(p[along]);
    q[1 - along] = 0;
    return q;
  }

  // The corners inside the top edge of the given number (in the order the walls are
  // made), from its C2 to its P2; none for an edge that stays whole.
  std::vector<Vec3> inside(size_t edge, const Vec3 &from, const Vec3 &to) const
  {
    std::vector<Vec3> result;
    if (!split[edge]) return result;
    const std::vector<double> &ends = *corners[edge];
    const double lo = std::min(from[along], to[along]), hi = std::max(from[along], to[along]);
    const auto first = std::upper_bound(ends.begin(), ends.end(), lo);
    const auto last = std::lower_bound(ends.begin(), ends.end(), hi);
    for (auto c = first; c < last; ++c) {
      Vec3 corner = from;
      corner[along] = *c;
      result.push_back(corner);
    }
    if (from[along] > to[along]) std::reverse(result.begin(), result.end());
    return result;
  }

private:
  double snapped(double value) const
  {
    const auto cluster = std::lower_bound(clusterEnds.begin(), clusterEnds.end(), value);
    return clusters[cluster - clusterEnds.begin()];
  }

  int along;
  std::vector<double> clusters;    // ascending, the first corner of each cluster
  std::vector<double> clusterEnds; // the largest value each cluster takes
  std::vector<bool> split;         // per top edge
  // Per top edge, the ends of the split edges of its outline (shared by the outline).
  std::vector<std::shared_ptr<const std::vector<double>>> corners;
};

// value * i / n for the slice i of n. Near the largest double the product overflows
// where the share does not; only then is the fraction taken first, which rounds
// differently.
double share(double value, unsigned int i, unsigned int n)
{
  const double plain = value * i / n;
  return std::isfinite(plain) ? plain : value * (static_cast<double>(i) / n);
}

} // namespace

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
  // Finite parameters can still overflow on the way (a twist turned into radians, a
  // scale times a coordinate); such an object is removed rather than handed on.
  auto notFinite = [] {
    GeometryChecks::warnNotFinite("linear_extrude");
    return nullptr;
  };

  appendCap(*ps, profile, h1, true);
  const Transform2 topTransform = scaledRotation(node.twist, node.scale_x, node.scale_y);
  if (node.scale_x > 0 || node.scale_y > 0) {
    Polygon2d top(profile);
    top.transform(topTransform);
    if (!GeometryChecks::hasOnlyFiniteCoordinates(top)) return notFinite();
    appendCap(*ps, top, h2, false);
  }

  const unsigned int slices = node.slices < 1 ? 0 : static_cast<unsigned int>(node.slices);
  // Row k of the walls: its turn, and the map and height of its corners. A scale below
  // 2^-53 rounds to 0 in the top row although the cap is made; that row is then the
  // cap's outline itself, or the walls would close on a line or point inside the cap.
  struct Row
  {
    double rotation;
    Transform2 map;
    double z;
  };
  auto row = [&](unsigned int k) {
    const double rotation = share(node.twist, k, slices);
    const double sx = 1 - share(1 - node.scale_x, k, slices), sy = 1 - share(1 - node.scale_y, k, slices);
    if (k == slices && ((sx == 0 && node.scale_x != 0) || (sy == 0 && node.scale_y != 0))) {
      return Row{rotation, topTransform, h2};
    }
    return Row{rotation, scaledRotation(rotation, sx, sy), h1 + share(h2 - h1, k, slices)};
  };
  // With one scale 0 the top is a line along the other axis; with both, a point. There
  // is no cap then, and the top row of the walls is all there is of the top; it is
  // checked before the top line is laid out from it.
  std::unique_ptr<TopLine> topLine;
  if (slices > 0 && (node.scale_x == 0 || node.scale_y == 0)) {
    const Row top = row(slices);
    for (const PolygonOutline &outline : profile.outlines()) {
      for (const Vec2 &v : outline.vertices) {
        if (!(top.map * v).allFinite()) return notFinite();
      }
    }
    if ((node.scale_x == 0) != (node.scale_y == 0)) {
      topLine = std::make_unique<TopLine>(profile, top.map, node.scale_x == 0 ? 1 : 0);
    }
  }

  // Two triangles per slice and outline vertex, reserved at once: a count no memory can
  // hold ends the run with the out-of-memory message now, not after a long fill.
  size_t sides = 0;
  for (const PolygonOutline &outline : profile.outlines()) sides = Checked::add(sides, outline.vertices.size());
  ps->reservePolygons(Checked::multiply(Checked::multiply(slices, sides), 2));
  for (unsigned int j = 0; j < slices; ++j) {
    const unsigned int k = j + 1;
    const Row bottom = row(j), top = row(k);
    const double rot1 = bottom.rotation, rot2 = top.rotation;
    const Transform2 &t1 = bottom.map, &t2 = top.map;
    const double z1 = bottom.z, z2 = top.z;
    const bool split = std::sin((rot1 - rot2) * pi / 180) > 0;
    const TopLine *line = k == slices ? topLine.get() : nullptr;

    size_t topEdgeNumber = 0;
    for (const PolygonOutline &outline : profile.outlines()) {
      const std::vector<Vec2> v = orientedVertices(outline);
      const size_t n = v.size();
      if (n == 0) continue;
      auto upper = [&](const Vec2 &corner) {
        const Vec3 p = lift(t2, corner, z2);
        return line ? line->onLine(p) : p;
      };
      Vec3 p1 = lift(t1, v[0], z1), p2 = upper(v[0]);
      if (!p1.allFinite() || !p2.allFinite()) return notFinite();
      for (size_t i = 1; i <= n; ++i) {
        const Vec3 c1 = lift(t1, v[i % n], z1), c2 = upper(v[i % n]);
        if (!c1.allFinite() || !c2.allFinite()) return notFinite();
        // Where the top edge has shrunk to a point (all of the top, when it is one), the
        // second triangle of the quadrilateral is empty and left out.
        const bool topEdge = c2 != p2;
        // The top edge runs from C2 to P2 in the second triangle; on a top line it
        // passes through the corners inside it, one triangle to each piece.
        std::vector<Vec3> run{c2};
        if (topEdge && line) {
          const std::vector<Vec3> inside = line->inside(topEdgeNumber, c2, p2);
          run.insert(run.end(), inside.begin(), inside.end());
        }
        ++topEdgeNumber;
        run.push_back(p2);
        // Which bottom corner the top edge's triangles share. On a top line the walls
        // of both sides end in the line, and a wall's triangle could lie in the plane of
        // the wall across it, or be that wall's triangle turned over; taking the corner
        // farther out on its own side keeps them apart. The solid lies on the left of the
        // walk, so the direction the top edge runs tells which way the wall faces. Over
        // a piece of the line the solid lies between the walls of an outer outline, so
        // each is on the side it faces; the walls of a hole have the hole between them
        // and are on the side they face away from.
        bool apexAtStart = split != !outline.positive;
        if (topEdge && line) {
          const int along = line->axis(), across = 1 - along;
          const bool forward = c2[along] > p2[along];
          const bool facesUp = along == 0 ? !forward : forward;
          const bool sideIsUp = facesUp == outline.positive;
          if (p1[across] != c1[across]) apexAtStart = sideIsUp == (p1[across] > c1[across]);
        }
        if (apexAtStart) {
          appendTriangle(*ps, c1, c2, p1);
          if (topEdge) {
            for (size_t r = 0; r + 1 < run.size(); ++r) appendTriangle(*ps, run[r + 1], p1, run[r]);
          }
        }
        else {
          appendTriangle(*ps, c1, p2, p1);
          if (topEdge) {
            for (size_t r = 0; r + 1 < run.size(); ++r) appendTriangle(*ps, c1, run[r], run[r + 1]);
          }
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
    const int fragments = fragmentCountForRadius(max - min, node.resolution());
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
