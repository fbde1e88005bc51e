// The geometry of the primitive node: meshes with every face counterclockwise seen from
// outside, and 2D outlines with positive outer outlines.
#include "PrimitiveNode.h"

#include "CheckedArithmetic.h"
#include "GeometryHelpers.h"
#include "MathConstants.h"
#include "Messages.h"
#include "PolySet.h"
#include "Polygon2d.h"

#include <boost/format.hpp>
#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

namespace {
using MathConstants::pi;

// Builds the geometry a PrimitiveNode describes: PolySet meshes for the solids, Polygon2d outlines
// for the flat shapes. createGeometry picks one builder by type, and the builder returns a newly
// allocated object that the caller takes over. Sizes that cannot make a shape, NaN and infinity
// among them, give an empty geometry, while an unreadable point in a polyhedron or polygon prints
// an error and gives null. The round shapes share circlePoints, and the shapes made from lists
// share selectedIndex and the point readers.
bool isFinite(double value) { return std::fabs(value) <= DBL_MAX; }

// n points counterclockwise from the positive x axis.
std::vector<Vec2> circlePoints(double r, int n)
{
  std::vector<Vec2> points;
  // Checked before the reserve, so an absurd count is refused before any memory is asked for.
  Checked::requireBytes(size_t(n), sizeof(Vec2));
  points.reserve(n);
  for (int k = 0; k < n; ++k) {
    // For n = 4 the angles are 0, 90, 180 and 270 degrees. The full turn is not repeated, so
    // callers close the ring themselves by wrapping the index.
    const double a = 2 * pi * k / n;
    points.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  return points;
}

PolySet *createCube(const PrimitiveNode &node)
{
  auto *mesh = new PolySet(3, true);
  // Written as a negated conjunction because a NaN fails every comparison: !(x > 0) rejects it,
  // where x <= 0 would let it through.
  if (!(node.x > 0 && node.y > 0 && node.z > 0 && isFinite(node.x) && isFinite(node.y) && isFinite(node.z))) {
    return mesh;
  }
  double x1 = 0, x2 = node.x, y1 = 0, y2 = node.y, z1 = 0, z2 = node.z;
  // A centred edge of 10 runs from -5 to 5 instead of from 0 to 10.
  if (node.center) {
    x1 = -node.x / 2, x2 = node.x / 2;
    y1 = -node.y / 2, y2 = node.y / 2;
    z1 = -node.z / 2, z2 = node.z / 2;
  }
  // The order of the corners is what makes each face point outward; swapping two of them would
  // turn the face or twist it.
  const double faces[6][4][3] = {
      {{x1, y1, z2}, {x2, y1, z2}, {x2, y2, z2}, {x1, y2, z2}}, // top
      {{x1, y2, z1}, {x2, y2, z1}, {x2, y1, z1}, {x1, y1, z1}}, // bottom
      {{x1, y1, z1}, {x2, y1, z1}, {x2, y1, z2}, {x1, y1, z2}}, // front
      {{x2, y1, z1}, {x2, y2, z1}, {x2, y2, z2}, {x2, y1, z2}}, // right
      {{x2, y2, z1}, {x1, y2, z1}, {x1, y2, z2}, {x2, y2, z2}}, // back
      {{x1, y2, z1}, {x1, y1, z1}, {x1, y1, z2}, {x1, y2, z2}}, // left
  };
  for (const auto &face : faces) {
    mesh->beginPolygon();
    for (const auto &corner : face) mesh->addVertex(corner[0], corner[1], corner[2]);
  }
  return mesh;
}

// Stacks rings of n points from top to bottom, joins neighbouring rings with triangles and closes
// both ends with flat caps.
PolySet *createSphere(const PrimitiveNode &node)
{
  // Owned until returned: the size checks below may throw.
  auto mesh = std::make_unique<PolySet>(3, true);
  if (!(node.r1 > 0 && isFinite(node.r1))) return mesh.release();
  const int n = fragmentCountForRadius(node.r1, node.resolution());
  const int rings = n / 2 + n % 2; // (n + 1) / 2 without overflow
  // Two triangles per fragment between rings, two caps: refuse what no memory could hold.
  Checked::requireBytes(Checked::multiply(Checked::multiply(size_t(rings), size_t(n)), 2), 3 * sizeof(Vec3));
  struct Ring
  {
    std::vector<Vec2> points;
    double z;
  };
  std::vector<Ring> ring(rings);
  for (int i = 0; i < rings; ++i) {
    // The half step keeps each ring off the poles, where it would shrink to a point. With n = 8
    // there are 4 rings, the first at 22.5 degrees; for radius 10 it lies at z = 9.24 with radius
    // 3.83. The mesh therefore ends slightly below the full radius at the top and bottom.
    const double phi = (i + 0.5) * pi / rings;
    ring[i].z = node.r1 * std::cos(phi);
    ring[i].points = circlePoints(node.r1 * std::sin(phi), n);
  }

  // The top cap takes the ring in its own order, which is counterclockwise seen from above.
  mesh->beginPolygon();
  for (const Vec2 &p : ring[0].points) mesh->addVertex(p.x(), p.y(), ring[0].z);
  // All rings have n points at the same angles, so point k of one lies below point k of the other.
  // Each four-sided patch is split along the diagonal from the lower next point to the upper point
  // k.
  for (int i = 0; i + 1 < rings; ++i) {
    const Ring &upper = ring[i];
    const Ring &lower = ring[i + 1];
    for (int k = 0; k < n; ++k) {
      // The last fragment wraps round to point 0 and closes the ring.
      const int next = (k + 1) % n;
      mesh->beginPolygon();
      mesh->addVertex(lower.points[k].x(), lower.points[k].y(), lower.z);
      mesh->addVertex(lower.points[next].x(), lower.points[next].y(), lower.z);
      mesh->addVertex(upper.points[k].x(), upper.points[k].y(), upper.z);
      mesh->beginPolygon();
      mesh->addVertex(lower.points[next].x(), lower.points[next].y(), lower.z);
      mesh->addVertex(upper.points[next].x(), upper.points[next].y(), upper.z);
      mesh->addVertex(upper.points[k].x(), upper.points[k].y(), upper.z);
    }
  }
  const Ring &last = ring[rings - 1];
  mesh->beginPolygon();
  // Taken backwards, since the bottom cap is seen from below.
  for (int k = n - 1; k >= 0; --k) mesh->addVertex(last.points[k].x(), last.points[k].y(), last.z);
  return mesh.release();
}

// Makes cylinders, cones and truncated cones, as either radius may be 0 but not both.
PolySet *createCylinder(const PrimitiveNode &node)
{
  // Owned until returned: the size checks below may throw.
  auto mesh = std::make_unique<PolySet>(3, true);
  const double r1 = node.r1, r2 = node.r2, h = node.h;
  if (!(h > 0 && isFinite(h) && r1 >= 0 && r2 >= 0 && (r1 > 0 || r2 > 0) && isFinite(r1) && isFinite(r2))) {
    return mesh.release();
  }
  // The larger radius sets the count for both ends, so bottom and top points pair up by index.
  const int n = fragmentCountForRadius(r1 > r2 ? r1 : r2, node.resolution());
  // Up to two side facets per fragment and two caps, reserved at once: a count no memory
  // can hold ends the run with the out-of-memory message now, not after a long fill.
  mesh->reservePolygons(Checked::add(Checked::multiply(size_t(n), 2), 2));
  const double z1 = node.center ? -h / 2 : 0;
  const double z2 = node.center ? h / 2 : h;
  const std::vector<Vec2> bottom = circlePoints(r1, n);
  const std::vector<Vec2> top = circlePoints(r2, n);
  const auto B = [&](int k) { return Vec3(bottom[k].x(), bottom[k].y(), z1); };
  const auto T = [&](int k) { return Vec3(top[k].x(), top[k].y(), z2); };

  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    // Equal radii need one quad per fragment. Otherwise a fragment gets up to two triangles, and
    // the one whose edge lies on an end of radius 0 is left out because it would have no area.
    // With n = 6 a cylinder has 6 quads and 2 caps, a cone 6 triangles and 1 cap, and a truncated
    // cone 12 triangles and 2 caps, which is the number reserved above.
    if (r1 == r2) {
      mesh->beginPolygon();
      mesh->addVertex(B(j));
      mesh->addVertex(T(j));
      mesh->addVertex(T(i));
      mesh->addVertex(B(i));
      continue;
    }
    if (r1 > 0) {
      mesh->beginPolygon();
      mesh->addVertex(B(j));
      mesh->addVertex(T(i));
      mesh->addVertex(B(i));
    }
    if (r2 > 0) {
      mesh->beginPolygon();
      mesh->addVertex(B(j));
      mesh->addVertex(T(j));
      mesh->addVertex(T(i));
    }
  }
  // An end of radius 0 is a single point and gets no cap. The bottom runs backwards to face down.
  if (r1 > 0) {
    mesh->beginPolygon();
    for (int k = n - 1; k >= 0; --k) mesh->addVertex(B(k));
  }
  if (r2 > 0) {
    mesh->beginPolygon();
    for (int k = 0; k < n; ++k) mesh->addVertex(T(k));
  }
  return mesh.release();
}

// The point an index entry selects, or false when the entry selects none: entries are
// truncated toward zero, non-numbers select the first point, and anything outside the
// list (negative, too large, NaN) is skipped.
bool selectedIndex(const ScriptValue &entry, size_t count, size_t &index)
{
  // An entry of 2.7 selects point 2, and -0.5 truncates to zero and selects point 0, while -1 is
  // skipped.
  const double number = std::trunc(entry.toDouble());
  // The comparison is made in double before the cast, so a huge or NaN entry never reaches size_t.
  if (!(number >= 0 && number < static_cast<double>(count))) return false;
  index = static_cast<size_t>(number);
  return true;
}

// The output may already hold an infinity when this returns false, so callers must use it only on
// true.
bool finiteNumber(const ScriptValue &value, double &out) { return value.getDouble(out) && isFinite(out); }

// Three finite numbers, or two with z = 0.
bool pointOf3(const ScriptValue &value, Vec3 &point)
{
  if (value.type() != ScriptValue::Kind::Vector) return false;
  const ScriptValue::List &c = value.toVector();
  if (c.size() != 2 && c.size() != 3) return false;
  // Set first, so that a list of two numbers leaves z at 0 and a list of three overwrites it.
  point.z() = 0;
  for (size_t i = 0; i < c.size(); ++i) {
    if (!finiteNumber(c[i], point[i])) return false;
  }
  return true;
}

// Stricter than pointOf3: exactly two finite numbers, with no shorter or longer form.
bool pointOf2(const ScriptValue &value, Vec2 &point)
{
  if (value.type() != ScriptValue::Kind::Vector) return false;
  const ScriptValue::List &c = value.toVector();
  return c.size() == 2 && finiteNumber(c[0], point.x()) && finiteNumber(c[1], point.y());
}

// Copies the points each face selects into a polygon of its own; points are not shared between
// faces. A point is converted only when a face selects it, so an unreadable point that no face
// uses does no harm.
PolySet *createPolyhedron(const PrimitiveNode &node)
{
  // Indeterminate where the other solids pass true, because nothing is known about the shape of a
  // mesh the user lists.
  auto *mesh = new PolySet(3, boost::indeterminate);
  mesh->convexity = node.convexity;
  const ScriptValue::List &points = node.points.toVector();
  for (const ScriptValue &face : node.faces.toVector()) {
    mesh->beginPolygon();
    const ScriptValue::List &entries = face.toVector();
    for (size_t j = 0; j < entries.size(); ++j) {
      size_t index;
      if (!selectedIndex(entries[j], points.size(), index)) continue;
      Vec3 point;
      if (!pointOf3(points[index], point)) {
        printMessage(str(boost::format("ERROR: Unable to convert point at index %d to a vec3 of numbers") % j));
        // One bad point gives up the whole mesh, which is still owned here and must be freed.
        delete mesh;
        return nullptr;
      }
      // Faces are given clockwise seen from outside; reversed, they face out.
      mesh->prependVertex(point);
    }
  }
  return mesh;
}

Polygon2d *createSquare(const PrimitiveNode &node)
{
  auto *polygon = new Polygon2d();
  if (!(node.x > 0 && node.y > 0 && isFinite(node.x) && isFinite(node.y))) return polygon;
  double x1 = 0, x2 = node.x, y1 = 0, y2 = node.y;
  if (node.center) {
    x1 = -node.x / 2, x2 = node.x / 2;
    y1 = -node.y / 2, y2 = node.y / 2;
  }
  PolygonOutline outline;
  // Counterclockwise from the lower left corner, which makes the outline positive.
  outline.vertices = {Vec2(x1, y1), Vec2(x2, y1), Vec2(x2, y2), Vec2(x1, y2)};
  polygon->addOutline(outline);
  // A rectangle is one simple outline that cannot cross itself, so it can be marked as sanitized
  // at once.
  polygon->setSanitized(true);
  return polygon;
}

Polygon2d *createCircle(const PrimitiveNode &node)
{
  auto *polygon = new Polygon2d();
  if (!(node.r1 > 0 && isFinite(node.r1))) return polygon;
  PolygonOutline outline;
  outline.vertices = circlePoints(node.r1, fragmentCountForRadius(node.r1, node.resolution()));
  polygon->addOutline(outline);
  polygon->setSanitized(true);
  return polygon;
}

// Converts the points first and then builds either one outline from all of them or one outline per
// path. The result is not marked as sanitized, unlike the square and circle, since listed points
// may cross or run clockwise.
Polygon2d *createPolygon(const PrimitiveNode &node)
{
  std::vector<Vec2> points;
  const ScriptValue::List &given = node.points.toVector();
  // Every point is converted, even one no path uses, so a single bad point ends the polygon.
  // Nothing is allocated with new yet, so the early return has nothing to free.
  for (size_t i = 0; i < given.size(); ++i) {
    Vec2 point;
    if (!pointOf2(given[i], point)) {
      printMessage(str(boost::format("ERROR: Unable to convert point %s at index %d to a vec2 of numbers") %
                       given[i].toString() % i));
      return nullptr;
    }
    points.push_back(point);
  }

  auto *polygon = new Polygon2d();
  const ScriptValue::List &paths = node.paths.toVector();
  // Without paths the points form one outline in the order given, but only from three points on.
  // Fewer fall into the loop below, which adds nothing, and the polygon ends as null.
  if (paths.empty() && points.size() >= 3) {
    PolygonOutline outline;
    outline.vertices = points;
    polygon->addOutline(outline);
  }
  else {
    for (const ScriptValue &path : paths) {
      PolygonOutline outline;
      for (const ScriptValue &entry : path.toVector()) {
        size_t index;
        if (selectedIndex(entry, points.size(), index)) outline.vertices.push_back(points[index]);
      }
      polygon->addOutline(outline);
    }
  }
  if (polygon->outlines().empty()) {
    delete polygon;
    return nullptr;
  }
  polygon->convexity = node.convexity;
  return polygon;
}
} // namespace

// The switch names each type without a default; the null after it serves only a value outside the
// enumeration.
Geometry *PrimitiveNode::createGeometry() const
{
  switch (type) {
  case PrimitiveType::Cube: return createCube(*this);
  case PrimitiveType::Sphere: return createSphere(*this);
  case PrimitiveType::Cylinder: return createCylinder(*this);
  case PrimitiveType::Polyhedron: return createPolyhedron(*this);
  case PrimitiveType::Square: return createSquare(*this);
  case PrimitiveType::Circle: return createCircle(*this);
  case PrimitiveType::Polygon: return createPolygon(*this);
  }
  return nullptr;
}
