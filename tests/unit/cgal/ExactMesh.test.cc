// Booleans on exact meshes against the same Booleans on Nef polyhedra: the same exact
// volume for every kind of contact, a closed written surface, the Nef path where the
// meshes cannot be combined, and an empty operand on either side of each Boolean.
#include "CgalTestSupport.h"

#include "ExactMesh.h"
#include "NefSurface.h"
#include "PolySet.h"

#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Polygon_mesh_processing/orientation.h>
#include <CGAL/Polygon_mesh_processing/self_intersections.h>
#include <CGAL/Polygon_mesh_processing/triangulate_faces.h>
#include <CGAL/boost/graph/convert_nef_polyhedron_to_polygon_mesh.h>

namespace {

// Runs Booleans on exact meshes beside the same operations on Nef polyhedra, then calls the mesh
// functions underneath directly. Operands start as PolySets and become exact meshes or Nef
// polyhedra; the helpers reduce results to exact volumes, written triangles or sorted face lists
// that can be compared. A result may hold a mesh, a Nef polyhedron or both, and the tests read the
// path taken from whether the mesh is there. The environment is registered during static
// initialisation, so its set-up runs before the first test.
const auto *const environment = ::testing::AddGlobalTestEnvironment(new cgaltest::AbortOutsideGuards);

using namespace cgaltest;
namespace PMP = CGAL::Polygon_mesh_processing;

// The mesh is measured first, so a result holding both forms never has its Nef polyhedron looked
// at; a test that wants that one must drop the mesh beforehand. With neither form the volume is 0.
// The number is exact, which lets callers compare with == and no tolerance.
CGAL_FT exactVolume(const CGAL_Nef_polyhedron &result)
{
  if (result.mesh) return PMP::volume(result.mesh->surface);
  if (!result.nef) return 0;
  ExactSurfaceMesh surface;
  // The last argument asks for triangulated faces, which PMP::volume requires.
  CGAL::convert_nef_polyhedron_to_polygon_mesh(*result.nef, surface, true);
  return PMP::volume(surface);
}

meshcheck::Mesh writtenSurface(const CGAL_Nef_polyhedron &result)
{
  std::vector<NefSurface::Triangle> triangles;
  EXPECT_TRUE(NefSurface::stlTriangles(result, triangles));
  meshcheck::Mesh mesh;
  // The triangles carry their corners as coordinates, while the closedness check works on facets
  // of vertex indices; the table supplies those indices.
  meshcheck::VertexTable table(mesh);
  for (const auto &t : triangles) {
    std::vector<size_t> facet;
    for (const Vec3 &v : t.corners) facet.push_back(table.indexOf({v.x(), v.y(), v.z()}));
    mesh.facets.push_back(facet);
  }
  return mesh;
}

// A square ring: outer side size, wall width w, height h; its caps as four trapezoids.
std::shared_ptr<PolySet> squareRing(double size, double w, double h)
{
  // Convexity is left undetermined, since a ring is not convex and must not be taken for its hull.
  auto ps = std::make_shared<PolySet>(3, boost::tribool(boost::indeterminate));
  const double o[4][2] = {{0, 0}, {size, 0}, {size, size}, {0, size}};
  const double i[4][2] = {{w, w}, {size - w, w}, {size - w, size - w}, {w, size - w}};
  auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    ps->beginPolygon();
    for (const Vec3 &v : {a, b, c, d}) ps->addVertex(v);
  };
  // Each side k gives a top, a bottom, an outer and an inner quad, all wound to face out of the
  // solid; the inner wall therefore runs from n back to k and faces the hole. squareRing(10, 3, 2)
  // has 16 quads around a hole from 3 to 7, so its volume is (100 - 16) * 2 = 168. The hole exists
  // only while size is greater than 2 * w.
  for (int k = 0; k < 4; ++k) {
    const int n = (k + 1) % 4;
    quad({o[k][0], o[k][1], h}, {o[n][0], o[n][1], h}, {i[n][0], i[n][1], h}, {i[k][0], i[k][1], h});
    quad({i[k][0], i[k][1], 0}, {i[n][0], i[n][1], 0}, {o[n][0], o[n][1], 0}, {o[k][0], o[k][1], 0});
    quad({o[k][0], o[k][1], 0}, {o[n][0], o[n][1], 0}, {o[n][0], o[n][1], h}, {o[k][0], o[k][1], h});
    quad({i[n][0], i[n][1], 0}, {i[k][0], i[k][1], 0}, {i[k][0], i[k][1], h}, {i[n][0], i[n][1], h});
  }
  return ps;
}

