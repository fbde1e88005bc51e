// The meshes of the two extrusions: walls that face outward whatever the winding of the
// profile's outlines, the diagonal each wall quad is split along, slices without walls,
// profiles on the axis, tops shrunk to a line or a point, and coordinates that leave
// the double range.
#include "Extrusion.h"

#include "../export/TestShapes.h"
#include "EvaluatorTestNodes.h"
#include "LinearExtrudeNode.h"
#include "MeshCheck.h"
#include "RotateExtrudeNode.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>

using namespace evaltest;

namespace {

PolygonOutline reversed(PolygonOutline o)
{
  std::reverse(o.vertices.begin(), o.vertices.end());
  return o;
}

Polygon2d profileOf(std::initializer_list<PolygonOutline> outlines)
{
  Polygon2d p;
  for (const auto &o : outlines) p.addOutline(o);
  return p;
}

PolygonOutline hole(PolygonOutline o)
{
  o.positive = false;
  return o;
}

PolygonOutline outlineOf(std::initializer_list<Vec2> points)
{
  PolygonOutline o;
  o.vertices = points;
  return o;
}

// Every edge used as often one way as the other: closed, also where more than two
// faces meet at an edge.
bool balanced(const meshcheck::Mesh &mesh)
{
  std::map<std::pair<size_t, size_t>, int> uses;
  for (const auto &facet : mesh.facets) {
    for (size_t i = 0; i < facet.size(); ++i) ++uses[{facet[i], facet[(i + 1) % facet.size()]}];
  }
  for (const auto &use : uses) {
    const auto back = uses.find({use.first.second, use.first.first});
    if (back == uses.end() || back->second != use.second) return false;
  }
  return true;
}

bool allFinite(const PolySet &ps)
{
  for (const auto &p : ps.polygons) {
    for (const Vec3 &v : p) {
      if (!v.allFinite()) return false;
    }
  }
  return true;
}

class ExtrusionTest : public ::testing::Test
{
protected:
  // First: the nodes below are made from it, and members are built in this order.
  Calls calls;
  LinearExtrudeNode linear{calls.make("linear_extrude")};
  RotateExtrudeNode rotate{calls.make("rotate_extrude")};

