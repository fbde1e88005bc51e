// Booleans of cubes, spheres and cylinders, checked on the STL file written from the
// result: closed and consistently oriented, the expected volume and box, outward normals.
#include "ExportTestSupport.h"

#include "PolySet.h"

namespace {

// Combines solids, writes each result as STL, parses that text and measures the parsed mesh, so
// the operation and the writer are tested together. writeStl makes the round trip; expectSolid
// then compares the mesh with a row of known volume and box. checkIdentities serves round shapes,
// where the expected values follow from the operands. The cubes have whole-number corners and are
// held to 1e-9 or closer, while the identities allow 1e-2.
const auto *const environment = ::testing::AddGlobalTestEnvironment(new cgaltest::AbortOutsideGuards);

using namespace cgaltest;
using GeometryPtr = std::shared_ptr<const Geometry>;

// An export read back. If ok is false, the mesh stays empty and only the messages are of use.
struct Stl
{
  bool ok = false;
  meshcheck::Mesh mesh;
  std::vector<std::string> messages;
};

Stl writeStl(const Geometry &geometry, const std::string &name)
{
  const auto w = exporttest::write(geometry, ExportFormat::STL, name + ".stl");
  Stl stl;
  stl.ok = w.ok;
  stl.messages = w.messages;
  std::string error;
  // A refused export is not parsed, so a test that expects the refusal can check ok and the
  // messages without a further failure.
  if (w.ok) {
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_TRUE(meshcheck::parseStl(w.text, stl.mesh, error)) << name << ": " << error;
  }
  return stl;
}

// expectSolid reads neither op nor children, so a caller that has already combined the solids may
// leave children empty.
struct BooleanCase
{
  const char *name;
  CsgOperation op;
  std::vector<GeometryPtr> children;
  double volume;
  meshcheck::Point min, max; // ignored when the volume is 0
};

void expectSolid(const Stl &stl, const BooleanCase &c, double tolerance)
{
  // A failing ASSERT leaves only this function; the caller's loop goes on with the next row.
  ASSERT_TRUE(stl.ok) << c.name;
  EXPECT_EQ(meshcheck::closednessProblems(stl.mesh), "") << c.name;
  EXPECT_NEAR(meshcheck::volume(stl.mesh), c.volume, tolerance) << c.name;
  EXPECT_EQ(meshcheck::wrongNormals(stl.mesh), 0u) << c.name;
  // A volume of 0 stands for an empty result, which must have no facets and so has no box to
  // compare.
  if (c.volume == 0) {
    EXPECT_TRUE(stl.mesh.facets.empty()) << c.name;
    return;
  }
  const auto box = meshcheck::boundingBox(stl.mesh);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(box.min[k], c.min[k], tolerance) << c.name << " axis " << k;
    EXPECT_NEAR(box.max[k], c.max[k], tolerance) << c.name << " axis " << k;
  }
}

TEST(MeshBooleans, Cubes)
{
  const GeometryPtr a = shapes::cube(10);
  const GeometryPtr overlapping = shapes::cube(10, 5, 5, 5);
  const GeometryPtr besideFace = shapes::cube(10, 10, 0, 0);
  const GeometryPtr apart = shapes::cube(10, 20, 0, 0);
  const GeometryPtr inside = shapes::cube(4, 3, 3, 3);
  // The cube moved by 5 shares 5 * 5 * 5 = 125 with the first, so the union is 2000 - 125 = 1875
  // and the difference 875. The inner cube takes 4 * 4 * 4 = 64 as a cavity: the volume falls to
  // 936 while the outer box stays the same.
  const BooleanCase cases[] = {
      {"union, overlapping", Union, {a, overlapping}, 2000 - 125, {0, 0, 0}, {15, 15, 15}},
      {"union, touching at a face", Union, {a, besideFace}, 2000, {0, 0, 0}, {20, 10, 10}},
      {"union, disjoint", Union, {a, apart}, 2000, {0, 0, 0}, {30, 10, 10}},
      {"union, one inside the other", Union, {a, inside}, 1000, {0, 0, 0}, {10, 10, 10}},
      {"difference, overlapping", Difference, {a, overlapping}, 875, {0, 0, 0}, {10, 10, 10}},
      {"difference, touching at a face", Difference, {a, besideFace}, 1000, {0, 0, 0}, {10, 10, 10}},
      {"difference, disjoint", Difference, {a, apart}, 1000, {0, 0, 0}, {10, 10, 10}},
      {"difference, a cavity", Difference, {a, inside}, 1000 - 64, {0, 0, 0}, {10, 10, 10}},
      {"difference, A minus A", Difference, {a, a}, 0, {}, {}},
      {"intersection, overlapping", Intersection, {a, overlapping}, 125, {5, 5, 5}, {10, 10, 10}},
      {"intersection, disjoint", Intersection, {a, apart}, 0, {}, {}},
      {"intersection, A with A", Intersection, {a, a}, 1000, {0, 0, 0}, {10, 10, 10}},
  };
  for (const auto &c : cases) {
    const auto result = combine(c.op, c.children);
    expectSolid(writeStl(*result, c.name), c, 1e-9);
  }
}