TEST(ExactMeshBooleans, SameExactVolumeAsTheNefPath)
{
  struct Case
  {
    const char *name;
    CsgOperation op;
    std::vector<std::shared_ptr<PolySet>> operands;
    bool asMesh; // the result stays an exact mesh
  };
  const Vec3 origin(0, 0, 0);
  // The two cases marked false meet in a single edge with four faces around it, which a manifold
  // surface mesh cannot represent. An empty result still counts as a mesh, as in the disjoint
  // intersection. The last case has three operands: 1000 less 125 for the corner and 4 for the
  // part of the small cube below z = 10 leaves 871.
  const Case cases[] = {
      {"overlapping cubes", Union, {shapes::cube(10), shapes::cube(10, 5, 5, 5)}, true},
      {"cubes touching at a face", Union, {shapes::cube(10), shapes::cube(10, 10, 0, 0)}, true},
      {"cubes touching at part of a face", Union, {shapes::cube(10), shapes::cube(4, 10, 3, 3)}, true},
      {"cubes sharing an edge", Union, {shapes::cube(10), shapes::cube(10, 10, 10, 0)}, false},
      {"cylinders with overlapping coplanar caps",
       Union,
       {shapes::cylinder(2, 3, 16), shapes::cylinder(2, 3, 16, Vec3(4, 0, 0)),
        shapes::cylinder(2, 3, 16, Vec3(2, 3, 0))},
       true},
      // Upright prisms over one height range unite in the plane.
      {"a ring and a post standing in its hole",
       Union,
       {squareRing(10, 3, 2), shapes::cylinder(2, 1, 12, Vec3(5, 5, 0))},
       true},
      {"a frame of four bars",
       Union,
       {shapes::box(0, 0, 0, 10, 2, 2), shapes::box(0, 8, 0, 10, 2, 2), shapes::box(0, 0, 0, 2, 10, 2),
        shapes::box(8, 0, 0, 2, 10, 2)},
       true},
      {"a ring crossed by a bar", Union, {squareRing(10, 3, 2), shapes::box(-2, 4, 0, 14, 2, 2)}, true},
      {"a ring united with itself", Union, {squareRing(10, 3, 2), squareRing(10, 3, 2)}, true},
      {"prisms meeting at a corner", Union, {shapes::box(0, 0, 0, 2, 2, 2), shapes::box(2, 2, 0, 2, 2, 2)}, false},
      {"a cavity", Difference, {shapes::cube(10), shapes::cube(4, 3, 3, 3)}, true},
      {"a cavity filled again", Union, {shapes::cube(10), shapes::cube(4, 3, 3, 3)}, true},
      {"disjoint union", Union, {shapes::cube(2), shapes::cube(2, 10, 0, 0)}, true},
      {"disjoint intersection", Intersection, {shapes::cube(2), shapes::cube(2, 10, 0, 0)}, true},
      {"a cube minus itself", Difference, {shapes::cube(10), shapes::cube(10)}, true},
      {"a box with its faces as given minus a sphere",
       Difference,
       {shapes::box(-10, -10, -10, 20, 20, 20, false), shapes::sphere(12, 24, origin)},
       true},
      {"two spheres", Intersection, {shapes::sphere(6, 20, origin), shapes::sphere(6, 20, Vec3(5, 1, 2))}, true},
      {"a notch cut through a face",
       Difference,
       {shapes::cube(10), shapes::cube(10, 5, 5, 5), shapes::cube(2, 1, 1, 9)},
       true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::shared_ptr<const Geometry>> meshes, nefs;
    for (const auto &ps : c.operands) {
      meshes.push_back(ps);
      // The same solids handed over as Nef polyhedra keep the operation off the mesh path; the
      // check that `slow` has no mesh confirms it.
      nefs.push_back(nefOf(*ps));
    }
    CollectedMessages messages;
    const auto fast = combine(c.op, meshes);
    const auto slow = combine(c.op, nefs);
    EXPECT_EQ(bool(fast->mesh), c.asMesh);
    EXPECT_FALSE(slow->mesh);
    const CGAL_FT fastVolume = exactVolume(*fast), slowVolume = exactVolume(*slow);
    // Compared as exact numbers, so the slightest deviation fails; doubles serve only for the
    // message.
    EXPECT_TRUE(fastVolume == slowVolume) << CGAL::to_double(fastVolume) << " against " << CGAL::to_double(slowVolume);
    if (c.asMesh) {
      EXPECT_EQ(meshcheck::closednessProblems(writtenSurface(*fast)), "");
    }
  }
}

TEST(ExactMeshBooleans, PrismUnionTakesOnlyUprightPrismsOfOneHeightRange)
{
  // EXPECT_TRUE rather than ASSERT_TRUE, because a fatal assertion returns without a value and
  // would not compile in a lambda that returns one.
  auto mesh = [](const std::shared_ptr<PolySet> &ps) {
    auto m = CGALUtils::exactMeshFromPolySet(*ps);
    EXPECT_TRUE(m);
    return m;
  };
  const auto a = mesh(shapes::cylinder(2, 3, 16)), b = mesh(shapes::cylinder(2, 3, 16, Vec3(4, 0, 0)));
  const auto united = CGALUtils::prismUnion({a.get(), b.get()});
  ASSERT_TRUE(united);
  // The order matters: asking whether a mesh bounds a volume presupposes that it is closed and
  // does not cross itself.
  EXPECT_TRUE(CGAL::is_closed(united->surface));
  EXPECT_FALSE(PMP::does_self_intersect(united->surface));
  EXPECT_TRUE(PMP::does_bound_a_volume(united->surface));

  // The first argument is the height, so this prism shares the lower end of `a` but not the upper
  // one; the raised prism keeps the height of 2 but has both ends shifted.
  const auto taller = mesh(shapes::cylinder(3, 3, 16, Vec3(4, 0, 0)));
  const auto raised = mesh(shapes::cylinder(2, 3, 16, Vec3(4, 0, 1)));
  const auto slanted = mesh(shapes::sphere(3, 12, Vec3(4, 0, 1)));
  std::shared_ptr<const ExactMesh> notched;
  ASSERT_TRUE(CGALUtils::meshBoolean(*mesh(shapes::cube(10)), *mesh(shapes::cube(10, 5, 5, 0)),
                                     CGALUtils::MeshOperation::Difference, notched));
  const std::pair<const char *, std::vector<const ExactMesh *>> refused[] = {
      {"one operand", {a.get()}},
      {"a taller prism", {a.get(), taller.get()}},
      {"a raised prism", {a.get(), raised.get()}},
      {"no prism", {a.get(), slanted.get()}},
      {"walls of a subtracted operand, unmarked", {a.get(), notched.get()}},
  };
  for (const auto &[name, operands] : refused) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(CGALUtils::prismUnion(operands));
  }
}

