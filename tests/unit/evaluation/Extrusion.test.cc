// The meshes of the two extrusions: walls that face outward whatever the winding of the
// profile's outlines, the diagonal each wall quad is split along, slices without walls,
// and profiles on the axis.
#include "Extrusion.h"

#include "../export/MeshCheck.h"
#include "../export/TestShapes.h"
#include "EvaluatorTestNodes.h"
#include "LinearExtrudeNode.h"
#include "RotateExtrudeNode.h"

#include <algorithm>
#include <gtest/gtest.h>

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
    Messages quiet;
    std::unique_ptr<PolySet> ps(Extrusion::linearExtrude(linear, *profile));
    const auto mesh = shapes::meshOf(*ps);
    EXPECT_EQ(meshcheck::closednessProblems(mesh), "");
    EXPECT_NEAR(meshcheck::volume(mesh), 24, 1e-9);
  }
  Messages quiet;
  std::unique_ptr<PolySet> ps(Extrusion::rotateExtrude(rotate, profileOf({reversed(rectangle(1, 0, 3, 1))})));
  const auto mesh = shapes::meshOf(*ps);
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

TEST_F(ExtrusionTest, NoSlicesGivesOnlyTheCaps)
{
  linear.slices = 0;
  std::unique_ptr<PolySet> ps(Extrusion::linearExtrude(linear, profileOf({rectangle(0, 0, 1, 1)})));
  EXPECT_EQ(ps->polygons.size(), 4u);
}

TEST_F(ExtrusionTest, ProfileTouchingTheAxisIsSweptWithoutError)
{
  Messages messages;
  std::unique_ptr<PolySet> ps(Extrusion::rotateExtrude(rotate, profileOf({rectangle(0, 0, 1, 1)})));
  ASSERT_TRUE(ps);
  EXPECT_TRUE(messages.lines.empty());
  // The degenerate triangles on the axis stay in the mesh.
  EXPECT_EQ(ps->polygons.size(), 4u * 4u * 2u);
  EXPECT_NEAR(meshcheck::volume(shapes::meshOf(*ps)), 2, 1e-9);
}

TEST_F(ExtrusionTest, BothSidesOfTheAxisIsAnError)
{
  Messages messages;
  PolygonOutline o;
  o.vertices = {{-1, 0}, {2, 0}, {2, 1}, {-1, 1}};
  EXPECT_FALSE(Extrusion::rotateExtrude(rotate, profileOf({o})));
  ASSERT_EQ(messages.lines.size(), 1u);
  EXPECT_EQ(messages.lines[0], "ERROR: all points for rotate_extrude() must have the same X coordinate sign (range "
                               "is -1.00 -> 2.00)");
}

} // namespace
