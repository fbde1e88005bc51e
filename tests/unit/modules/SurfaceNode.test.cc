// The surface node: the mesh layout of a height grid, centring, missing cells, the DAT
// reader's stops and warnings, and the scaling of image luminance.
#include "SurfaceNode.h"

#include "MeshChecks.h"
#include "PolySet.h"
#include "ScratchFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {
std::unique_ptr<PolySet> meshOf(const std::string &dat, bool center = false)
{
  CurrentScratchFolder scratch;
  SurfaceNode node(nullptr);
  node.filename = "h.dat";
  scratch.write(node.filename, dat);
  node.center = center;
  node.convexity = 3;
  return std::unique_ptr<PolySet>(dynamic_cast<PolySet *>(node.createGeometry()));
}

TEST(SurfaceNode, TwoByTwoGridGivesNinePolygonsInTheirOrder)
{
  const auto mesh = meshOf("1 2\n3 4\n");
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->convexity, 3);
  ASSERT_EQ(mesh->polygons.size(), 9u);
  const Vec3 m(0.5, 0.5, 2.5);
  const std::vector<PolySet::Polygon> top{
      {{0, 0, 1}, {1, 0, 2}, m}, {{1, 0, 2}, {1, 1, 4}, m}, {{1, 1, 4}, {0, 1, 3}, m}, {{0, 1, 3}, {0, 0, 1}, m}};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(mesh->polygons[i], top[i]) << i;
  EXPECT_EQ(mesh->polygons[4], (PolySet::Polygon{{0, 0, 0}, {0, 0, 1}, {0, 1, 3}, {0, 1, 0}}));
  EXPECT_EQ(mesh->polygons[8], (PolySet::Polygon{{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}));
  EXPECT_EQ(meshcheck::closednessProblems(*mesh), "");
  EXPECT_NEAR(meshcheck::volume(*mesh), 2.5, 1e-12);
}

TEST(SurfaceNode, CentringAndShortLines)
{
  // Three columns, two lines; the short second line reads 0 where it has no value.
  const auto mesh = meshOf("5 5 5\n5 5\n", true);
  const BoundingBox box = mesh->getBoundingBox();
  EXPECT_EQ(box.min(), Vec3(-1, -0.5, 0));
  EXPECT_EQ(box.max(), Vec3(1, 0.5, 5));
  // 2 cells of 4 triangles, 1 + 1 walls along the lines, 2 + 2 along the columns, the bottom.
  EXPECT_EQ(mesh->polygons.size(), 8u + 2u + 4u + 1u);
}

TEST(SurfaceNode, DegenerateGrids)
{
  struct Case
  {
    const char *dat;
    size_t polygons;
    size_t bottomPoints;
  };
  const Case cases[] = {
      {"", 1, 0}, {"# only a comment\n", 1, 0}, {"7\n", 1, 0}, {"1 2 3\n", 2 * 2 + 1, 4}, {"1\n2\n", 2 + 1, 2}};
  for (const Case &c : cases) {
    const auto mesh = meshOf(c.dat);
    ASSERT_EQ(mesh->polygons.size(), c.polygons) << c.dat;
    EXPECT_EQ(mesh->polygons.back().size(), c.bottomPoints) << c.dat;
  }
}