TEST(MeshBooleans, DifferenceOfCubeAndMovedCubeHasVolume875)
{
  const auto result = combine(Difference, {shapes::cube(10), shapes::cube(10, 5, 5, 5)});
  const auto stl = writeStl(*result, "875");
  ASSERT_TRUE(stl.ok);
  EXPECT_EQ(meshcheck::closednessProblems(stl.mesh), "");
  // Far stricter than the 1e-9 of the table: EXPECT_DOUBLE_EQ allows a difference of four units in
  // the last place.
  EXPECT_DOUBLE_EQ(meshcheck::volume(stl.mesh), 875);
}

TEST(MeshBooleans, UnionOfCubesSharingAnEdgeIsNotWritten)
{
  // The second cube starts at (10, 10, 0), so the two meet only along the edge x = 10, y = 10.
  // Four faces share that edge in the union, which is therefore no 2-manifold, and the export must
  // fail with both messages in this order.
  const auto result = combine(Union, {shapes::cube(10), shapes::cube(10, 10, 10, 0)});
  const auto stl = writeStl(*result, "shared-edge");
  EXPECT_FALSE(stl.ok);
  EXPECT_EQ(stl.messages,
            (std::vector<std::string>{"Object isn't a valid 2-manifold! Modify your design.\n",
                                      "CGAL unknown error in CGAL_Nef_polyhedron3::convert_to_Polyhedron()"}));
}

TEST(MeshBooleans, DifferenceOfCubesSharingAnEdge)
{
  // The same pair as in the union that is refused, but a shared edge takes no volume away: the
  // first cube remains whole and can be written.
  const auto result = combine(Difference, {shapes::cube(10), shapes::cube(10, 10, 10, 0)});
  const BooleanCase c{"difference, sharing an edge", Difference, {}, 1000, {0, 0, 0}, {10, 10, 10}};
  expectSolid(writeStl(*result, c.name), c, 1e-9);
}

// Results whose volume follows from the others: |A u B| + |A n B| = |A| + |B| and
// |A - B| = |A| - |A n B|, each written and read back on its own.
void checkIdentities(const char *name, const GeometryPtr &a, const GeometryPtr &b, double volumeA, double volumeB,
                     double tolerance)
{
  const auto u = writeStl(*combine(Union, {a, b}), std::string(name) + "-u");
  const auto i = writeStl(*combine(Intersection, {a, b}), std::string(name) + "-i");
  const auto d = writeStl(*combine(Difference, {a, b}), std::string(name) + "-d");
  for (const auto *stl : {&u, &i, &d}) {
    ASSERT_TRUE(stl->ok) << name;
    EXPECT_EQ(meshcheck::closednessProblems(stl->mesh), "") << name;
    EXPECT_EQ(meshcheck::wrongNormals(stl->mesh), 0u) << name;
  }
  const double vu = meshcheck::volume(u.mesh), vi = meshcheck::volume(i.mesh), vd = meshcheck::volume(d.mesh);
  // The operands must really overlap; with an empty intersection the identities would say little
  // and there would be no box to compare.
  EXPECT_GT(vi, 0) << name;
  EXPECT_NEAR(vu + vi, volumeA + volumeB, tolerance) << name;
  EXPECT_NEAR(vd, volumeA - vi, tolerance) << name;

  // The union's box is the union of the boxes; the intersection's lies within both.
  const BoundingBox boxA = a->getBoundingBox(), boxB = b->getBoundingBox();
  const auto boxU = meshcheck::boundingBox(u.mesh), boxI = meshcheck::boundingBox(i.mesh);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(boxU.min[k], std::min(boxA.min()[k], boxB.min()[k]), 1e-4) << name;
    EXPECT_NEAR(boxU.max[k], std::max(boxA.max()[k], boxB.max()[k]), 1e-4) << name;
    // Only bounds are checked here, because the overlap of two round bodies can be smaller than
    // the overlap of their boxes.
    EXPECT_GE(boxI.min[k], std::max(boxA.min()[k], boxB.min()[k]) - 1e-4) << name;
    EXPECT_LE(boxI.max[k], std::min(boxA.max()[k], boxB.max()[k]) + 1e-4) << name;
  }
}

