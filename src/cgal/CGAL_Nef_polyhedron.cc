// The exact 3D geometry: construction, cache cost, box, debug dump, in-place Booleans,
// the conversion to a mesh, the affine transform and the resize, on whichever of the
// exact mesh and the Nef polyhedron the object holds.
#include "CGAL_Nef_polyhedron.h"

#include "CGALExact.h"
#include "CGALFailureGuard.h"
#include "CGAL_Nef3_workaround.h"
#include "ExactMesh.h"
#include "Messages.h"
#include "PolySet.h"
#include "svg.h"

#include <CGAL/Polygon_mesh_processing/orientation.h>
#include <CGAL/bounding_box.h>
#include <CGAL/minkowski_sum_3.h>

#include <cmath>
#include <iterator>
#include <vector>

CGAL_Nef_polyhedron::CGAL_Nef_polyhedron(CGAL_Nef_polyhedron3 *p) : nef(p) {}

CGAL_Nef_polyhedron::CGAL_Nef_polyhedron(std::shared_ptr<const ExactMesh> mesh) : mesh(std::move(mesh)) {}

CGAL_Nef_polyhedron::CGAL_Nef_polyhedron(const CGAL_Nef_polyhedron &src) : Geometry(), mesh(src.mesh)
{
  if (src.nef) nef = std::make_shared<CGAL_Nef_polyhedron3>(*src.nef);
}

void CGAL_Nef_polyhedron::makeNef() const
{
  if (!nef && mesh) nef.reset(CGALUtils::nefFromExactMesh(*mesh));
}

CGAL_Nef_polyhedron::~CGAL_Nef_polyhedron() = default;

size_t CGAL_Nef_polyhedron::memorySize() const
{
  if (!nef && !mesh) return 0;
  size_t meshSize = 0;
  if (mesh) {
    const ExactSurfaceMesh &m = mesh->surface;
    // A point, a vertex's and a face's halfedge, a halfedge's four indices.
    meshSize = sizeof(ExactMesh) +
               m.number_of_vertices() * (sizeof(CGAL_Point_3) + sizeof(ExactSurfaceMesh::Halfedge_index)) +
               m.number_of_faces() * sizeof(ExactSurfaceMesh::Halfedge_index) +
               m.number_of_halfedges() * 4 * sizeof(ExactSurfaceMesh::size_type);
  }
  if (!nef) return sizeof(CGAL_Nef_polyhedron) + meshSize;
  using SNC = CGAL_Nef_polyhedron3::SNC_structure;
  // One node of the lists of facet cycles, shells and sface cycles.
  const size_t listNode = 2 * sizeof(void *) + sizeof(SNC::Object_handle);
  const CGAL_Nef_polyhedron3 &N = *nef;
  size_t size = sizeof(CGAL_Nef_polyhedron) + sizeof(CGAL_Nef_polyhedron3);
  size += N.number_of_vertices() * sizeof(SNC::Vertex);
  size += N.number_of_halfedges() * sizeof(SNC::Halfedge);
  size += N.number_of_halffacets() * sizeof(SNC::Halffacet);
  size += N.number_of_volumes() * sizeof(SNC::Volume);
  size += N.number_of_shalfedges() * sizeof(SNC::SHalfedge);
  size += N.number_of_shalfloops() * sizeof(SNC::SHalfloop);
  size += N.number_of_sfaces() * sizeof(SNC::SFace);
  for (auto f = N.halffacets_begin(); f != N.halffacets_end(); ++f) {
    size += listNode * size_t(std::distance(f->facet_cycles_begin(), f->facet_cycles_end()));
  }
  for (auto c = N.volumes_begin(); c != N.volumes_end(); ++c) {
    size += listNode * size_t(std::distance(c->shells_begin(), c->shells_end()));
  }
  for (auto sf = N.sfaces_begin(); sf != N.sfaces_end(); ++sf) {
    size += listNode * size_t(std::distance(sf->sface_cycles_begin(), sf->sface_cycles_end()));
  }
  return size + meshSize;
}

