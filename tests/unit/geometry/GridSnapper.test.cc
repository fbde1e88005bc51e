// Grid snapping: rounding of keys, reuse of nearby cells with the moving centre,
// the neighbourhood test and the same-point test.
#include "GridSnapper.h"
#include "GeometryHelpers.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
using List = std::vector<int>;

TEST(RoundToInteger, HalvesAwayFromZero)
{
  const std::pair<double, double> cases[] = {
      {0.5, 1},     {-0.5, -1},    {1.5, 2}, {-1.5, -2}, {2.5, 3}, {-2.5, -3},
      {0.49999, 0}, {-0.49999, 0}, {2.4, 2}, {-2.6, -3}, {7, 7},   {0, 0},
  };
  for (const auto &c : cases) EXPECT_EQ(roundToInteger(c.first), c.second) << c.first;
}

TEST(GridSnapper2, FirstPointTakesItsOwnCell)
{
  GridSnapper2<List> grid(GRID_STEP_COARSE);
  double x = 0.0004, y = 0.0006; // 0.41 and 0.61 steps
  List &cell = grid.snap(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0.0009765625);
  EXPECT_TRUE(cell.empty());
  cell.push_back(7);

  double x2 = 0.0001, y2 = 0.001;
  EXPECT_EQ(grid.snap(x2, y2), List{7});
  EXPECT_EQ(&grid.snap(x2, y2), &cell);
}

TEST(GridSnapper2, HalfStepsRoundAwayFromZero)
{
  struct Case
  {
    double x, y, snappedX, snappedY;
  };
  const Case cases[] = {
      {0.125, -0.125, 0.25, -0.25}, // exactly half a step of 0.25 each way
      {0.375, 0.374, 0.5, 0.25},
      {-0.375, 0, -0.5, 0},
  };
  for (const auto &c : cases) {
    GridSnapper2<int> grid(0.25);
    double x = c.x, y = c.y;
    grid.snap(x, y);
    EXPECT_EQ(x, c.snappedX) << c.x;
    EXPECT_EQ(y, c.snappedY) << c.y;
  }
}

TEST(GridSnapper2, PointsAcrossACellBorderShareOneCell)
{
  GridSnapper2<List> grid(1.0);
  double x1 = 0.45, y1 = 0;
  double x2 = 0.55, y2 = 0;
  List &first = grid.snap(x1, y1);
  List &second = grid.snap(x2, y2);
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(x2, 0);
  EXPECT_EQ(y2, 0);
}

TEST(GridSnapper2, PointsTwoCellsApartKeepTheirCells)
{
  GridSnapper2<int> grid(1.0);
  double x = 0, y = 0;
  grid.snap(x, y) = 1;
  double fx = 1.6, fy = 0.3; // rounds to (2, 0)
  int &far = grid.snap(fx, fy);
  EXPECT_EQ(far, 0);
  EXPECT_EQ(fx, 2);
  EXPECT_EQ(fy, 0);
}

TEST(GridSnapper2, EqualDistancesTakeTheFirstInScanOrder)
{
  GridSnapper2<int> grid(1.0);
  double ax = -1, ay = 0, bx = 1, by = 0;
  grid.snap(ax, ay) = 1;
  grid.snap(bx, by) = 2; // (-1, 0) is outside its neighbourhood
  double x = 0.1, y = 0.2;
  EXPECT_EQ(grid.snap(x, y), 1);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, 0);
}

TEST(GridSnapper2, MovingCentre)
{
  // (-1, -1) is found first; the centre moves there and the nearer (1, 0) then lies
  // outside the scan.
  GridSnapper2<int> grid(1.0);
  double ax = -1, ay = -1, bx = 1, by = 0;
  grid.snap(ax, ay) = 1;
  grid.snap(bx, by) = 2;
  double x = 0, y = 0;
  EXPECT_EQ(grid.snap(x, y), 1);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
}

TEST(GridSnapper2, SamePoint)
{
  struct Case
  {
    double x1, y1, x2, y2;
    bool same;
  };
  const Case cases[] = {
      {0.2, 0.1, 0.4, -0.3, true}, // one cell
      {0, 0, 2, 0, false},         // two cells apart
      {0, 0, 1.4, 0.2, true},      // the second moves onto the cell of the first
      {0, 0, 0, -2.2, false},
  };
  for (const auto &c : cases) {
    GridSnapper2<List> grid(1.0);
    EXPECT_EQ(grid.samePoint(c.x1, c.y1, c.x2, c.y2), c.same) << c.x2 << "," << c.y2;
  }
}

TEST(GridSnapper2, SamePointOccupiesCells)
{
  GridSnapper2<int> grid(1.0);
  grid.samePoint(0, 0, 5, 5);
  double x = 4.6, y = 6.4; // rounds to (5, 6), next to the cell (5, 5) just taken
  grid.snap(x, y);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 5);
}

TEST(GridSnapper3, SnapReusesNearbyCellAndMovesTheCentre)
{
  GridSnapper3<int> grid(1.0);
  double ax = -1, ay = -1, az = 0;
  grid.snap(ax, ay, az) = 4;
  double bx = 1, by = 0, bz = 0;
  grid.snap(bx, by, bz) = 5;
  EXPECT_EQ(bx, 1); // (-1, -1, 0) was out of its reach

  double x = 0, y = 0, z = 0;
  EXPECT_EQ(grid.snap(x, y, z), 4);
  EXPECT_EQ(Vec3(x, y, z), Vec3(-1, -1, 0));

  double cx = 3.5, cy = 0.2, cz = -0.7; // rounds to (4, 0, -1): free, nothing near
  int &fresh = grid.snap(cx, cy, cz);
  EXPECT_EQ(fresh, 0);
  EXPECT_EQ(Vec3(cx, cy, cz), Vec3(4, 0, -1));
}

TEST(GridSnapper3, FineGridWritesBackKeyTimesStep)
{
  GridSnapper3<int> grid(GRID_STEP_FINE);
  double x = 1.3 * GRID_STEP_FINE, y = -2.5 * GRID_STEP_FINE, z = 1;
  grid.snap(x, y, z);
  EXPECT_EQ(x, GRID_STEP_FINE);
  EXPECT_EQ(y, -3 * GRID_STEP_FINE);
  EXPECT_EQ(z, 1);
}

TEST(GridSnapper3, HasLooksAtTheTwentySevenCells)
{
  GridSnapper3<int> grid(1.0);
  EXPECT_FALSE(grid.has(0, 0, 0));
  double x = 0, y = 0, z = 0;
  grid.snap(x, y, z);

  struct Case
  {
    double x, y, z;
    bool has;
  };
  const Case cases[] = {
      {0, 0, 0, true},    {1, 1, 1, true},   {-1.4, 0, 0.6, true}, {-1, -1, -1, true},
      {1.5, 0, 0, false}, {0, -2, 0, false}, {1, 1, 2, false},     {0.2, 0.2, -1.6, false},
  };
  for (const auto &c : cases) EXPECT_EQ(grid.has(c.x, c.y, c.z), c.has) << c.x << "," << c.y << "," << c.z;
}

TEST(GridSnapper3, HasDoesNotOccupy)
{
  GridSnapper3<int> grid(1.0);
  EXPECT_FALSE(grid.has(3, 0, 0));
  EXPECT_FALSE(grid.has(3, 0, 0));
  // Had the test above taken (3, 0, 0), this point would move onto it.
  double x = 2, y = 0, z = 0;
  grid.snap(x, y, z);
  EXPECT_EQ(x, 2);
}
} // namespace