// Heights whose sum leaves the double range (the corners are finite) still have a
// finite centre, their mean. A wall corner at the height of the bottom falls on the
// bottom corner below it, so that wall is a triangle, or is left out when both its top
// corners do; the mesh stays closed. That happens near the largest double, where
// z0 = lowest - 1 is the lowest height itself, and with missing cells (read as 0) over a
// bottom at 0. The volume above z0 is the sum of the cells' mean corner heights above it:
// - the saddle 4.5, 6 / 6, 4.5 (sum 21, in units of 1e307): (0 + 1.5 + 1.5 + 0) / 4 = 0.75;
//   all four walls have one lowest corner;
// - four equal heights: no wall is left, the top lies on the bottom, volume 0;
// - -9, -8 / -7, -6 (sum -30): (0 + 1 + 2 + 3) / 4 = 1.5;
// - 1 2 3 / 5: the bottom at 0, the missing cells 0; cells (1 + 2 + 5 + 0) / 4 = 2 and
//   (2 + 3 + 0 + 0) / 4 = 1.25. Of the walls along the short line one is a triangle, one
//   is left out; the wall at its end is a triangle too.
TEST(SurfaceNode, WallCornersOnTheBottomAndSumsBeyondTheRange)
{
  struct Case
  {
    const char *dat;
    double centre;
    size_t cells, walls, triangleWalls;
    double volume;
  };
  const Case cases[] = {
      {"4.5e307 6e307\n6e307 4.5e307\n", 5.25e307, 1, 4, 4, 0.75e307},
      {"1.7e308 1.7e308\n1.7e308 1.7e308\n", 1.7e308, 1, 0, 0, 0},
      {"-9e307 -8e307\n-7e307 -6e307\n", -7.5e307, 1, 4, 2, 1.5e307},
      {"1 2 3\n5\n", 2, 2, 5, 2, 3.25},
  };
  for (const Case &c : cases) {
    const auto mesh = meshOf(c.dat);
    ASSERT_EQ(mesh->polygons.size(), 4 * c.cells + c.walls + 1) << c.dat;
    const Vec3 &centre = mesh->polygons[0][2];
    EXPECT_EQ(centre.head<2>(), Vec2(0.5, 0.5)) << c.dat;
    EXPECT_NEAR(centre.z() / c.centre, 1, 1e-15) << c.dat;
    size_t triangles = 0;
    for (size_t i = 4 * c.cells; i + 1 < mesh->polygons.size(); ++i) {
      const auto &wall = mesh->polygons[i];
      if (wall.size() == 3) ++triangles;
      for (size_t k = 0; k < wall.size(); ++k) EXPECT_NE(wall[k], wall[(k + 1) % wall.size()]) << c.dat;
    }
    EXPECT_EQ(triangles, c.triangleWalls) << c.dat;
    EXPECT_EQ(meshcheck::closednessProblems(*mesh), "") << c.dat;
    // Measured from z0, which the bottom lies on, so that the sums stay in range; the
    // differences are exact (within a factor 2 of each other).
    PolySet lowered(*mesh);
    lowered.transform(Transform3(Eigen::Translation3d(0, 0, -mesh->polygons.back()[0].z())));
    EXPECT_NEAR(meshcheck::volume(lowered), c.volume, 1e-12 * std::max(1.0, c.volume)) << c.dat;
  }
}

TEST(SurfaceNode, DatReaderStopsAtABadTokenWithItsWarning)
{
  const std::string warning =
      "WARNING: Illegal value in 'h.dat': bad lexical cast: source type value could not be interpreted as target";
  struct Case
  {
    const char *dat;
    size_t cells;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases{
      {"\t1\t2 \n# c\n\n3 4\n", 4, {}},
      {"1 2\n3 4 abc\n5 6\n", 4, {warning}},
      // Without a line break after the last line the warning is the same.
      {"1 2\n3 4 abc", 4, {warning}},
      {"1 2\n3 4 abc\n", 4, {warning}},
      {"1 2,5\n", 1, {warning}},
      {"1 nan\n", 1, {warning}},
      {"inf 1\n", 0, {warning}},
  };
  for (const Case &c : cases) {
    CurrentScratchFolder scratch;
    CollectedMessages messages;
    SurfaceNode node(nullptr);
    scratch.write("h.dat", c.dat);
    const HeightData data = node.readDatFile("h.dat");
    EXPECT_EQ(data.size(), c.cells) << c.dat;
    EXPECT_EQ(messages.lines, c.messages) << c.dat;
  }
}

TEST(SurfaceNode, ImageRowsAndLuminance)
{
  SurfaceNode node(nullptr);
  // Two rows of two pixels: black, white / grey 51, black with alpha 0.
  const std::vector<unsigned char> pixels{0, 0, 0, 255, 255, 255, 255, 255, 51, 51, 51, 255, 0, 0, 0, 0};
  HeightData data;
  node.convertImage(data, pixels, 2, 2);
  // The first row stored is the top of the picture: the last grid line.
  EXPECT_NEAR((data[{1, 0}]), 0, 1e-9);
  EXPECT_NEAR((data[{1, 1}]), 100, 1e-9);
  EXPECT_NEAR((data[{0, 0}]), 20, 1e-9);
  EXPECT_NEAR((data[{0, 1}]), 0, 1e-9);

  node.invert = true;
  HeightData inverted;
  node.convertImage(inverted, pixels, 2, 2);
  EXPECT_NEAR((inverted[{1, 1}]), 0, 1e-9);
  EXPECT_NEAR((inverted[{0, 0}]), 80, 1e-9);
}

TEST(SurfaceNode, ImageOfOneLuminanceIsFlat)
{
  const std::vector<unsigned char> pixels(4 * 4, 77);
  for (bool invert : {false, true}) {
    SurfaceNode node(nullptr);
    node.invert = invert;
    HeightData data;
    node.convertImage(data, pixels, 2, 2);
    ASSERT_EQ(data.size(), 4u);
    for (const auto &cell : data) EXPECT_EQ(cell.second, invert ? 100 : 0);
  }
}

TEST(SurfaceNode, PngSignature)
{
  const std::vector<unsigned char> png{137, 80, 78, 71, 13, 10, 26, 10};
  EXPECT_TRUE(isPngData(png));
  EXPECT_FALSE(isPngData(std::vector<unsigned char>(png.begin(), png.begin() + 7)));
  EXPECT_FALSE(isPngData({137, 80, 78, 71, 13, 10, 26, 11}));
}
} // namespace