BoundingBox CGAL_Nef_polyhedron::getBoundingBox() const
{
  BoundingBox box;
  if (mesh ? mesh->surface.number_of_vertices() == 0 : !nef || nef->number_of_vertices() == 0) return box;
  const CGAL_Iso_cuboid_3 exact = mesh ? CGALUtils::boundingBox(*mesh) : CGALUtils::boundingBox(*nef);
  box.extend(
      Vec3(CGALUtils::toDouble(exact.xmin()), CGALUtils::toDouble(exact.ymin()), CGALUtils::toDouble(exact.zmin())));
  box.extend(
      Vec3(CGALUtils::toDouble(exact.xmax()), CGALUtils::toDouble(exact.ymax()), CGALUtils::toDouble(exact.zmax())));
  return box;
}

// An empty object has no polyhedron to walk; it dumps as the empty polyhedron does.
std::string CGAL_Nef_polyhedron::dump() const
{
  // The dump walks a Nef polyhedron, so a mesh-only object makes its own first.
  makeNef();
  if (!nef) return nefPolyhedron3ToSvg(CGAL_Nef_polyhedron3());
  return nefPolyhedron3ToSvg(*nef, mesh ? CGALUtils::unmarkedFacets(*mesh, *nef) : std::set<const void *>());
}

Geometry *CGAL_Nef_polyhedron::copy() const { return new CGAL_Nef_polyhedron(*this); }

namespace {

// The Boolean as meshes when both operands are meshes and the corefinement gives one.
bool combineMeshes(CGAL_Nef_polyhedron &target, const CGAL_Nef_polyhedron &other, CGALUtils::MeshOperation op)
{
  if (!target.mesh || !other.mesh) return false;
  std::shared_ptr<const ExactMesh> result;
  if (!CGALUtils::meshBoolean(*target.mesh, *other.mesh, op, result)) return false;
  target.mesh = result;
  target.nef.reset();
  return true;
}

// Puts a Nef result in place. A Nef polyhedron made from this object's mesh is replaced,
// not changed, so that an object sharing both by assignment keeps a mesh and a Nef
// polyhedron of one solid.
void setNef(CGAL_Nef_polyhedron &target, CGAL_Nef_polyhedron3 &&result)
{
  if (target.mesh) target.nef = std::make_shared<CGAL_Nef_polyhedron3>(std::move(result));
  else *target.nef = std::move(result);
  target.mesh.reset();
}

} // namespace

CGAL_Nef_polyhedron &CGAL_Nef_polyhedron::operator+=(const CGAL_Nef_polyhedron &other)
{
  if (combineMeshes(*this, other, CGALUtils::MeshOperation::Union)) return *this;
  makeNef();
  other.makeNef();
  setNef(*this, *nef + *other.nef);
  return *this;
}

CGAL_Nef_polyhedron &CGAL_Nef_polyhedron::operator*=(const CGAL_Nef_polyhedron &other)
{
  if (combineMeshes(*this, other, CGALUtils::MeshOperation::Intersection)) return *this;
  makeNef();
  other.makeNef();
  setNef(*this, *nef * *other.nef);
  return *this;
}

CGAL_Nef_polyhedron &CGAL_Nef_polyhedron::operator-=(const CGAL_Nef_polyhedron &other)
{
  if (combineMeshes(*this, other, CGALUtils::MeshOperation::Difference)) return *this;
  makeNef();
  other.makeNef();
  setNef(*this, *nef - *other.nef);
  return *this;
}

CGAL_Nef_polyhedron &CGAL_Nef_polyhedron::minkowski(const CGAL_Nef_polyhedron &other)
{
  makeNef();
  other.makeNef();
  // CGAL's sum takes its operands by reference to change them; handle copies keep ours.
  CGAL_Nef_polyhedron3 a = *nef;
  CGAL_Nef_polyhedron3 b = *other.nef;
  setNef(*this, CGAL::minkowski_sum_3(a, b));
  return *this;
}

