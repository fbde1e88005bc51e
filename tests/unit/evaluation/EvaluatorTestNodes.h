// Leaf nodes with preset geometry, the message collector and small helpers for the
// evaluator tests. The caches are process-wide, so every test gives its leaves
// parameters of their own.
#pragma once

#include "AbstractNode.h"
#include "AbstractPolyNode.h"
#include "CollectedMessages.h"
#include "LeafNode.h"
#include "ModuleInstantiation.h"
#include "NodeBuilders.h"
#include "PolySet.h"
#include "Polygon2d.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace evaltest {

using Lines = std::vector<std::string>;

// Makes a new geometry on every request, counting them.
class GeometryLeaf : public LeafNode
{
public:
  GeometryLeaf(const ModuleInstantiation *mi, std::string params, std::function<Geometry *()> make)
      : LeafNode(mi), params(std::move(params)), make(std::move(make))
  {}
  std::string toString() const override { return "leaf(" + params + ")"; }
  std::string name() const override { return "leaf"; }
  Geometry *createGeometry() const override
  {
    ++requests;
    return make ? make() : nullptr;
  }
  mutable int requests = 0;

private:
  std::string params;
  std::function<Geometry *()> make;
};

// A node of a class that has no visit of its own in the evaluator.
class UnknownPolyNode : public AbstractPolyNode
{
public:
  explicit UnknownPolyNode(const ModuleInstantiation *mi) : AbstractPolyNode(mi) {}
  std::string toString() const override { return "unknown()"; }
  std::string name() const override { return "unknown"; }
};

inline PolygonOutline rectangle(double x0, double y0, double x1, double y1)
{
  PolygonOutline o;
  o.vertices = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  return o;
}

// A sanitized rectangle, as the clipping code returns them.
inline std::function<Geometry *()> rect(double x0, double y0, double x1, double y1)
{
  return [=] {
    auto *p = new Polygon2d();
    p->addOutline(rectangle(x0, y0, x1, y1));
    p->setSanitized(true);
    return p;
  };
}

// The closed surface of a box as six quadrilaterals, outward facing.
inline std::function<Geometry *()> box(double x0, double y0, double z0, double x1, double y1, double z1)
{
  return [=] {
    auto *ps = new PolySet(3);
    const Vec3 c[8] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0},
                       {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto &f : faces) {
      ps->beginPolygon();
      for (int i : f) ps->addVertex(c[i]);
    }
    return ps;
  };
}

inline std::function<Geometry *()> emptyMesh()
{
  return [] { return new PolySet(3); };
}

// Twice-signed area sum: holes run clockwise, so this is the filled area.
inline double filledArea(const Polygon2d &p)
{
  double sum = 0;
  for (const auto &o : p.outlines()) {
    const size_t n = o.vertices.size();
    for (size_t i = 0; i < n; ++i) {
      const Vec2 &a = o.vertices[i], &b = o.vertices[(i + 1) % n];
      sum += a.x() * b.y() - b.x() * a.y();
    }
  }
  return sum / 2;
}

using nodebuilders::add;
using nodebuilders::Calls;

} // namespace evaltest
