// Checks of generated meshes and outlines shared by the primitive tests beside the
// shared checker's closedness and volume: signed area, outward faces of a convex mesh,
// corner counts; printed messages are collected by the shared collector.
#pragma once

#include "CollectedMessages.h"
#include "MeshCheck.h"
#include "PolySet.h"
#include "Polygon2d.h"

#include <string>
#include <vector>

namespace meshchecks {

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

inline size_t vertexTotal(const PolySet &mesh)
{
  size_t total = 0;
  for (const auto &p : mesh.polygons) total += p.size();
  return total;
}

// The shared collector under the name the font tests know it by.
using Messages = CollectedMessages;

} // namespace meshchecks
