// The exact 3D geometry: a closed exact triangle mesh or a Nef polyhedron over rational
// coordinates (the Nef polyhedron made from the mesh only when a consumer needs one),
// held by shared pointers so that results can be shared with the caches, with its
// in-place Booleans, affine transform, resize and the way back to a mesh. CGAL-free: the
// CGAL types are only declared here, so that the evaluator and the writers compile
// without CGAL's headers.
#pragma once

#include "Geometry.h"
#include "Linalg.h"

#include <memory>

namespace CGAL {
class Epeck;
class SNC_indexed_items;
template <typename K, typename I, typename M> class Nef_polyhedron_3;
} // namespace CGAL

using CGAL_Nef_polyhedron3 = CGAL::Nef_polyhedron_3<CGAL::Epeck, CGAL::SNC_indexed_items, bool>;

class PolySet;
struct ExactMesh;

class CGAL_Nef_polyhedron : public Geometry
{
public:
  // Takes ownership; null makes an empty object.
  explicit CGAL_Nef_polyhedron(CGAL_Nef_polyhedron3 *p = nullptr);
  explicit CGAL_Nef_polyhedron(std::shared_ptr<const ExactMesh> mesh);
  // An independent copy of the source's polyhedron (a cheap handle copy until either
  // side changes); the convexity starts again at 1.
  CGAL_Nef_polyhedron(const CGAL_Nef_polyhedron &src);
  // Shares the other's polyhedron: an in-place change of one's Nef polyhedron is seen by both.
  CGAL_Nef_polyhedron &operator=(const CGAL_Nef_polyhedron &other) = default;
  ~CGAL_Nef_polyhedron() override;

  size_t memorySize() const override;
  // The exact box rounded to doubles; the empty box for an empty object.
  BoundingBox getBoundingBox() const override;
  std::string dump() const override;
  unsigned int getDimension() const override { return 3; }
  // A polyhedron that exists but encloses nothing is not empty.
  bool isEmpty() const override { return !nef && !mesh; }
  Geometry *copy() const override;

  // Replace this object's polyhedron by the result; both operands must be non-empty.
  // Two meshes are combined as meshes when the corefinement allows, else as Nef
  // polyhedra. CGAL failures pass to the caller, which decides CGAL's failure behaviour.
  CGAL_Nef_polyhedron &operator+=(const CGAL_Nef_polyhedron &other);
  CGAL_Nef_polyhedron &operator*=(const CGAL_Nef_polyhedron &other);
  CGAL_Nef_polyhedron &operator-=(const CGAL_Nef_polyhedron &other);
  CGAL_Nef_polyhedron &minkowski(const CGAL_Nef_polyhedron &other);

  // A new 3D mesh of triangles owned by the caller (with this object's convexity), an
  // empty mesh for an empty object, or null after printing why the conversion failed.
  PolySet *toPolySet() const;
  // A singular matrix removes the object with a warning.
  void transform(const Transform3 &matrix);
  // Scales to the new size; an axis with size 0 keeps factor 1, or takes the factor of
  // the largest requested axis when its autosize flag is set.
  void resize(const Vec3 &newsize, const Eigen::Matrix<bool, 3, 1> &autosize);

  // Makes nef from mesh when there is a mesh and no Nef polyhedron yet.
  void makeNef() const;

  // At least one of the two is set for a non-empty object; both describe the same solid.
  // A change through an operation or transform replaces the pointers: an object that
  // shares them by assignment sees the change only while it is made on its Nef polyhedron.
  mutable std::shared_ptr<CGAL_Nef_polyhedron3> nef;
  std::shared_ptr<const ExactMesh> mesh;
};
