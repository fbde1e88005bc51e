// The checker itself must see the faults it is there for.
#include "MeshCheck.h"
#include "TestShapes.h"

#include <gtest/gtest.h>

namespace {

// Damages a good cube in one way at a time and expects the checker to notice, so that its verdict
// in other tests means something. closednessProblems returns a text that is empty when nothing is
// wrong, and volume carries a sign given by the facets' orientation. The parsers are fed short
// texts, both whole and broken.
TEST(MeshCheck, ClosedCubeAndItsFaults)
{
  auto cube = shapes::cube(2);
  auto mesh = meshcheck::meshOf(*cube);
  EXPECT_EQ(meshcheck::closednessProblems(mesh), "");
  EXPECT_DOUBLE_EQ(meshcheck::volume(mesh), 8);

  // Each fault is made on a copy, so mesh itself stays whole for the box check at the end.
  auto open = mesh;
  open.facets.pop_back();
  EXPECT_NE(meshcheck::closednessProblems(open), "");

  auto flipped = mesh;
  std::reverse(flipped.facets[0].begin(), flipped.facets[0].end());
  EXPECT_NE(meshcheck::closednessProblems(flipped), "");

  auto inside = mesh;
  // With every facet turned, neighbours still agree and the mesh counts as closed; only the volume
  // of -8 shows that it is inside out.
  for (auto &f : inside.facets) std::reverse(f.begin(), f.end());
  EXPECT_EQ(meshcheck::closednessProblems(inside), "");
  EXPECT_DOUBLE_EQ(meshcheck::volume(inside), -8);

  const auto box = meshcheck::boundingBox(mesh);
  EXPECT_EQ(box.min, (meshcheck::Point{0, 0, 0}));
  EXPECT_EQ(box.max, (meshcheck::Point{2, 2, 2}));
}

TEST(MeshCheck, TakesAMeshOfTheProgramAsItsVerticesAndFacets)
{
  auto cube = shapes::cube(2);
  const auto mesh = meshcheck::meshOf(*cube);
  EXPECT_EQ(mesh.vertices.size(), 8u);
  // Six facets and not twelve: the cube's squares are taken over without being split into
  // triangles.
  EXPECT_EQ(mesh.facets.size(), 6u);
  EXPECT_EQ(meshcheck::closednessProblems(*cube), "");
  EXPECT_DOUBLE_EQ(meshcheck::volume(*cube), 8);
  cube->polygons.pop_back();
  EXPECT_NE(meshcheck::closednessProblems(*cube), "");
  // A corner given twice in a row is a fault, though its edge would pair with itself.
  auto repeated = shapes::cube(2);
  repeated->polygons[0].insert(repeated->polygons[0].begin(), repeated->polygons[0].front());
  EXPECT_EQ(meshcheck::closednessProblems(*repeated), "a facet repeats a vertex");
}

TEST(MeshCheck, ReadsTheWrittenFormats)
{
  meshcheck::Mesh mesh;
  std::string error;
  ASSERT_TRUE(meshcheck::parseStl("solid x\n  facet normal 0 0 1\n    outer loop\n      vertex 0 0 0\n"
                                  "      vertex 1 0 0\n      vertex 0 1 0\n    endloop\n  endfacet\nendsolid x\n",
                                  mesh, error))
      << error;
  // A lone triangle is not closed, yet it parses: reading and checking are separate steps.
  EXPECT_EQ(mesh.facets.size(), 1u);
  EXPECT_EQ(meshcheck::wrongNormals(mesh), 0u);
  // The vertices run counter-clockwise seen from +z, so by the right-hand rule a normal along -z
  // is wrong.
  mesh.normals[0] = {0, 0, -1};
  EXPECT_EQ(meshcheck::wrongNormals(mesh), 1u);
  EXPECT_FALSE(meshcheck::parseStl("solid x\n  facet normal 0 0 1\n", mesh, error));

  ASSERT_TRUE(meshcheck::parseOff("OFF\n3 1 0\n\n0 0 0\n1 0 0\n0 1 0\n3  0 1 2\n\n", mesh, error)) << error;
  EXPECT_EQ(mesh.vertices.size(), 3u);
  // Index 7 is out of range, as three vertices allow only 0 to 2.
  EXPECT_FALSE(meshcheck::parseOff("OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3  0 1 7\n", mesh, error));
}

} // namespace
