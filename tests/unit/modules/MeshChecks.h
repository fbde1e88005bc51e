// Checks of generated meshes and outlines shared by the primitive tests: signed volume
// and area, outward faces, closedness; printed messages are collected by the shared
// collector.
#pragma once

#include "CollectedMessages.h"
#include "PolySet.h"
#include "Polygon2d.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace meshchecks {

// Positive when every face is counterclockwise seen from outside.
inline double signedVolume(const PolySet &mesh)
{
  double sum = 0;
  for (const auto &p : mesh.polygons) {
    for (size_t i = 1; i + 1 < p.size(); ++i) sum += p[0].dot(p[i].cross(p[i + 1]));
  }
  return sum / 6;
}

// Positive for a counterclockwise outline.
inline double signedArea(const PolygonOutline &outline)
{
  double sum = 0;
  const auto &v = outline.vertices;
  for (size_t i = 0; i < v.size(); ++i) {
    const Vec2 &a = v[i];
    const Vec2 &b = v[(i + 1) % v.size()];
    sum += a.x() * b.y() - b.x() * a.y();
  }
  return sum / 2;
}

inline Vec3 newellNormal(const PolySet::Polygon &p)
{
  Vec3 n(0, 0, 0);
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec3 &a = p[i];
    const Vec3 &b = p[(i + 1) % p.size()];
    n.x() += (a.y() - b.y()) * (a.z() + b.z());
    n.y() += (a.z() - b.z()) * (a.x() + b.x());
    n.z() += (a.x() - b.x()) * (a.y() + b.y());
  }
  return n;
}

// For a convex mesh: the number of faces whose normal does not point away from the
// mesh's centre (the mean of its vertices).
inline int inwardFaces(const PolySet &mesh)
{
  Vec3 centre(0, 0, 0);
  size_t count = 0;
  for (const auto &p : mesh.polygons) {
    for (const Vec3 &v : p) centre += v, ++count;
  }
  centre /= static_cast<double>(count);
  int inward = 0;
  for (const auto &p : mesh.polygons) {
    Vec3 faceCentre(0, 0, 0);
    for (const Vec3 &v : p) faceCentre += v;
    faceCentre /= static_cast<double>(p.size());
    if (!(newellNormal(p).dot(faceCentre - centre) > 0)) ++inward;
  }
  return inward;
}

// True when every directed edge is met once by the same edge in the other direction:
// the mesh is closed and its faces agree in orientation. Vertices compare exactly.
inline bool closedAndConsistent(const PolySet &mesh)
{
  using Point = std::tuple<double, double, double>;
  std::map<std::pair<Point, Point>, int> edges;
  const auto key = [](const Vec3 &v) { return Point(v.x(), v.y(), v.z()); };
  for (const auto &p : mesh.polygons) {
    for (size_t i = 0; i < p.size(); ++i) ++edges[{key(p[i]), key(p[(i + 1) % p.size()])}];
  }
  for (const auto &edge : edges) {
    if (edge.second != 1) return false;
    const auto reverse = edges.find({edge.first.second, edge.first.first});
    if (reverse == edges.end() || reverse->second != 1) return false;
  }
  return true;
}

inline size_t vertexTotal(const PolySet &mesh)
{
  size_t total = 0;
  for (const auto &p : mesh.polygons) total += p.size();
  return total;
}

// The shared collector under the name the font tests know it by.
using Messages = CollectedMessages;

} // namespace meshchecks
