// The polygon mesh: a soup of polygons of 3D vertices with no shared vertex table.
// A 2D set also keeps the outlines it was made from, and draws itself as a slab.
#pragma once

#include "Geometry.h"
#include "Polygon2d.h"

#include <boost/logic/tribool.hpp>
#include <vector>

class PolySet : public Geometry
{
public:
  using Polygon = std::vector<Vec3>;
  using Polygons = std::vector<Polygon>;

  // Convex is true for sets convex by construction, unknown when nobody knows.
  explicit PolySet(unsigned int dim, boost::tribool convex = boost::indeterminate);
  // A 2D set holding a copy of the outlines, with no polygons yet.
  explicit PolySet(const Polygon2d &polygon);
  PolySet(const PolySet &) = default;
  PolySet &operator=(const PolySet &) = default;

  size_t memorySize() const override;
  BoundingBox getBoundingBox() const override;
  std::string dump() const override;
  unsigned int getDimension() const override { return dim; }
  // The embedded outlines do not count.
  bool isEmpty() const override { return polygons.empty(); }
  Geometry *copy() const override;

  void beginPolygon() { polygons.emplace_back(); }
  // These need a polygon begun first.
  void addVertex(double x, double y, double z) { polygons.back().emplace_back(x, y, z); }
  void addVertex(const Vec3 &v) { polygons.back().push_back(v); }
  void prependVertex(double x, double y, double z) { prependVertex(Vec3(x, y, z)); }
  void prependVertex(const Vec3 &v) { polygons.back().insert(polygons.back().begin(), v); }
  // Room for count more polygons, the size in checked arithmetic: a count that no memory
  // can hold throws (std::length_error or std::bad_alloc) at once, before any is made.
  void reservePolygons(size_t count);
  // Appends copies of the other set's polygons; everything else stays.
  void merge(const PolySet &other);

  // Maps every vertex by the affine part; the embedded outlines stay where they are.
  // A mirroring matrix reverses each polygon's vertex order so faces keep facing out.
  void transform(const Transform3 &m);
  // Scales about the origin to the new extents. An axis with no positive new size keeps
  // factor 1, or takes the factor of the largest requested axis when its flag is set.
  void resize(const Vec3 &newsize, const Eigen::Matrix<bool, 3, 1> &autosize);

  // True only when known to be convex.
  bool isConvex() const { return bool(convex); }
  boost::tribool convexFlag() const { return convex; }
  const Polygon2d &getPolygon() const { return polygon2d; }

  // OpenGL drawing for the preview renderers, inside their matrix and colour state.
  // Only bit 16 of csgmode is read (it thickens 2D slabs); m is read only for the
  // sign of its determinant. shaderInfo, the renderers' shader handles, is not read:
  // the faces are drawn in whatever colour and shader state the caller has set.
  void drawFaces(int csgmode, const Transform3 &m, int *shaderInfo = nullptr) const;
  // csgmode 0 draws a 2D set as a flat outline, any other value as a slab's outline.
  void drawEdges(int csgmode) const;

  Polygons polygons;

private:
  Polygon2d polygon2d;
  unsigned int dim;
  boost::tribool convex;
};