PolySet *CGAL_Nef_polyhedron::toPolySet() const
{
  if (!nef && !mesh) return new PolySet(3);
  CGALFailureGuard guard;
  auto ps = std::make_unique<PolySet>(3);
  ps->convexity = convexity;
  if (!nef) {
    const ExactSurfaceMesh &m = mesh->surface;
    for (auto f : m.faces()) {
      ps->beginPolygon();
      for (auto v : CGAL::vertices_around_face(m.halfedge(f), m)) {
        const CGAL_Point_3 &p = m.point(v);
        ps->addVertex(CGALUtils::toDouble(p.x()), CGALUtils::toDouble(p.y()), CGALUtils::toDouble(p.z()));
      }
    }
    return ps.release();
  }
  std::string failureText;
  bool failed = false;
  try {
    CGAL_Polyhedron p;
    failed = nefworkaround::convert_to_Polyhedron(*nef, p);
    if (!failed) CGALUtils::polySetFromPolyhedron(p, *ps);
  }
  catch (const CGAL::Failure_exception &e) {
    failed = true;
    failureText = e.what();
  }
  if (failed) {
    printMessage("ERROR: CGAL NefPolyhedron->Polyhedron conversion failed.");
    if (!failureText.empty()) printMessage("ERROR: " + failureText);
    return nullptr;
  }
  return ps.release();
}

void CGAL_Nef_polyhedron::transform(const Transform3 &matrix)
{
  if (!nef && !mesh) return;
  const auto &m = matrix.matrix();
  // Rationals have no NaN or infinity; the evaluator removes such matrices before.
  if (!m.allFinite()) return;
  if (m.determinant() == 0) {
    printMessage("Warning: Scaling a 3D object with 0 - removing object");
    nef.reset();
    mesh.reset();
    return;
  }
  using Q = CGAL_FT;
  const CGAL_Aff_transformation t(Q(m(0, 0)), Q(m(0, 1)), Q(m(0, 2)), Q(m(0, 3)), Q(m(1, 0)), Q(m(1, 1)), Q(m(1, 2)),
                                  Q(m(1, 3)), Q(m(2, 0)), Q(m(2, 1)), Q(m(2, 2)), Q(m(2, 3)), Q(m(3, 3)));
  if (mesh) {
    // Shared with other results: transformed as a copy. A mirror turns the faces inward.
    auto moved = std::make_shared<ExactMesh>(*mesh);
    for (auto v : moved->surface.vertices()) {
      CGAL_Point_3 &p = moved->surface.point(v);
      p = t.transform(p);
      CGAL::exact(p);
    }
    if (t.is_odd()) CGAL::Polygon_mesh_processing::reverse_face_orientations(moved->surface);
    mesh = moved;
    // Made again from the moved mesh when a consumer needs it.
    nef.reset();
    return;
  }
  nef->transform(t);
}

void CGAL_Nef_polyhedron::resize(const Vec3 &newsize, const Eigen::Matrix<bool, 3, 1> &autosize)
{
  if (!nef && !mesh) return;
  using Q = CGAL_FT;
  const CGAL_Iso_cuboid_3 box = mesh ? CGALUtils::boundingBox(*mesh) : CGALUtils::boundingBox(*nef);
  Q scale[3] = {Q(1), Q(1), Q(1)};
  Q extent[3];
  int k = 0;
  for (int i = 0; i < 3; ++i) {
    extent[i] = box.max_coord(i) - box.min_coord(i);
    // A size that is not a number cannot be reached; that axis is left alone.
    if (newsize[i] == 0 || !std::isfinite(newsize[i])) continue;
    if (extent[i] == 0) {
      printMessage("WARNING: Resize in direction normal to flat object is not implemented");
      return;
    }
    scale[i] = Q(newsize[i]) / extent[i];
    if (newsize[i] > newsize[k]) k = i;
  }
  const Q autoScale = newsize[k] != 0 && std::isfinite(newsize[k]) ? Q(newsize[k]) / extent[k] : Q(1);
  for (int i = 0; i < 3; ++i) {
    if (autosize[i] && newsize[i] == 0) scale[i] = autoScale;
  }
  Transform3 t = Transform3::Identity();
  t.matrix().diagonal() << CGALUtils::toDouble(scale[0]), CGALUtils::toDouble(scale[1]), CGALUtils::toDouble(scale[2]),
      1;
  transform(t);
}

namespace CGALUtils {

CGAL_Iso_cuboid_3 boundingBox(const CGAL_Nef_polyhedron3 &N)
{
  std::vector<CGAL_Point_3> points;
  for (auto v = N.vertices_begin(); v != N.vertices_end(); ++v) points.push_back(v->point());
  if (points.empty()) return CGAL_Iso_cuboid_3(CGAL_Point_3(0, 0, 0), CGAL_Point_3(0, 0, 0));
  return CGAL::bounding_box(points.begin(), points.end());
}

} // namespace CGALUtils
