// Exact triangle meshes: made from meshes of doubles, combined by corefinement, and turned
// into Nef polyhedra on demand. Every check that can send a case to the Nef path is here.
#include "ExactMesh.h"

#include "CGALFailureGuard.h"
#include "ConvexHull.h"
#include "GeometryChecks.h"
#include "GeometryHelpers.h"
#include "GridSnapper.h"
#include "Messages.h"
#include "PolySetTools.h"

#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Polygon_mesh_processing/manifoldness.h>
#include <CGAL/Polygon_mesh_processing/orientation.h>
#include <CGAL/Polygon_mesh_processing/self_intersections.h>
#include <CGAL/boost/graph/helpers.h>
#include <CGAL/bounding_box.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <unordered_map>
#include <vector>

namespace PMP = CGAL::Polygon_mesh_processing;

ExactMesh::Marks ExactMesh::marks() const
{
  auto found = surface.property_map<ExactSurfaceMesh::Face_index, bool>("f:mark");
  return found.second ? found.first : Marks();
}

namespace CGALUtils {

namespace {

using SplitFlags = ExactSurfaceMesh::Property_map<ExactSurfaceMesh::Face_index, bool>;

SplitFlags splitFlags(ExactSurfaceMesh &m)
{
  return m.add_property_map<ExactSurfaceMesh::Face_index, bool>("f:split", false).first;
}

// Which output faces come from the first operand: where the operands' faces meet, the
// result can have new coplanar neighbours and corners in the middle of an edge.
SplitFlags firstOperandFlags(ExactSurfaceMesh &m)
{
  return m.add_property_map<ExactSurfaceMesh::Face_index, bool>("f:first", false).first;
}

struct NotAManifoldResult
{
};

using VertexIndex = ExactSurfaceMesh::Vertex_index;
using HalfedgeIndex = ExactSurfaceMesh::Halfedge_index;

// Where a face's half-plane at an edge lies against the solid's wedge at that edge.
enum class WedgeSide { Inside, Outside, OnBorder };

// The solid's wedge at the edge of h (h runs from u to v), the faces on either side of it
// outward; p is the far corner of another face at the same edge.
WedgeSide sideOfWedge(const ExactSurfaceMesh &m, HalfedgeIndex h, const CGAL_Point_3 &p)
{
  const CGAL_Point_3 &u = m.point(m.source(h)), &v = m.point(m.target(h));
  const CGAL_Point_3 &w1 = m.point(m.target(m.next(h)));
  const CGAL_Point_3 &w2 = m.point(m.target(m.next(m.opposite(h))));
  // Inside a face's plane is its negative side: the faces run counter-clockwise seen
  // from outside.
  const auto side1 = CGAL::orientation(u, v, w1, p), side2 = CGAL::orientation(v, u, w2, p);
  const bool onFace1 = side1 == CGAL::COPLANAR && CGAL::coplanar_orientation(u, v, w1, p) == CGAL::POSITIVE;
  const bool onFace2 = side2 == CGAL::COPLANAR && CGAL::coplanar_orientation(v, u, w2, p) == CGAL::POSITIVE;
  if (onFace1 || onFace2) return WedgeSide::OnBorder;
  // A wedge of less than a half turn is inside both planes, a larger one inside either.
  const bool convex = CGAL::orientation(u, v, w1, w2) != CGAL::POSITIVE;
  const bool inside = convex ? (side1 == CGAL::NEGATIVE && side2 == CGAL::NEGATIVE)
                             : (side1 == CGAL::NEGATIVE || side2 == CGAL::NEGATIVE);
  return inside ? WedgeSide::Inside : WedgeSide::Outside;
}

// Whether the Boolean of the corefined operands keeps all four faces at an edge they
// share, so that the result meets itself along it: a union of solids that only touch
// along the edge, and alike for the other operations. Faces that lie on each other are
// the corefinement's to sort out.
bool meetsItselfAlongAnEdge(const ExactSurfaceMesh &a, const ExactSurfaceMesh &b, MeshOperation op)
{
  // The corners of b by the doubles nearest to their exact coordinates, equal for equal
  // points; a hash look-up finds a's corners among them. The exact values are made here
  // for corners the result keeps anyway.
  using Key = std::array<double, 3>;
  struct KeyHash
  {
    size_t operator()(const Key &k) const
    {
      size_t h = 0;
      for (double d : k) h = h * 1000003u ^ std::hash<double>()(d);
      return h;
    }
  };
  const auto keyOf = [](const CGAL_Point_3 &p) {
    const auto &e = CGAL::exact(p);
    return Key{CGAL::to_double(e.x()), CGAL::to_double(e.y()), CGAL::to_double(e.z())};
  };
  // Only corners in both boxes can be shared; the boxes of the approximations hold the
  // exact points.
  CGAL::Bbox_3 aBox, bBox;
  for (auto v : a.vertices()) aBox += a.point(v).bbox();
  for (auto v : b.vertices()) bBox += b.point(v).bbox();
  std::unordered_multimap<Key, VertexIndex, KeyHash> bCorners;
  for (auto v : b.vertices()) {
    if (CGAL::do_overlap(b.point(v).bbox(), aBox)) bCorners.emplace(keyOf(b.point(v)), v);
  }
  if (bCorners.empty()) return false;
  std::vector<VertexIndex> inB(a.number_of_vertices(), ExactSurfaceMesh::null_vertex());
  for (auto v : a.vertices()) {
    if (!CGAL::do_overlap(a.point(v).bbox(), bBox)) continue;
    const auto range = bCorners.equal_range(keyOf(a.point(v)));
    for (auto it = range.first; it != range.second; ++it) {
      if (b.point(it->second) == a.point(v)) inB[v] = it->second;
    }
  }
  // Which faces of each operand the operation keeps, by their side of the other.
  const bool keepAInside = op == MeshOperation::Intersection;
  const bool keepBInside = op != MeshOperation::Union;
  for (auto e : a.edges()) {
    const HalfedgeIndex ha = a.halfedge(e);
    const VertexIndex bu = inB[a.source(ha)], bv = inB[a.target(ha)];
    if (bu == ExactSurfaceMesh::null_vertex() || bv == ExactSurfaceMesh::null_vertex()) continue;
    const auto found = CGAL::halfedge(bu, bv, b);
    if (!found.second) continue;
    const HalfedgeIndex hb = found.first;
    const CGAL_Point_3 corners[4] = {a.point(a.target(a.next(ha))), a.point(a.target(a.next(a.opposite(ha)))),
                                     b.point(b.target(b.next(hb))), b.point(b.target(b.next(b.opposite(hb))))};
    bool allKept = true;
    for (int k = 0; k < 4 && allKept; ++k) {
      const WedgeSide side = k < 2 ? sideOfWedge(b, hb, corners[k]) : sideOfWedge(a, ha, corners[k]);
      if (side == WedgeSide::OnBorder) {
        allKept = false;
        break;
      }
      const bool keepInside = k < 2 ? keepAInside : keepBInside;
      allKept = (side == WedgeSide::Inside) == keepInside;
    }
    if (allKept) return true;
  }
  return false;
}

// Carries the face marks through the corefinement: a split face's parts keep its mark,
// the output faces take their source's, and the second operand's surface in a difference
// becomes unmarked. It also flags the output faces that come from split faces and those
// that come from the first operand, which show where the result can need simplifying.
class MarkVisitor : public PMP::Corefinement::Default_visitor<ExactSurfaceMesh>
{
public:
  MarkVisitor(ExactMesh &a, ExactMesh &b, ExactMesh &out, MeshOperation op)
      : a(&a.surface), b(&b.surface), aMarks(a.marks()), bMarks(b.marks()), outMarks(out.marks()),
        aSplit(splitFlags(a.surface)), bSplit(splitFlags(b.surface)), outSplit(splitFlags(out.surface)),
        outFirst(firstOperandFlags(out.surface)), op(op), touching(std::make_shared<bool>(false))
  {}