// The faces of an exact mesh, each as its corners from the least one on (so that the
// orientation stays) and its mark, in order: two meshes with equal lists are one surface.
std::vector<std::pair<std::array<CGAL_Point_3, 3>, bool>> markedFaces(const ExactMesh &mesh)
{
  const ExactSurfaceMesh &m = mesh.surface;
  // A mesh may come without marks; each of its faces then counts as marked.
  const auto marks = mesh.marks();
  std::vector<std::pair<std::array<CGAL_Point_3, 3>, bool>> faces;
  for (auto f : m.faces()) {
    std::vector<CGAL_Point_3> corners;
    for (auto v : CGAL::vertices_around_face(m.halfedge(f), m)) corners.push_back(m.point(v));
    EXPECT_EQ(corners.size(), 3u);
    // The expectation above does not stop the function, and the entry below reads exactly three
    // corners.
    if (corners.size() != 3) continue;
    // Rotating keeps the cyclic order, which sorting the corners would lose: with a the least, c a
    // b becomes a b c, while the opposite face c b a becomes a c b.
    std::rotate(corners.begin(), std::min_element(corners.begin(), corners.end()), corners.end());
    faces.push_back({{corners[0], corners[1], corners[2]}, marks ? bool(marks[f]) : true});
  }
  // Faces come in the order of their indices, which depends on how the mesh was built; sorting
  // takes that out of the comparison.
  std::sort(faces.begin(), faces.end());
  return faces;
}

