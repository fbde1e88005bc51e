// The checks that keep non-finite coordinates and faces of too few vertices away from
// the exact and integer libraries.
#include "GeometryChecks.h"

#include "CollectedMessages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

PolySet meshOf(const PolySet::Polygons &faces)
{
  PolySet mesh(3);
  mesh.polygons = faces;
  return mesh;
}

const Vec3 a(0, 0, 0), b(1, 0, 0), c(0, 1, 0), d(0, 0, 1);
const Vec3 far(INFINITY, 0, 0), undefined(NAN, 0, 0);

TEST(GeometryChecks, FiniteCoordinates)
{
  EXPECT_TRUE(GeometryChecks::hasOnlyFiniteCoordinates(meshOf({{a, b, c}})));
  EXPECT_FALSE(GeometryChecks::hasOnlyFiniteCoordinates(meshOf({{a, b, c}, {a, far, c}})));
  EXPECT_FALSE(GeometryChecks::hasOnlyFiniteCoordinates(meshOf({{a, undefined, c}})));

  Polygon2d outlines;
  PolygonOutline o;
  o.vertices = {{0, 0}, {1, 0}, {0, 1}};
  outlines.addOutline(o);
  EXPECT_TRUE(GeometryChecks::hasOnlyFiniteCoordinates(outlines));
  o.vertices[1] = Vec2(-INFINITY, 0);
  outlines.addOutline(o);
  EXPECT_FALSE(GeometryChecks::hasOnlyFiniteCoordinates(outlines));
}

TEST(GeometryChecks, UsableMeshIsSharedNotCopied)
{
  const PolySet mesh = meshOf({{a, b, c}, {a, c, d, b}});
  CollectedMessages messages;
  const auto usable = GeometryChecks::usableFaces(mesh);
  EXPECT_EQ(usable.get(), &mesh);
  EXPECT_TRUE(messages.lines.empty());
}

TEST(GeometryChecks, FacesOfFewerThanThreeDistinctUsableVerticesAreLeftOut)
{
  // Kept: a triangle; a quad with one infinite corner keeps its three finite ones.
  // Left out: one vertex, two vertices, three naming two points, two finite and a NaN.
  const PolySet mesh = meshOf({{a}, {a, b, c}, {a, b}, {a, b, a}, {a, b, undefined}, {a, far, b, c}, {}});
  CollectedMessages messages;
  const auto usable = GeometryChecks::usableFaces(mesh);
  const PolySet::Polygons expected{{a, b, c}, {a, b, c}};
  EXPECT_EQ(usable->polygons, expected);
  EXPECT_EQ(messages.lines, std::vector<std::string>(5, "WARNING: PolySet has polygon with <3 points"));
  EXPECT_EQ(mesh.polygons.size(), 7u) << "the input is not changed";
}

TEST(GeometryChecks, CornersBeyondTheReachAreUnusable)
{
  const Vec3 distant(0, 5e12, 0);
  const PolySet mesh = meshOf({{a, b, c}, {a, b, distant}});
  CollectedMessages messages;
  EXPECT_EQ(GeometryChecks::usableFaces(mesh).get(), &mesh) << "no reach: every finite corner is usable";
  const auto usable = GeometryChecks::usableFaces(mesh, GeometryChecks::SNAPPING_GRID_REACH);
  EXPECT_EQ(usable->polygons, (PolySet::Polygons{{a, b, c}}));
  EXPECT_EQ(messages.lines, std::vector<std::string>{"WARNING: PolySet has polygon with <3 points"});
}

} // namespace