  // Both operands are corefined now. A result that would meet itself along an edge is
  // no mesh of ours, and CGAL 5.5's output builder can circle forever around such an
  // edge's corners: the Nef path takes it before that.
  void start_building_output() const
  {
    if (*touching && meetsItselfAlongAnEdge(*a, *b, op)) throw NotAManifoldResult();
  }

  // Surfaces that only cross each other give results that are 2-manifolds; contacts
  // through an edge or a corner, or in a plane, are what can give one that is not.
  void intersection_point_detected(std::size_t, int type, halfedge_descriptor, halfedge_descriptor,
                                   const ExactSurfaceMesh &, const ExactSurfaceMesh &, bool targetCoplanar,
                                   bool sourceCoplanar)
  {
    if (type != PMP::Corefinement::ON_FACE || targetCoplanar || sourceCoplanar) *touching = true;
  }

  void before_subface_creations(face_descriptor f, ExactSurfaceMesh &tm)
  {
    splitMark = marksOf(tm)[f];
    splitOf(tm)[f] = true;
  }
  void after_subface_created(face_descriptor f, ExactSurfaceMesh &tm)
  {
    marksOf(tm)[f] = splitMark;
    splitOf(tm)[f] = true;
  }
  void after_face_copy(face_descriptor from, const ExactSurfaceMesh &tm, face_descriptor to, ExactSurfaceMesh &)
  {
    const bool first = &tm == a;
    outMarks[to] = (first ? aMarks : bMarks)[from] && (first || op != MeshOperation::Difference);
    outSplit[to] = (first ? aSplit : bSplit)[from];
    outFirst[to] = first;
  }

private:
  ExactMesh::Marks &marksOf(const ExactSurfaceMesh &tm) { return &tm == a ? aMarks : bMarks; }
  SplitFlags &splitOf(const ExactSurfaceMesh &tm) { return &tm == a ? aSplit : bSplit; }