// An empty exact operand (a cube less itself) on either side of each Boolean: a union
// is the other operand, an intersection is empty, a difference is its first operand.
// The other operand is a notched cube, so that its unmarked walls must come through too.
TEST(ExactMeshBooleans, AnEmptyOperandOnEitherSide)
{
  using Op = CGALUtils::MeshOperation;
  auto mesh = [](const std::shared_ptr<PolySet> &ps) {
    auto m = CGALUtils::exactMeshFromPolySet(*ps);
    EXPECT_TRUE(m);
    return m;
  };
  std::shared_ptr<const ExactMesh> empty, other;
  ASSERT_TRUE(CGALUtils::meshBoolean(*mesh(shapes::cube(5)), *mesh(shapes::cube(5)), Op::Difference, empty));
  // Success with an empty mesh is distinct from a null result, and the rows below dereference this
  // pointer.
  ASSERT_TRUE(empty);
  ASSERT_TRUE(empty->surface.is_empty());
  ASSERT_EQ(empty->surface.number_of_faces(), 0u);
  // The sphere is centred on the cube's corner, so the cut leaves walls that stem from the
  // subtracted operand.
  ASSERT_TRUE(CGALUtils::meshBoolean(*mesh(shapes::cube(10)), *mesh(shapes::sphere(4, 12, Vec3(10, 10, 10))),
                                     Op::Difference, other));
  ASSERT_TRUE(other);
  const auto otherFaces = markedFaces(*other);
  ASSERT_FALSE(otherFaces.empty());
  // Without an unmarked face the table would prove nothing about marks, because a result that lost
  // its marks reads as fully marked.
  ASSERT_TRUE(std::any_of(otherFaces.begin(), otherFaces.end(), [](const auto &f) { return !f.second; }));
  const CGAL_FT otherVolume = PMP::volume(other->surface);

  struct Row
  {
    const char *name;
    Op op;
    bool emptyFirst;
    bool isOther; // else empty
  };
  const Row rows[] = {
      {"empty union X", Op::Union, true, true},
      {"X union empty", Op::Union, false, true},
      {"empty intersection X", Op::Intersection, true, false},
      {"X intersection empty", Op::Intersection, false, false},
      {"empty minus X", Op::Difference, true, false},
      {"X minus empty", Op::Difference, false, true},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    const ExactMesh &a = row.emptyFirst ? *empty : *other;
    const ExactMesh &b = row.emptyFirst ? *other : *empty;
    std::shared_ptr<const ExactMesh> result;
    ASSERT_TRUE(CGALUtils::meshBoolean(a, b, row.op, result));
    ASSERT_TRUE(result);
    if (row.isOther) {
      // The face lists show only vertices that some face uses; the count also reveals stray or
      // doubled ones.
      EXPECT_EQ(result->surface.number_of_vertices(), other->surface.number_of_vertices());
      EXPECT_TRUE(markedFaces(*result) == otherFaces);
      EXPECT_TRUE(PMP::volume(result->surface) == otherVolume);
    }
    else {
      EXPECT_TRUE(result->surface.is_empty());
      EXPECT_EQ(result->surface.number_of_faces(), 0u);
    }
  }
}

