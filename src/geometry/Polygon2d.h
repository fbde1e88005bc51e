// The 2D result type: a list of closed outlines, outer ones and holes, with a flag
// that tells whether they are already clean (no overlaps, no self-crossings, oriented
// as the clipping code returns them).
#pragma once

#include "Geometry.h"
#include "PolygonOutline.h"

#include <vector>

class PolySet;

class Polygon2d : public Geometry
{
public:
  using Outlines = std::vector<PolygonOutline>;

  Polygon2d() = default;
  Polygon2d(const Polygon2d &) = default;
  Polygon2d &operator=(const Polygon2d &) = default;

  size_t memorySize() const override;
  BoundingBox getBoundingBox() const override;
  std::string dump() const override;
  unsigned int getDimension() const override { return 2; }
  // An outline without vertices still counts.
  bool isEmpty() const override { return theOutlines.empty(); }
  Geometry *copy() const override;

  void addOutline(const PolygonOutline &outline) { theOutlines.push_back(outline); }
  const Outlines &outlines() const { return theOutlines; }

  bool isSanitized() const { return sanitized; }
  void setSanitized(bool value) { sanitized = value; }

  // Maps every vertex by the affine part of the matrix; a singular matrix removes
  // every outline with a warning. A mirroring matrix reverses each outline's vertex
  // order so that outer outlines and holes keep their orientation.
  void transform(const Transform2 &matrix);
  // Scales to the new extent; an axis with a new size of zero or less keeps its size,
  // or follows the larger requested axis when its auto flag is set.
  void resize(const Vec2 &newSize, const Eigen::Matrix<bool, 2, 1> &autoSize);

  // Triangles covering the filled area, in the plane z = 0; a new set owned by the
  // caller, or null when the triangulation fails. Defined by the CGAL bridge, which
  // owns every CGAL call, so that this library builds without CGAL.
  PolySet *tesselate() const;

private:
  Outlines theOutlines;
  bool sanitized = false;
};