  void SetUp() override
  {
    linear.height = 2;
    linear.slices = 1;
    linear.convexity = 1;
    rotate.fn = 4;
  }
};

// Outlines wound against their flags (as a mirroring leaves them when nothing turns them
// back) extrude to the same closed, outward solid as the usual winding.
TEST_F(ExtrusionTest, WallsFaceOutwardForEitherWinding)
{
  const PolygonOutline outer = rectangle(-2, -2, 2, 2), inner = reversed(rectangle(-1, -1, 1, 1));
  const Polygon2d usual = profileOf({outer, hole(inner)});
  const Polygon2d mirrored = profileOf({reversed(outer), hole(reversed(inner))});
  for (const Polygon2d *profile : {&usual, &mirrored}) {
    CollectedMessages quiet;
    std::unique_ptr<PolySet> ps(Extrusion::linearExtrude(linear, *profile));
    const auto mesh = meshcheck::meshOf(*ps);
    EXPECT_EQ(meshcheck::closednessProblems(mesh), "");
    EXPECT_NEAR(meshcheck::volume(mesh), 24, 1e-9);
  }
  CollectedMessages quiet;
  std::unique_ptr<PolySet> ps(Extrusion::rotateExtrude(rotate, profileOf({reversed(rectangle(1, 0, 3, 1))})));
  const auto mesh = meshcheck::meshOf(*ps);
  EXPECT_EQ(meshcheck::closednessProblems(mesh), "");
  EXPECT_NEAR(meshcheck::volume(mesh), 16, 1e-9);
}

// twist -90 in one slice: sin(90 degrees) > 0, so a positive outline's first wall
// triangle is (C1, C2, P1): the bottom corner, the top corner above it, the bottom start.
TEST_F(ExtrusionTest, TwistPicksTheDiagonalBySign)
{
  linear.twist = -90;
  linear.has_twist = true;
  const Polygon2d profile = profileOf({rectangle(-1, -1, 1, 1)});
  std::unique_ptr<PolySet> ps(Extrusion::linearExtrude(linear, profile));
  // Two triangles per cap come first.
  ASSERT_EQ(ps->polygons.size(), 4u + 8u);
  const PolySet::Polygon &first = ps->polygons[4];
  EXPECT_EQ(first[0], Vec3(1, -1, 0));
  // V1 = (1, -1) turned 90 degrees counter-clockwise.
  EXPECT_NEAR(first[1].x(), 1, 1e-12);
  EXPECT_NEAR(first[1].y(), 1, 1e-12);
  EXPECT_EQ(first[1].z(), 2);
  EXPECT_EQ(first[2], Vec3(-1, -1, 0));
}

// A top scaled to a line or a point has no cap; the walls must close it themselves, each
// top edge met by the walls across the line edge to edge (no corner of one in the middle
// of another's edge, no face without area); where the slices round a tiny scale to 0,
// the top row of the walls must still be the cap's outline. Volumes where the walls are
// planar or the solid is a known one:
// - triangle (0,0) (2,0) (1,1.5) to the x axis: the walls take the far corner of each
//   side, so the solid is the pyramid over the 2 x 3 rectangle in y = 0 with its apex at
//   (1, 1.5, 0): 6 * 1.5 / 3 = 3;
// - the same to the y axis: tetrahedra from the corner at the origin, only the faces
//   (1,1.5,0) (0,1.5,3) (2,0,0) and (0,0,3) (2,0,0) (0,1.5,3) miss it, each determinant 9:
//   18 / 6 = 3;
// - a 2 x 4 rectangle to a line, any slices, centred or not: a wedge, 8 * 3 / 2 = 12;
// - a 2 x 2 square to a point, twisted or not, one slice: a pyramid, 4 * 3 / 3 = 4;
// - the square [0,2]^2 turned 90 degrees to the line x in [0, 2], y = 0, one slice: every
//   face lies on the hull of the square and that line, whose section at each x is a
//   triangle of base 2 and height 3: 2 * 3 = 6;
// - the same turned back, to the line x in [-2, 0] (centring moves it, the volume stays):
//   tetrahedra from the corner at the origin, only the faces (2,2,0) (0,0,3) (2,0,0),
//   (2,2,0) (-2,0,3) (0,0,3) and (0,2,0) (-2,0,3) (2,2,0) miss it, each determinant 12:
//   36 / 6 = 6;
// - a scale of 1e-20 (the slice formula rounds it to 0): the cap is there, and the
//   walls meet it; cross-sections 1 - t (1 - 1e-20): 3 / 2.
TEST_F(ExtrusionTest, TopsShrunkToALineOrAPointAreClosed)
{
  const double unchecked = std::numeric_limits<double>::quiet_NaN();
  const PolygonOutline triangle = outlineOf({{0, 0}, {2, 0}, {1, 1.5}});
  auto regular = [](int n, double r) {
    PolygonOutline o;
    for (int i = 0; i < n; ++i) o.vertices.emplace_back(r * std::cos(i * 2 * M_PI / n), r * std::sin(i * 2 * M_PI / n));
    return o;
  };
  const PolygonOutline polygon12 = regular(12, 2), polygon7 = regular(7, 2), pentagon = regular(5, 1);
  PolygonOutline turned = rectangle(0, 0, 2, 1);
  for (Vec2 &v : turned.vertices) v = Eigen::Rotation2Dd(20 * M_PI / 180) * v;
  struct Case
  {
    const char *name;
    Polygon2d profile;
    double scaleX, scaleY, twist;
    int slices;
    bool center;
    double volume;
  };
  const Case cases[] = {
      {"triangle to the x axis", profileOf({triangle}), 1, 0, 0, 1, false, 3},
      {"triangle to the y axis", profileOf({triangle}), 0, 1, 0, 1, false, 3},
      {"rectangle to a line", profileOf({rectangle(0, 0, 2, 4)}), 1, 0, 0, 3, false, 12},
      {"centred rectangle to a line", profileOf({rectangle(-1, -2, 1, 2)}), 0, 1, 0, 2, true, 12},
      {"square to a point", profileOf({rectangle(0, 0, 2, 2)}), 0, 0, 0, 1, false, 4},
      {"square to a point, twisted", profileOf({rectangle(0, 0, 2, 2)}), 0, 0, 90, 1, false, 4},
      {"square to a line, twisted", profileOf({rectangle(0, 0, 2, 2)}), 1, 0, 90, 1, false, 6},
      {"square to a line, twisted back", profileOf({rectangle(0, 0, 2, 2)}), 1, 0, -90, 1, true, 6},
      {"12-gon to a line, twisted in slices", profileOf({polygon12}), 0, 1, -45, 5, false, unchecked},
      {"12-gon to a point, twisted in slices", profileOf({polygon12}), 0, 0, 180, 7, false, unchecked},
      {"7-gon to a line in slices", profileOf({polygon7}), 1, 0, 0, 4, false, unchecked},
      {"turned rectangle to a line, twisted", profileOf({turned}), 1, 0, 37, 3, false, unchecked},
      {"notched outline to a line", profileOf({outlineOf({{0, 0}, {4, 0}, {4, 3}, {2, 1}, {0, 3}})}), 0.5, 0, 0, 1,
       true, unchecked},
      // The walls on both sides of a hole end on the line too, and the two walls at a
      // corner where the hole turns back must not take the same corner below.
      {"12-gon with a hole to a line", profileOf({polygon12, hole(reversed(pentagon))}), 0, 1, 0, 1, false, unchecked},
      {"12-gon with a hole to a line, twisted", profileOf({polygon12, hole(reversed(pentagon))}), 1, 0, 30, 3, false,
       unchecked},
      {"scale rounded to 0 by the slices", profileOf({rectangle(0, 0, 1, 1)}), 1e-20, 1, 0, 1, false, 1.5},
  };
  for (const Case &c : cases) {
    linear.height = 3;
    linear.scale_x = c.scaleX;
    linear.scale_y = c.scaleY;
    linear.twist = c.twist;
    linear.has_twist = c.twist != 0;
    linear.slices = c.slices;
    linear.center = c.center;
    CollectedMessages quiet;
    std::unique_ptr<PolySet> ps(Extrusion::linearExtrude(linear, c.profile));
    ASSERT_TRUE(ps) << c.name;
    const auto mesh = meshcheck::meshOf(*ps);
    EXPECT_EQ(meshcheck::closednessProblems(mesh), "") << c.name;
    if (!std::isnan(c.volume)) {
      EXPECT_NEAR(meshcheck::volume(mesh), c.volume, 1e-9) << c.name;
    }
    const auto box = meshcheck::boundingBox(mesh);
    EXPECT_EQ(box.max[2] - box.min[2], 3) << c.name;
  }
}

// Where several outlines, or several arms of one, end on the same piece of a top line:
// - a square with a hole, to the x axis: each outline's top edges meet among themselves
//   whole (the hole's walls touch the outer ones along the line), every edge once each
//   way; planar walls, (9 - 1) * 3 / 2 = 12;
// - a U opening upwards, to the y axis: both arms end on y in [1, 3], where four walls
//   meet in the solid itself; the top edges of the outer walls meet whole, and so do those
//   of the inner ones. Planar walls: the U has area 9 - 2, so 7 * 3 / 2;
// - a V-shaped notch, to the y axis: the same with slanted inner walls; but each of them
//   can only take a corner below whose plane through the line is another wall's (x = 4
//   or 0 of the outer walls, x = 2 of the tip they share), so two faces lie back to back:
//   closed, not manifold, like the solid.
TEST_F(ExtrusionTest, TopLinesUnderSeveralWalls)
{
  struct Case
  {
    const char *name;
    Polygon2d profile;
    double scaleX, scaleY;
    bool manifold;
    double volume;
  };
  const Case cases[] = {
      {"square with a hole", profileOf({rectangle(0, 0, 3, 3), hole(reversed(rectangle(1, 1, 2, 2)))}), 1, 0, true, 12},
      {"U", profileOf({outlineOf({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}})}), 0, 1, true, 10.5},
      {"V", profileOf({outlineOf({{0, 0}, {4, 0}, {4, 3}, {2, 1}, {0, 3}})}), 0, 1, false, NAN},
  };
  for (const Case &c : cases) {
    linear.height = 3;
    linear.scale_x = c.scaleX;
    linear.scale_y = c.scaleY;
    CollectedMessages quiet;
    std::unique_ptr<PolySet> ps(Extrusion::linearExtrude(linear, c.profile));
    const auto mesh = meshcheck::meshOf(*ps);
    EXPECT_TRUE(balanced(mesh)) << c.name;
    EXPECT_EQ(meshcheck::closednessProblems(mesh).empty(), c.manifold) << c.name;
    if (!std::isnan(c.volume)) {
      EXPECT_NEAR(meshcheck::volume(mesh), c.volume, 1e-9) << c.name;
    }
  }
}

