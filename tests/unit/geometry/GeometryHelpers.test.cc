// The circle segment count, the box transform and the matrix entry tests.
#include "GeometryHelpers.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

struct FragmentCase
{
  double r, fn, fs, fa;
  int expected;
};

TEST(FragmentCountForRadius, Table)
{
  const FragmentCase cases[] = {
      {1e-7, 0, 2, 12, 3},           // below the fine grid step: a triangle
      {1e-7, 36, 2, 12, 3},          // the radius test comes before $fn
      {GRID_STEP_FINE, 0, 2, 12, 5}, // exactly the step is a circle; 2*pi*r/2 is tiny, so 5
      {10, 0, 2, 12, 30},            // 360/12 = 30 beats 2*pi*10/2 = 31.4
      {1, 0, 2, 12, 5},              // 2*pi/2 = 3.14, raised to 5
      {10, 0, 2, 7, 32},             // 360/7 = 51.4 loses to 31.4, rounded up
      {100, 0, 0.5, 1, 360},         // 360 beats 1256.6
      {10, 36, 2, 12, 36},           // $fn decides
      {10, 2.5, 2, 12, 3},           // $fn below 3
      {10, 3.9, 2, 12, 3},           // truncated
      {10, 7.9, 2, 12, 7},
      {nan, 0, 2, 12, 30},  // b is NaN, so a decides
      {10, nan, 2, 12, 30}, // a NaN $fn is not above 0
      {10, 0, 2, 0, 32},    // $fa 0: a infinite, b = 31.4 decides
      {10, 0, 0, 12, 30},   // $fs 0: b infinite, a decides
      {10, 0, 2, -12, 5},   // negative terms give way to the lower bound
      {10, 0, -2, 12, 5},
      {10, 0, nan, nan, 5}, // nothing but the lower bound
  };
  for (const auto &c : cases) {
    EXPECT_EQ(fragmentCountForRadius(c.r, c.fn, c.fs, c.fa), c.expected)
        << "r=" << c.r << " fn=" << c.fn << " fs=" << c.fs << " fa=" << c.fa;
  }
}

TEST(FragmentCountForRadius, CountsBeyondIntAreBounded)
{
  // No finite count exists for these; the least circle is given instead.
  EXPECT_EQ(fragmentCountForRadius(10, 1e12, 2, 12), 3);
  EXPECT_EQ(fragmentCountForRadius(10, inf, 2, 12), 3);
  EXPECT_EQ(fragmentCountForRadius(10, {0, 0, 0}), 3);
  EXPECT_EQ(fragmentCountForRadius(1e12, {0, 1e-3, 0}), 3);
}

TEST(GridSteps, Values)
{
  EXPECT_EQ(GRID_STEP_COARSE, 0.0009765625);
  EXPECT_EQ(GRID_STEP_FINE, 9.5367431640625e-07);
}

void expectBox(const BoundingBox &box, const Vec3 &min, const Vec3 &max)
{
  EXPECT_LT((box.min() - min).norm(), 1e-12) << box.min().transpose();
  EXPECT_LT((box.max() - max).norm(), 1e-12) << box.max().transpose();
}

TEST(TransformBoundingBox, EmptyBoxIsReturnedUnchanged)
{
  Transform3 m = Transform3::Identity();
  m.translate(Vec3(5, 6, 7));
  const BoundingBox result = transformBoundingBox(m, BoundingBox());
  EXPECT_EQ(result.min(), Vec3::Constant(DBL_MAX));
  EXPECT_EQ(result.max(), Vec3::Constant(-DBL_MAX));

  // Empty in one axis only still counts as empty.
  const BoundingBox partly(Vec3(2, 0, 0), Vec3(1, 1, 1));
  const BoundingBox same = transformBoundingBox(m, partly);
  EXPECT_EQ(same.min(), Vec3(2, 0, 0));
  EXPECT_EQ(same.max(), Vec3(1, 1, 1));
}

TEST(TransformBoundingBox, RotationAboutZ)
{
  Transform3 m = Transform3::Identity();
  m.rotate(Eigen::AngleAxisd(M_PI / 2, Vec3::UnitZ()));
  expectBox(transformBoundingBox(m, BoundingBox(Vec3(0, 0, 0), Vec3(1, 1, 1))), Vec3(-1, 0, 0), Vec3(0, 1, 1));
}

TEST(TransformBoundingBox, ScaleWithMirrorAndTranslation)
{
  Transform3 m = Transform3::Identity();
  m.translate(Vec3(10, 0, 0));
  m.scale(Vec3(2, -1, 1));
  // x: 2*[1,2]+10 = [12,14]; y: -[2,4] = [-4,-2]; z unchanged.
  const BoundingBox r = transformBoundingBox(m, BoundingBox(Vec3(1, 2, 3), Vec3(2, 4, 6)));
  EXPECT_EQ(r.min(), Vec3(12, -4, 3));
  EXPECT_EQ(r.max(), Vec3(14, -2, 6));
}

TEST(TransformBoundingBox, BottomRowIsIgnored)
{
  Transform3 m = Transform3::Identity();
  m.matrix()(3, 0) = 7;
  m.matrix()(3, 3) = 5;
  const BoundingBox r = transformBoundingBox(m, BoundingBox(Vec3(1, 1, 1), Vec3(2, 2, 2)));
  EXPECT_EQ(r.min(), Vec3(1, 1, 1));
  EXPECT_EQ(r.max(), Vec3(2, 2, 2));
}

TEST(MatrixEntryTests, Table)
{
  struct Case
  {
    int row, col;
    double value;
    bool hasNan, hasInfinite;
  };
  const Case cases[] = {
      {0, 0, 1, false, false}, // the identity as it is
      {1, 2, nan, true, false},       {0, 3, -inf, false, true},
      {2, 1, inf, false, true},       {3, 0, nan, true, false},      // the bottom row counts too
      {3, 2, inf, false, true},       {1, 1, DBL_MAX, false, false}, // large but finite
      {2, 2, -DBL_MAX, false, false},
  };
  for (const auto &c : cases) {
    Transform3 m = Transform3::Identity();
    m.matrix()(c.row, c.col) = c.value;
    EXPECT_EQ(hasNanEntry(m), c.hasNan) << c.row << "," << c.col << " = " << c.value;
    EXPECT_EQ(hasInfiniteEntry(m), c.hasInfinite) << c.row << "," << c.col << " = " << c.value;
  }
}
} // namespace
