// The surfaces the writers get from Boolean results: the solid's planar facets whichever
// way the result was computed (corefinement, the prism union, Nef polyhedra), counted by
// hand for each case: the STL's triangles and corners, the OFF's vertices and polygons.
// The tables below are laid out by hand, row by row: no automatic layout.
// clang-format off
#include "CgalTestSupport.h"

#include "ExactMesh.h"
#include "NefSurface.h"
#include "PolySet.h"

#include <map>
#include <set>

namespace {

const auto *const environment = ::testing::AddGlobalTestEnvironment(new cgaltest::AbortOutsideGuards);

using CGALUtils::MeshOperation;
using Sizes = std::map<size_t, size_t>; // polygon size -> how many
using Box = std::array<double, 6>;

struct Expected
{
  size_t stlTriangles, stlCorners;
  size_t offVertices;
  Sizes offPolygons;
  double volume;
};

struct Case
{
  const char *name;
  MeshOperation op;   // folded over the operands
  std::vector<Box> operands; // x0 y0 z0 sx sy sz
  bool prisms;        // a union of prisms over one height range: the prism union applies
  Expected expected;
};

std::shared_ptr<const ExactMesh> exactBox(const Box &b)
{
  const auto ps = shapes::box(b[0], b[1], b[2], b[3], b[4], b[5]);
  auto mesh = CGALUtils::exactMeshFromPolySet(*ps);
  EXPECT_TRUE(mesh);
  return mesh;
}

CGAL_Nef_polyhedron byCorefinement(const Case &c)
{
  auto result = exactBox(c.operands.front());
  for (size_t k = 1; k < c.operands.size(); ++k) {
    std::shared_ptr<const ExactMesh> next;
    EXPECT_TRUE(CGALUtils::meshBoolean(*result, *exactBox(c.operands[k]), c.op, next)) << c.name;
    if (next) result = next;
  }
  return CGAL_Nef_polyhedron(result);
}

CGAL_Nef_polyhedron byNef(const Case &c)
{
  auto nefOfBox = [](const Box &b) { return CGAL_Nef_polyhedron(CGALUtils::nefFromExactMesh(*exactBox(b))); };
  CGAL_Nef_polyhedron result = nefOfBox(c.operands.front());
  for (size_t k = 1; k < c.operands.size(); ++k) {
    const CGAL_Nef_polyhedron next = nefOfBox(c.operands[k]);
    switch (c.op) {
    case MeshOperation::Union: result += next; break;
    case MeshOperation::Intersection: result *= next; break;
    case MeshOperation::Difference: result -= next; break;
    }
  }
  EXPECT_FALSE(result.mesh) << c.name;
  return result;
}

CGAL_Nef_polyhedron byPrisms(const Case &c)
{
  std::vector<std::shared_ptr<const ExactMesh>> meshes;
  std::vector<const ExactMesh *> operands;
  for (const auto &b : c.operands) {
    meshes.push_back(exactBox(b));
    operands.push_back(meshes.back().get());
  }
  auto result = CGALUtils::prismUnion(operands);
  EXPECT_TRUE(result) << c.name;
  return CGAL_Nef_polyhedron(result);
}

void expectFacets(const CGAL_Nef_polyhedron &result, const Case &c, const std::string &route,
                  NefSurface::Mesh &polygons)
{
  const std::string what = std::string(c.name) + " by " + route;
  std::vector<NefSurface::Triangle> triangles;
  ASSERT_TRUE(NefSurface::stlTriangles(result, triangles)) << what;
  std::set<std::array<double, 3>> corners;
  for (const auto &t : triangles) {
    for (const auto &v : t.corners) corners.insert({v.x(), v.y(), v.z()});
  }
  EXPECT_EQ(triangles.size(), c.expected.stlTriangles) << what;
  EXPECT_EQ(corners.size(), c.expected.stlCorners) << what;

  ASSERT_TRUE(NefSurface::polyhedronMesh(result, NefSurface::Facets::Polygons, polygons)) << what;
  EXPECT_EQ(polygons.vertices.size(), c.expected.offVertices) << what;
  Sizes sizes;
  for (const auto &f : polygons.facets) ++sizes[f.size()];
  EXPECT_EQ(sizes, c.expected.offPolygons) << what;

  meshcheck::Mesh written;
  for (const auto &v : polygons.vertices) written.vertices.push_back({v.x(), v.y(), v.z()});
  written.facets = polygons.facets;
  EXPECT_EQ(meshcheck::closednessProblems(written), "") << what;
  EXPECT_DOUBLE_EQ(meshcheck::volume(written), c.expected.volume) << what;
}

TEST(SolidFacets, BooleanResultsHaveTheFacetsOfTheSolid)
{
  const Box cube10{0, 0, 0, 10, 10, 10};
  const Case cases[] = {
    // A 20 x 10 x 10 box: the corners at x = 10 lie in the middle of its long edges.
    {"a union along a face", MeshOperation::Union, {cube10, {10, 0, 0, 10, 10, 10}}, true,
     {12, 8, 8, {{4, 6}}, 2000}},
    // An L of two offset squares (8 corners) over z = 0 to 10: its caps are one octagon
    // each, its walls 8 quads.
    {"faces touching in part", MeshOperation::Union, {cube10, {10, 5, 0, 10, 10, 10}}, true,
     {2 * 6 + 8 * 2, 16, 16, {{4, 8}, {8, 2}}, 2000}},
    // A small cube against part of the face x = 10: its faces y = 0 and z = 0 continue
    // the big cube's as hexagons (their common corner at (10, 0, 0) goes), the face
    // x = 10 keeps an L-shaped hexagon, and six faces stay squares.
    {"a small cube against part of a face", MeshOperation::Union, {cube10, {10, 0, 0, 5, 5, 5}}, false,
     {3 * 4 + 6 * 2, 14, 14, {{4, 6}, {6, 3}}, 1125}},
    // Two cubes of 2 overlapping in a unit cube: 6 squares and 6 L-shaped hexagons.
    {"overlapping cubes", MeshOperation::Union, {{0, 0, 0, 2, 2, 2}, {1, 1, 1, 2, 2, 2}}, false,
     {6 * 2 + 6 * 4, 20, 20, {{4, 6}, {6, 6}}, 15}},
    {"an intersection of two offset cubes", MeshOperation::Intersection, {cube10, {5, 5, 5, 10, 10, 10}}, false,
     {12, 8, 8, {{4, 6}}, 125}},
    // Prisms of different heights meet in a box 5 x 5 x 2.
    {"an intersection of prisms of different heights", MeshOperation::Intersection, {cube10, {5, -5, 2, 10, 10, 2}},
     false, {12, 8, 8, {{4, 6}}, 50}},
    {"a difference cutting a cube in half", MeshOperation::Difference, {cube10, {5, -1, -1, 10, 12, 12}}, false,
     {12, 8, 8, {{4, 6}}, 500}},
    // A cube with a cubic cavity: the cavity's six squares face into it.
    {"a cavity", MeshOperation::Difference, {cube10, {3, 3, 3, 4, 4, 4}}, false, {24, 16, 16, {{4, 12}}, 1000 - 64}},
    // A plate with a square hole: its top and bottom (8 corners, one hole) become
    // 8 triangles each; 4 outer and 4 inner walls.
    {"a plate less a square hole", MeshOperation::Difference, {{0, 0, 0, 10, 10, 2}, {3, 3, -1, 4, 4, 4}}, false,
     {2 * 8 + 8 * 2, 16, 16, {{3, 16}, {4, 8}}, 200 - 32}},
    // A hole of the plate's own height: the same plate.
    {"a plate less a hole of its height", MeshOperation::Difference, {{0, 0, 0, 10, 10, 2}, {3, 3, 0, 4, 4, 2}},
     false, {2 * 8 + 8 * 2, 16, 16, {{3, 16}, {4, 8}}, 200 - 32}},
    // A pocket 1 deep: the top keeps a hole, the floor and four walls of the pocket are
    // squares, the bottom too.
    {"a plate less a pocket", MeshOperation::Difference, {{0, 0, 0, 10, 10, 2}, {3, 3, 1, 4, 4, 4}}, false,
     {8 + 2 + 4 * 2 + 2 + 4 * 2, 16, 16, {{3, 8}, {4, 10}}, 200 - 16}},
    // The same plate as a union of four bars around the hole.
    {"a plate of four bars", MeshOperation::Union,
     {{0, 0, 0, 3, 10, 2}, {7, 0, 0, 3, 10, 2}, {3, 0, 0, 4, 3, 2}, {3, 7, 0, 4, 3, 2}}, true,
     {2 * 8 + 8 * 2, 16, 16, {{3, 16}, {4, 8}}, 200 - 32}},
  };
  for (const auto &c : cases) {
    NefSurface::Mesh byMeshes, byNefPolyhedra;
    expectFacets(byCorefinement(c), c, "corefinement", byMeshes);
    expectFacets(byNef(c), c, "Nef polyhedra", byNefPolyhedra);
    // Both ways give the same polygons, in the same order.
    EXPECT_EQ(byMeshes.vertices, byNefPolyhedra.vertices) << c.name;
    EXPECT_EQ(byMeshes.facets, byNefPolyhedra.facets) << c.name;
    if (c.prisms) {
      NefSurface::Mesh byPrismUnion;
      expectFacets(byPrisms(c), c, "the prism union", byPrismUnion);
      EXPECT_EQ(byPrismUnion.facets, byMeshes.facets) << c.name;
    }
  }
}

TEST(SolidFacets, HoleWallsThroughAPrismAreUnmarked)
{
  // A plate less a hole through it is made in the plane; the hole's walls are the
  // subtracted box's surface, and the renderer colours them apart.
  std::shared_ptr<const ExactMesh> plate;
  ASSERT_TRUE(CGALUtils::meshBoolean(*exactBox({0, 0, 0, 10, 10, 2}), *exactBox({3, 3, -1, 4, 4, 4}),
                                     MeshOperation::Difference, plate));
  const auto marks = plate->marks();
  size_t unmarked = 0;
  for (auto f : plate->surface.faces()) {
    if (marks[f]) continue;
    ++unmarked;
    // On the hole's walls: every corner at x or y = 3 or 7, within the hole's square.
    const auto h = plate->surface.halfedge(f);
    for (auto v : {plate->surface.source(h), plate->surface.target(h)}) {
      const auto &p = plate->surface.point(v);
      EXPECT_TRUE(p.x() >= 3 && p.x() <= 7 && p.y() >= 3 && p.y() <= 7);
    }
  }
  EXPECT_EQ(unmarked, 8u);
  // Made in the plane when the hole spans the plate's height, by corefinement when not.
  EXPECT_TRUE(CGALUtils::prismDifference(*exactBox({0, 0, 0, 10, 10, 2}), *exactBox({3, 3, 0, 4, 4, 2})));
  EXPECT_FALSE(CGALUtils::prismDifference(*exactBox({0, 0, 0, 10, 10, 2}), *exactBox({3, 3, 1, 4, 4, 4})));
}

TEST(SolidFacets, PrismsThatOnlyTouchIntersectInNothing)
{
  // One box on top of the other: they share the plane z = 10 and no volume.
  std::shared_ptr<const ExactMesh> result;
  ASSERT_TRUE(CGALUtils::meshBoolean(*exactBox({0, 0, 0, 10, 10, 10}), *exactBox({0, 0, 10, 10, 10, 2}),
                                     MeshOperation::Intersection, result));
  EXPECT_TRUE(result->surface.is_empty());
  // Apart in the plane: nothing either.
  ASSERT_TRUE(CGALUtils::meshBoolean(*exactBox({0, 0, 0, 10, 10, 10}), *exactBox({20, 0, 0, 10, 10, 10}),
                                     MeshOperation::Intersection, result));
  EXPECT_TRUE(result->surface.is_empty());
}

TEST(SolidFacets, SubtractedFacesAreFacetsOfTheirOwn)
{
  // A step (a slab with a block on its left half) less the block: the slab's top is
  // then half its own face and half the subtracted box's bottom, which Nef polyhedra
  // keep apart (a difference keeps the first operand's boundary, not the second's) and
  // the mesh by its marks: two facets, so the corners at x = 5 stay.
  const Box slab{0, 0, 0, 10, 10, 5}, block{0, 0, 5, 5, 10, 5}, cut{-1, -1, 5, 6, 12, 10};
  std::shared_ptr<const ExactMesh> step, result;
  ASSERT_TRUE(CGALUtils::meshBoolean(*exactBox(slab), *exactBox(block), MeshOperation::Union, step));
  ASSERT_TRUE(CGALUtils::meshBoolean(*step, *exactBox(cut), MeshOperation::Difference, result));
  const auto marks = result->marks();
  size_t unmarked = 0;
  for (auto f : result->surface.faces()) unmarked += !marks[f];
  EXPECT_EQ(unmarked, 2u);

  CGAL_Nef_polyhedron nef(CGALUtils::nefFromExactMesh(*exactBox(slab)));
  nef += CGAL_Nef_polyhedron(CGALUtils::nefFromExactMesh(*exactBox(block)));
  nef -= CGAL_Nef_polyhedron(CGALUtils::nefFromExactMesh(*exactBox(cut)));
  NefSurface::Mesh byMeshes, byNefPolyhedra;
  ASSERT_TRUE(NefSurface::polyhedronMesh(CGAL_Nef_polyhedron(result), NefSurface::Facets::Polygons, byMeshes));
  ASSERT_TRUE(NefSurface::polyhedronMesh(nef, NefSurface::Facets::Polygons, byNefPolyhedra));
  Sizes sizes;
  for (const auto &f : byMeshes.facets) ++sizes[f.size()];
  EXPECT_EQ(sizes, (Sizes{{4, 5}, {5, 2}}));
  EXPECT_EQ(byMeshes.vertices.size(), 10u);
  EXPECT_EQ(byMeshes.vertices, byNefPolyhedra.vertices);
  EXPECT_EQ(byMeshes.facets, byNefPolyhedra.facets);
}

} // namespace
// clang-format on