// Finite parameters whose arithmetic leaves the double range remove the extrusion with
// the warning the non-finite parameters give; where only an intermediate product would
// overflow, the mesh is made.
TEST_F(ExtrusionTest, CoordinatesBeyondTheDoubleRange)
{
  struct Case
  {
    const char *name;
    double height, scaleX, scaleY, twist;
    int slices;
    bool removed;
  };
  const Case cases[] = {
      {"twist in radians overflows", 1, 1, 1, 1e308, 1, true},
      {"twist in radians overflows, in slices", 1, 1, 1, 6e307, 3, true},
      {"scaled corners overflow", 1, 1e308, 1e308, 0, 1, true},
      {"scaled corners of a top line overflow", 1, 1e308, 0, 0, 2, true},
      {"height times the slice overflows", 1.7e308, 1, 1, 0, 3, false},
      {"scale times the slice overflows", 1, 1.7e307, 1.7e307, 0, 12, false},
  };
  for (const Case &c : cases) {
    linear.height = c.height;
    linear.scale_x = c.scaleX;
    linear.scale_y = c.scaleY;
    linear.twist = c.twist;
    linear.has_twist = c.twist != 0;
    linear.slices = c.slices;
    CollectedMessages messages;
    std::unique_ptr<PolySet> ps(Extrusion::linearExtrude(linear, profileOf({rectangle(0, 0, 10, 10)})));
    if (c.removed) {
      EXPECT_FALSE(ps) << c.name;
      // After the top cap's own warning, where one scale is 0.
      ASSERT_FALSE(messages.lines.empty()) << c.name;
      EXPECT_EQ(messages.lines.back(), "WARNING: linear_extrude() parameters contain Not-a-Number and/or Infinity - "
                                       "removing object.")
          << c.name;
      EXPECT_EQ(messages.lines.size(), c.scaleY == 0 ? 2u : 1u) << c.name;
      continue;
    }
    ASSERT_TRUE(ps) << c.name;
    EXPECT_TRUE(messages.lines.empty()) << c.name;
    EXPECT_TRUE(allFinite(*ps)) << c.name;
    const auto mesh = meshcheck::meshOf(*ps);
    EXPECT_EQ(meshcheck::closednessProblems(mesh), "") << c.name;
    const auto box = meshcheck::boundingBox(mesh);
    EXPECT_EQ(box.max[0], 10 * c.scaleX) << c.name;
    EXPECT_EQ(box.max[2], c.height) << c.name;
  }
}

