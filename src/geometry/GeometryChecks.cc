// Finite coordinates and usable faces.
#include "GeometryChecks.h"

#include "Messages.h"

#include <algorithm>
#include <cmath>

namespace GeometryChecks {

namespace {

bool finite(const Vec3 &v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }

bool finite(const Vec2 &v) { return std::isfinite(v.x()) && std::isfinite(v.y()); }

// The comparison is strict, so a coordinate equal to reach is outside, and with an infinite reach
// every finite vertex passes.
bool within(const Vec3 &v, double reach)
{
  return std::fabs(v.x()) < reach && std::fabs(v.y()) < reach && std::fabs(v.z()) < reach;
}

// The usable vertices of the face; repeats stay, only the distinct ones are counted.
PolySet::Polygon usableVertices(const PolySet::Polygon &face, double reach)
{
  PolySet::Polygon kept;
  kept.reserve(face.size());
  for (const Vec3 &v : face) {
    if (finite(v) && within(v, reach)) kept.push_back(v);
  }
  return kept;
}

// Counts a vertex only where no exactly equal one stands before it, and stops at three because
// callers need no more: A, B, A, B gives 2.
size_t distinctCount(const PolySet::Polygon &face)
{
  size_t count = 0;
  for (size_t i = 0; i < face.size() && count < 3; ++i) {
    if (std::find(face.begin(), face.begin() + i, face[i]) == face.begin() + i) ++count;
  }
  return count;
}

bool usable(const PolySet::Polygon &face) { return face.size() >= 3 && distinctCount(face) >= 3; }

} // namespace

void warnNotFinite(const std::string &module, const std::string &subject)
{
  printMessage("WARNING: " + module + "() " + subject + " contain Not-a-Number and/or Infinity - removing object.");
}

bool hasOnlyFiniteCoordinates(const Geometry &geometry)
{
  if (const auto *mesh = dynamic_cast<const PolySet *>(&geometry)) {
    for (const auto &face : mesh->polygons) {
      if (!std::all_of(face.begin(), face.end(), [](const Vec3 &v) { return finite(v); })) return false;
    }
    return true;
  }
  if (const auto *polygon = dynamic_cast<const Polygon2d *>(&geometry)) {
    for (const auto &outline : polygon->outlines()) {
      if (!std::all_of(outline.vertices.begin(), outline.vertices.end(), [](const Vec2 &v) { return finite(v); })) {
        return false;
      }
    }
    return true;
  }
  // An empty geometry has no coordinate that could fail, so it passes without its box being asked
  // for.
  if (geometry.isEmpty()) return true;
  const BoundingBox box = geometry.getBoundingBox();
  return finite(Vec3(box.min())) && finite(Vec3(box.max()));
}

// When nothing has to go, the result points at the caller's mesh with no reference count behind
// it, so that mesh must outlive the result. A mesh without faces takes this path too.
std::shared_ptr<const PolySet> usableFaces(const PolySet &mesh, double reach)
{
  const bool clean = withinReach(mesh, reach) && std::all_of(mesh.polygons.begin(), mesh.polygons.end(), usable);
  // Shares the caller's mesh without owning it.
  if (clean) return std::shared_ptr<const PolySet>(std::shared_ptr<const PolySet>(), &mesh);

  // Copying the whole mesh before clearing its faces carries over the other members, such as the
  // convexity and the embedded outlines.
  auto kept = std::make_shared<PolySet>(mesh);
  kept->polygons.clear();
  for (const auto &face : mesh.polygons) {
    PolySet::Polygon vertices = usableVertices(face, reach);
    // Tested after the vertices are dropped: a square with one infinite corner stays as a triangle
    // without any message, while a triangle with one is left with two vertices and goes with a
    // warning.
    if (!usable(vertices)) {
      printMessage("WARNING: PolySet has polygon with <3 points");
      continue;
    }
    kept->polygons.push_back(std::move(vertices));
  }
  return kept;
}

bool withinReach(const PolySet &mesh, double reach)
{
  return std::all_of(mesh.polygons.begin(), mesh.polygons.end(), [&](const PolySet::Polygon &face) {
    return std::all_of(face.begin(), face.end(), [&](const Vec3 &v) { return finite(v) && within(v, reach); });
  });
}

} // namespace GeometryChecks