TEST(ExactMeshBooleans, OperandsTheMeshesCannotTake)
{
  // Not closed (a box without its top), and two faces crossing each other: Nef path.
  auto open = shapes::cube(10, 0, 0, 0, false);
  open->polygons.erase(open->polygons.begin() + 1);
  EXPECT_FALSE(CGALUtils::exactMeshFromPolySet(*open));
  auto crossing = shapes::cube(10, 0, 0, 0, false);
  const auto other = shapes::cube(10, 5, 5, 5, false);
  // Each cube is closed by itself, so only the crossing of their faces can rule the combined set
  // out.
  for (const auto &p : other->polygons) crossing->polygons.push_back(p);
  EXPECT_FALSE(CGALUtils::exactMeshFromPolySet(*crossing));
  // A face turned inward throughout is turned outward.
  auto inward = shapes::cube(10, 0, 0, 0, false);
  // Reversing each polygon turns the whole surface inside out. PMP::volume is signed, so an
  // unturned mesh would give -1000 below.
  for (auto &p : inward->polygons) std::reverse(p.begin(), p.end());
  const auto turned = CGALUtils::exactMeshFromPolySet(*inward);
  ASSERT_TRUE(turned);
  EXPECT_TRUE(PMP::volume(turned->surface) == 1000);
}

TEST(ExactMeshBooleans, SubtractedSurfaceIsUnmarked)
{
  const auto result = combine(Difference, {shapes::cube(10), shapes::cube(10, 5, 5, 5)});
  ASSERT_TRUE(result->mesh);
  const auto marks = result->mesh->marks();
  ASSERT_TRUE(bool(marks));
  // Exactly the faces in the planes x, y or z = 5, the notch's walls and floor.
  const ExactSurfaceMesh &m = result->mesh->surface;
  size_t unmarked = 0;
  for (auto f : m.faces()) {
    bool inWall = false;
    // A face belongs to a wall only if all its corners have 5 on the same axis. An outer face at x
    // = 10 may have an edge with z = 5, but its third corner lies off that plane. The test is
    // exact, without tolerance.
    for (int axis = 0; axis < 3; ++axis) {
      bool all = true;
      for (auto v : CGAL::vertices_around_face(m.halfedge(f), m)) all = all && m.point(v)[axis] == 5;
      inWall = inWall || all;
    }
    EXPECT_EQ(marks[f], !inWall);
    unmarked += marks[f] ? 0 : 1;
  }
  // The notch shows three squares, each of at least two triangles; a finer triangulation may give
  // more.
  EXPECT_GE(unmarked, 6u);
}

TEST(ExactMeshBooleans, AnObjectSharingByAssignmentKeepsOneSolid)
{
  // The cubes overlap from x = 5 to 10, so the union is 15 x 10 x 10, or 1500.
  const auto a = combine(Union, {shapes::cube(10), shapes::cube(10, 5, 0, 0)});
  ASSERT_TRUE(a->mesh);
  // Gives the object a Nef polyhedron beside its mesh, so that the assignment below shares both
  // forms.
  a->makeNef();
  CGAL_Nef_polyhedron shared;
  shared = *a;
  // A Nef operand sends the difference down the Nef path.
  *a -= *nefOf(*shapes::cube(10, 10, 0, 0));
  // Subtracting everything from x = 10 on leaves 1000. A mesh left behind would still describe the
  // old solid, and `exactVolume` would measure that instead of the new Nef polyhedron.
  EXPECT_FALSE(a->mesh);
  EXPECT_TRUE(exactVolume(*a) == 1000);
  ASSERT_TRUE(shared.mesh && shared.nef);
  EXPECT_TRUE(exactVolume(shared) == 1500);
  CGAL_Nef_polyhedron nefOnly = shared;
  // Dropping the mesh from this copy makes `exactVolume` measure the shared Nef polyhedron, which
  // must also have stayed at 1500.
  nefOnly.mesh.reset();
  EXPECT_TRUE(exactVolume(nefOnly) == 1500);
}

} // namespace