TEST_F(ExtrusionTest, NoSlicesGivesOnlyTheCaps)
{
  linear.slices = 0;
  std::unique_ptr<PolySet> ps(Extrusion::linearExtrude(linear, profileOf({rectangle(0, 0, 1, 1)})));
  EXPECT_EQ(ps->polygons.size(), 4u);
}

TEST_F(ExtrusionTest, ProfileTouchingTheAxisIsSweptWithoutError)
{
  CollectedMessages messages;
  std::unique_ptr<PolySet> ps(Extrusion::rotateExtrude(rotate, profileOf({rectangle(0, 0, 1, 1)})));
  ASSERT_TRUE(ps);
  EXPECT_TRUE(messages.lines.empty());
  // The degenerate triangles on the axis stay in the mesh.
  EXPECT_EQ(ps->polygons.size(), 4u * 4u * 2u);
  EXPECT_NEAR(meshcheck::volume(meshcheck::meshOf(*ps)), 2, 1e-9);
}

TEST_F(ExtrusionTest, BothSidesOfTheAxisIsAnError)
{
  CollectedMessages messages;
  PolygonOutline o;
  o.vertices = {{-1, 0}, {2, 0}, {2, 1}, {-1, 1}};
  EXPECT_FALSE(Extrusion::rotateExtrude(rotate, profileOf({o})));
  ASSERT_EQ(messages.lines.size(), 1u);
  EXPECT_EQ(messages.lines[0], "ERROR: all points for rotate_extrude() must have the same X coordinate sign (range "
                               "is -1.00 -> 2.00)");
}

} // namespace