TEST(MeshBooleans, SpheresAndCylinders)
{
  const auto sphere = shapes::sphere(8, 30);
  const auto cube = shapes::cube(10);
  const auto cylinder = shapes::cylinder(20, 3, 24, Vec3(2, 2, -5));
  const auto otherSphere = shapes::sphere(6, 20, Vec3(7, 1, 2));
  // The volumes are measured on the faceted meshes, since a formula for the true sphere or
  // cylinder would give larger values than the solids combined here.
  const double vs = meshcheck::volume(*sphere), vc = 1000, vz = meshcheck::volume(*cylinder),
               vo = meshcheck::volume(*otherSphere);
  checkIdentities("sphere-cube", sphere, cube, vs, vc, 1e-2);
  checkIdentities("cube-cylinder", cube, cylinder, vc, vz, 1e-2);
  checkIdentities("sphere-sphere", sphere, otherSphere, vs, vo, 1e-2);
}

TEST(MeshBooleans, CubeMinusSphereOfNonplanarQuads)
{
  // The sphere's quads are not planar in doubles: the first Nef construction fails and
  // the sphere is built again from triangles.
  const auto cube = shapes::cube(20, -10, -10, -10, false);
  // The radius of 12 lies between the 10 to a face's centre and the roughly 17.3 to a corner, so
  // the sphere breaks through the faces but leaves the corners.
  const auto sphere = shapes::quadSphere(12, 30);
  const auto result = combine(Difference, {cube, sphere});
  const auto stl = writeStl(*result, "cube-minus-sphere");
  ASSERT_TRUE(stl.ok);
  ASSERT_FALSE(stl.mesh.facets.empty());
  EXPECT_EQ(meshcheck::closednessProblems(stl.mesh), "");
  EXPECT_EQ(meshcheck::wrongNormals(stl.mesh), 0u);
  const auto box = meshcheck::boundingBox(stl.mesh);
  for (int k = 0; k < 3; ++k) {
    // Compared without tolerance: the untouched corners must keep their exact coordinates through
    // the operation and the STL text.
    EXPECT_EQ(box.min[k], -10);
    EXPECT_EQ(box.max[k], 10);
  }
  // The sphere reaches out of the cube: only the corners are left.
  const double v = meshcheck::volume(stl.mesh);
  EXPECT_GT(v, 100);
  // A sphere of radius 10 still fits into the cube, so cutting with radius 12 must leave less than
  // cutting with that one would.
  EXPECT_LT(v, 8000 - meshcheck::volume(*shapes::sphere(10, 30)));
}

TEST(MeshBooleans, CubeMinusSphereInsideIt)
{
  const auto cube = shapes::cube(20, -10, -10, -10);
  // With radius 8 inside a half side of 10 the sphere stays within the cube, so its whole volume
  // is taken away as a cavity.
  const auto sphere = shapes::quadSphere(8, 30);
  // Must exist before combine runs, because the message checked next is printed during the
  // operation; it shows that the alternate construction was used.
  CollectedMessages messages;
  const auto result = combine(Difference, {cube, sphere});
  EXPECT_TRUE(contains(messages.lines, "PolySet has nonplanar faces. Attempting alternate construction"));
  const auto stl = writeStl(*result, "cube-minus-inner-sphere");
  ASSERT_TRUE(stl.ok);
  EXPECT_EQ(meshcheck::closednessProblems(stl.mesh), "");
  EXPECT_NEAR(meshcheck::volume(stl.mesh), 8000 - meshcheck::volume(*sphere), 0.5);
}

TEST(MeshBooleans, HullOfSpheresAndCubesWrittenAsMesh)
{
  PolySet hull(3, true);
  ASSERT_TRUE(CGALUtils::hull(children({shapes::sphere(3, 16), shapes::sphere(2, 12, Vec3(10, 0, 0)),
                                        shapes::cube(2, -1, 6, -1), shapes::cube(1, 11, -0.5, -0.5)}),
                              hull));
  const auto stl = writeStl(hull, "hull");
  ASSERT_TRUE(stl.ok);
  EXPECT_EQ(meshcheck::closednessProblems(stl.mesh), "");
  const auto box = meshcheck::boundingBox(stl.mesh);
  // The sphere of radius 2 around x = 10 and the small cube from 11 both end at 12; in y the cube
  // of side 2 starting at 6 ends at 8.
  EXPECT_NEAR(box.max[0], 12, 1e-4);
  EXPECT_NEAR(box.max[1], 8, 1e-4);
  // The sphere of radius 3 and the cube of volume 8 are apart, and the hull holds both and the
  // space between, so it must exceed their sum.
  EXPECT_GT(meshcheck::volume(stl.mesh), meshcheck::volume(*shapes::sphere(3, 16)) + 8);
}

} // namespace