  const ExactSurfaceMesh *a, *b;
  ExactMesh::Marks aMarks, bMarks, outMarks;
  SplitFlags aSplit, bSplit, outSplit, outFirst;
  MeshOperation op;
  bool splitMark = true;
  std::shared_ptr<bool> touching; // shared by the copies CGAL makes of the visitor
};

// The faces of a result that can need simplifying: those of split faces, and those
// around a vertex where faces of both operands meet.
std::vector<ExactSurfaceMesh::Face_index> changedFaces(ExactSurfaceMesh &m)
{
  const auto split = splitFlags(m), first = firstOperandFlags(m);
  std::vector<bool> seed(m.num_faces(), false);
  for (auto f : m.faces()) seed[f] = split[f];
  for (auto h : m.halfedges()) {
    const auto f = m.face(h), g = m.face(m.opposite(h));
    if (first[f] == first[g]) continue;
    for (auto around : CGAL::faces_around_target(h, m)) seed[around] = true;
  }
  std::vector<ExactSurfaceMesh::Face_index> seeds;
  for (auto f : m.faces()) {
    if (seed[f]) seeds.push_back(f);
  }
  return seeds;
}

// Whether following next and opposite links always comes back: next is a permutation
// (prev undoes it) and opposite an involution, and a halfedge's target is where the next
// one starts. Every walk around a face or a vertex then closes.
bool linksClose(const ExactSurfaceMesh &m)
{
  for (auto h : m.halfedges()) {
    const auto n = m.next(h), o = m.opposite(h);
    if (n == ExactSurfaceMesh::null_halfedge() || o == ExactSurfaceMesh::null_halfedge()) return false;
    if (m.prev(n) != h || m.opposite(o) != h || o == h || m.target(h) != m.source(n)) return false;
    if (m.target(h) == ExactSurfaceMesh::null_vertex()) return false;
  }
  return true;
}

bool hasNonManifoldVertices(const ExactSurfaceMesh &m)
{
  std::vector<ExactSurfaceMesh::Halfedge_index> cones;
  PMP::non_manifold_vertices(m, std::back_inserter(cones));
  return !cones.empty();
}

// Two vertices at one point (solids that touch at a corner or along an edge, joined by
// the corefinement) make a surface that no Nef polyhedron can be built from, while the
// projection, hull, Minkowski sum and drawing need one: such a result takes the Nef path.
bool hasCoincidentVertices(const ExactSurfaceMesh &m)
{
  std::vector<CGAL_Point_3> points;
  points.reserve(m.number_of_vertices());
  for (auto v : m.vertices()) points.push_back(m.point(v));
  std::sort(points.begin(), points.end(),
            [](const CGAL_Point_3 &a, const CGAL_Point_3 &b) { return CGAL::compare_xyz(a, b) == CGAL::SMALLER; });
  return std::adjacent_find(points.begin(), points.end()) != points.end();
}

// As the Nef conversion takes a convex mesh: the hull of its distinct points.
std::shared_ptr<ExactMesh> meshFromConvex(const PolySet &ps)
{
  std::vector<InexactPoint> points;
  for (const auto &polygon : ps.polygons) {
    for (const auto &v : polygon) points.emplace_back(v.x(), v.y(), v.z());
  }
  HullFaces hull;
  if (!convexHull(std::move(points), hull)) return nullptr;
  auto mesh = std::make_shared<ExactMesh>();
  using FT = CGAL_Kernel3::FT;
  for (const auto &p : hull.vertices) mesh->surface.add_vertex(CGAL_Point_3(FT(p.x()), FT(p.y()), FT(p.z())));
  for (const auto &face : hull.faces) {
    std::vector<VertexIndex> corners;
    for (size_t i : face) corners.push_back(VertexIndex(ExactSurfaceMesh::size_type(i)));
    if (mesh->surface.add_face(corners) == ExactSurfaceMesh::null_face()) return nullptr;
  }
  return mesh;
}

// As the Nef conversion takes any other mesh: its polygons as triangles over snapped
// corners. A polygon that collapses or is not planar is left to that conversion, which
// drops or reports it.
std::shared_ptr<ExactMesh> meshFromFaces(const PolySet &ps)
{
  TriangleSoup soup;
  if (!triangleSoup(ps, soup) || soup.leftOut) return nullptr;
  auto mesh = std::make_shared<ExactMesh>();
  ExactSurfaceMesh &m = mesh->surface;
  using FT = CGAL_Kernel3::FT;
  for (const auto &p : soup.points) m.add_vertex(CGAL_Point_3(FT(p.x()), FT(p.y()), FT(p.z())));
  for (const auto &t : soup.triangles) {
    if (m.add_face(VertexIndex(ExactSurfaceMesh::size_type(t[0])), VertexIndex(ExactSurfaceMesh::size_type(t[1])),
                   VertexIndex(ExactSurfaceMesh::size_type(t[2]))) == ExactSurfaceMesh::null_face()) {
      return nullptr;
    }
  }
  return mesh;
}

// Exact coordinates without the history of their construction: later Booleans then
// start from numbers, not from ever deeper trees of pending operations.
void settle(ExactSurfaceMesh &m)
{
  for (auto v : m.vertices()) CGAL::exact(m.point(v));
}

} // namespace

bool triangleSoup(const PolySet &ps, TriangleSoup &soup)
{
  GridSnapper3<int> grid(GRID_STEP_FINE);
  for (const Vec3 &p : PolySetTools::snappedCorners(ps, grid)) soup.points.emplace_back(p.x(), p.y(), p.z());
  auto indexOf = [&grid](const Vec3 &v) {
    double x = v.x(), y = v.y(), z = v.z();
    return size_t(grid.snap(x, y, z));
  };
  // The face triangulation prints its failures; the Nef conversion reports them.
  MessageHold::List quiet;
  MessageHold hold(quiet);
  std::vector<PolySet::Polygon> split;
  for (const auto &polygon : ps.polygons) {
    std::vector<size_t> corners;
    for (const auto &v : polygon) corners.push_back(indexOf(v));
    std::vector<size_t> distinct = corners;
    std::sort(distinct.begin(), distinct.end());
    if (corners.size() < 3 || std::adjacent_find(distinct.begin(), distinct.end()) != distinct.end()) {
      soup.leftOut = true;
      continue;
    }
    if (corners.size() == 3) {
      soup.triangles.push_back({corners[0], corners[1], corners[2]});
      continue;
    }
    // The snapped doubles are exact, so the inexact kernel's predicates decide exactly.
    const auto &p = soup.points;
    size_t third = 2;
    while (third < corners.size() && CGAL::collinear(p[corners[0]], p[corners[1]], p[corners[third]])) ++third;
    if (third == corners.size()) {
      soup.leftOut = true;
      continue;
    }
    for (size_t k = 2; k < corners.size(); ++k) {
      if (!CGAL::coplanar(p[corners[0]], p[corners[1]], p[corners[third]], p[corners[k]])) return false;
    }
    const int axis = PolySetTools::findProjectionAxis(polygon);
    split.clear();
    if (axis == 3 || !PolySetTools::triangulatePolygon(polygon, split, axis)) return false;
    if (split.size() != corners.size() - 2) return false;
    for (const auto &t : split) {
      if (t.size() != 3) return false;
      soup.triangles.push_back({indexOf(t[0]), indexOf(t[1]), indexOf(t[2])});
    }
  }
  return true;
}

bool makeSound(ExactSurfaceMesh &m)
{
  if (m.is_empty() || !CGAL::is_closed(m) || !CGAL::is_triangle_mesh(m)) return false;
  if (hasNonManifoldVertices(m) || PMP::does_self_intersect(m)) return false;
  PMP::orient_to_bound_a_volume(m);
  return PMP::does_bound_a_volume(m);
}

std::shared_ptr<const ExactMesh> exactMeshFromPolySet(const PolySet &ps)
{
  // Meshes beyond the grid's reach are left to the Nef conversion, which leaves their
  // unusable faces out with its warning; this runs on worker threads, where nothing may
  // be printed.
  if (ps.isEmpty() || !GeometryChecks::withinReach(ps, GeometryChecks::SNAPPING_GRID_REACH)) return nullptr;
  // Whatever goes wrong here, the Nef conversion meets again and reports as it should.
  CGALFailureGuard guard;
  try {
    std::shared_ptr<ExactMesh> mesh;
    if (ps.isConvex()) {
      // A hull of points not all in one plane is closed, outward and free of
      // self-intersections as it comes; the checks of makeSound would cost more than it.
      mesh = meshFromConvex(ps);
      if (!mesh || !CGAL::is_closed(mesh->surface) || !CGAL::is_triangle_mesh(mesh->surface)) return nullptr;
    }
    else {
      mesh = meshFromFaces(ps);
      if (!mesh || !makeSound(mesh->surface)) return nullptr;
    }
    mesh->marks(); // every face marked, and meshes joined later keep their marks
    return mesh;
  }
  catch (const CGAL::Failure_exception &) {
    // The Nef conversion then meets the same trouble and reports it.
    return nullptr;
  }
}

bool meshBoolean(const ExactMesh &a, const ExactMesh &b, MeshOperation op, std::shared_ptr<const ExactMesh> &result)
{
  // An empty result (A minus A) can be an operand later; corefinement needs no part in that.
  const bool aEmpty = a.surface.is_empty(), bEmpty = b.surface.is_empty();
  if (aEmpty || bEmpty) {
    bool keepA = true; // a difference keeps its first operand
    if (op == MeshOperation::Union) keepA = bEmpty;
    if (op == MeshOperation::Intersection) keepA = aEmpty;
    result = std::make_shared<ExactMesh>(keepA ? a : b);
    return true;
  }
  auto out = std::make_shared<ExactMesh>();
  CGALFailureGuard guard;
  try {
    // Upright prisms in the plane: their shared cap planes cost corefinement dearly.
    std::shared_ptr<const ExactMesh> prism;
    if (op == MeshOperation::Difference) prism = prismDifference(a, b);
    if (op == MeshOperation::Intersection) prism = prismIntersection(a, b);
    if (prism) {
      result = prism;
      return true;
    }
    // The corefinement splits its operands' faces along the other's surface: copies.
    ExactMesh left = a, right = b;
    const auto visitor = CGAL::parameters::visitor(MarkVisitor(left, right, *out, op));
    bool valid = false;
    switch (op) {
    case MeshOperation::Union:
      valid = PMP::corefine_and_compute_union(left.surface, right.surface, out->surface, visitor);
      break;
    case MeshOperation::Intersection:
      valid = PMP::corefine_and_compute_intersection(left.surface, right.surface, out->surface, visitor);
      break;
    case MeshOperation::Difference:
      valid = PMP::corefine_and_compute_difference(left.surface, right.surface, out->surface, visitor);
      break;
    }
    if (!valid) return false;
    out->surface.collect_garbage();
    // Degenerate contacts can leave the corefinement's output with broken links (a
    // halfedge cycle that never closes), and every walk over it would go on forever.
    if (!linksClose(out->surface) || !CGAL::is_closed(out->surface)) return false;
    if (hasNonManifoldVertices(out->surface) || hasCoincidentVertices(out->surface)) return false;
    settle(out->surface);
    const auto seeds = changedFaces(out->surface);
    simplifySurface(*out, &seeds);
    for (const char *name : {"f:split", "f:first"}) {
      auto flags = out->surface.property_map<ExactSurfaceMesh::Face_index, bool>(name);
      if (flags.second) out->surface.remove_property_map(flags.first);
    }
  }
  catch (const CGAL::Failure_exception &) {
    return false;
  }
  catch (const NotAManifoldResult &) {
    return false;
  }
  result = out;
  return true;
}

CGAL_Nef_polyhedron3 *nefFromExactMesh(const ExactMesh &mesh) { return new CGAL_Nef_polyhedron3(mesh.surface); }

std::set<const void *> unmarkedFacets(const ExactMesh &mesh, const CGAL_Nef_polyhedron3 &nef)
{
  std::set<const void *> unmarked;
  const auto marks = mesh.marks();
  if (!marks) return unmarked;
  const ExactSurfaceMesh &m = mesh.surface;
  for (auto f : m.faces()) {
    if (marks[f]) continue;
    std::vector<CGAL_Point_3> corners;
    for (auto v : CGAL::vertices_around_face(m.halfedge(f), m)) corners.push_back(m.point(v));
    CGAL_Nef_polyhedron3::Halffacet_const_handle facet;
    if (!CGAL::assign(facet, nef.locate(CGAL::centroid(corners[0], corners[1], corners[2])))) continue;
    unmarked.insert(&*facet);
    unmarked.insert(&*facet->twin());
  }
  return unmarked;
}

CGAL_Iso_cuboid_3 boundingBox(const ExactMesh &mesh)
{
  const auto &points = mesh.surface.points();
  if (mesh.surface.number_of_vertices() == 0) return CGAL_Iso_cuboid_3(CGAL_Point_3(0, 0, 0), CGAL_Point_3(0, 0, 0));
  return CGAL::bounding_box(points.begin(), points.end());
}

} // namespace CGALUtils
