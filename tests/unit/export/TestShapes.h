// Meshes built by hand for the bridge and writer tests: boxes, spheres and cylinders
// made the way the primitives make them (faces counter-clockwise seen from outside),
// and a sphere of quads whose faces are not exactly planar in doubles. Their volumes
// and closedness are the shared checker's (MeshCheck.h).
#pragma once

#include "MeshCheck.h"
#include "PolySet.h"

#include <cmath>
#include <memory>
#include <vector>

namespace shapes {

// An axis-aligned box from (x0, y0, z0) with the given edge lengths, six quads.
inline std::shared_ptr<PolySet> box(double x0, double y0, double z0, double sx, double sy, double sz,
                                    bool convex = true)
{
  auto ps = std::make_shared<PolySet>(3, convex ? boost::tribool(true) : boost::tribool(boost::indeterminate));
  const double x1 = x0 + sx, y1 = y0 + sy, z1 = z0 + sz;
  auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    ps->beginPolygon();
    for (const Vec3 &v : {a, b, c, d}) ps->addVertex(v);
  };
  quad({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}); // bottom, seen from below
  quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}); // top
  quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}); // front, y = y0
  quad({x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}); // back, y = y1
  quad({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}); // left, x = x0
  quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}); // right, x = x1
  return ps;
}

inline std::shared_ptr<PolySet> cube(double size, double x0 = 0, double y0 = 0, double z0 = 0, bool convex = true)
{
  return box(x0, y0, z0, size, size, size, convex);
}

inline std::vector<Vec3> circle(double r, int n, double z)
{
  std::vector<Vec3> points;
  for (int k = 0; k < n; ++k) {
    const double a = 2 * M_PI * k / n;
    points.emplace_back(r * std::cos(a), r * std::sin(a), z);
  }
  return points;
}

// As the sphere primitive: rings of n points, triangles between them, a cap at each end.
inline std::shared_ptr<PolySet> sphere(double r, int n, Vec3 centre = Vec3(0, 0, 0), bool convex = true)
{
  auto ps = std::make_shared<PolySet>(3, convex ? boost::tribool(true) : boost::tribool(boost::indeterminate));
  const int rings = (n + 1) / 2;
  std::vector<std::vector<Vec3>> ring;
  for (int i = 0; i < rings; ++i) {
    const double phi = (i + 0.5) * M_PI / rings;
    ring.push_back(circle(r * std::sin(phi), n, r * std::cos(phi)));
    for (auto &v : ring.back()) v += centre;
  }
  ps->beginPolygon();
  for (const auto &v : ring[0]) ps->addVertex(v);
  for (int i = 0; i + 1 < rings; ++i) {
    const auto &upper = ring[i], &lower = ring[i + 1];
    for (int k = 0; k < n; ++k) {
      const int k1 = (k + 1) % n;
      ps->beginPolygon();
      ps->addVertex(lower[k]);
      ps->addVertex(lower[k1]);
      ps->addVertex(upper[k]);
      ps->beginPolygon();
      ps->addVertex(lower[k1]);
      ps->addVertex(upper[k1]);
      ps->addVertex(upper[k]);
    }
  }
  ps->beginPolygon();
  for (int k = n - 1; k >= 0; --k) ps->addVertex(ring.back()[k]);
  return ps;
}

// The same rings joined by quads, not flagged convex: the quads' corners are on one
// plane only in exact arithmetic, not in doubles.
inline std::shared_ptr<PolySet> quadSphere(double r, int n, Vec3 centre = Vec3(0, 0, 0))
{
  auto ps = std::make_shared<PolySet>(3);
  const int rings = (n + 1) / 2;
  std::vector<std::vector<Vec3>> ring;
  for (int i = 0; i < rings; ++i) {
    const double phi = (i + 0.5) * M_PI / rings;
    ring.push_back(circle(r * std::sin(phi), n, r * std::cos(phi)));
    for (auto &v : ring.back()) v += centre;
  }
  ps->beginPolygon();
  for (const auto &v : ring[0]) ps->addVertex(v);
  for (int i = 0; i + 1 < rings; ++i) {
    const auto &upper = ring[i], &lower = ring[i + 1];
    for (int k = 0; k < n; ++k) {
      const int k1 = (k + 1) % n;
      ps->beginPolygon();
      for (const Vec3 &v : {lower[k], lower[k1], upper[k1], upper[k]}) ps->addVertex(v);
    }
  }
  ps->beginPolygon();
  for (int k = n - 1; k >= 0; --k) ps->addVertex(ring.back()[k]);
  return ps;
}

// As the cylinder primitive with equal radii: n side quads, bottom and top caps.
inline std::shared_ptr<PolySet> cylinder(double h, double r, int n, Vec3 base = Vec3(0, 0, 0), bool convex = true)
{
  auto ps = std::make_shared<PolySet>(3, convex ? boost::tribool(true) : boost::tribool(boost::indeterminate));
  auto b = circle(r, n, 0), t = circle(r, n, h);
  for (auto &v : b) v += base;
  for (auto &v : t) v += base;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    ps->beginPolygon();
    for (const Vec3 &v : {b[j], t[j], t[i], b[i]}) ps->addVertex(v);
  }
  ps->beginPolygon();
  for (int k = n - 1; k >= 0; --k) ps->addVertex(b[k]);
  ps->beginPolygon();
  for (const auto &v : t) ps->addVertex(v);
  return ps;
}

// The shared checker's view of a mesh, under the name the tessellation tests know.
using meshcheck::meshOf;

} // namespace shapes
