// The camera: defaults by type, numbers from the command line, the gimbal conversion and
// fitting to a bounding box.
#include "Camera.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
using Type = Camera::CameraType;
using Projection = Camera::Projection;
using Box = Eigen::AlignedBox<double, 3>;

// Each test builds a Camera, puts it through one operation and compares its public fields, three
// coordinates at a time through expectVec. The operations depend on one another's results:
// setFromNumbers picks the type from the count of numbers, fromCommandLineGimbal then converts the
// gimbal fields in place, and fitBoundingBox acts by type and projection. Many expected values
// build on the constructor's defaults, so changing a default also breaks tests of the numbers and
// of the fit.
void expectVec(const Eigen::Vector3d &actual, double x, double y, double z, double tolerance = 1e-9)
{
  EXPECT_NEAR(actual.x(), x, tolerance);
  EXPECT_NEAR(actual.y(), y, tolerance);
  EXPECT_NEAR(actual.z(), z, tolerance);
}

TEST(Camera, DefaultsShared)
{
  for (Type type : {Type::NONE, Type::GIMBAL, Type::VECTOR}) {
    Camera camera(type);
    EXPECT_EQ(camera.type, type);
    EXPECT_EQ(camera.projection, Projection::PERSPECTIVE);
    EXPECT_FALSE(camera.viewall);
    EXPECT_EQ(camera.fov, 45);
    EXPECT_EQ(camera.height, 60);
    EXPECT_EQ(camera.pixelWidth, 512);
    EXPECT_EQ(camera.pixelHeight, 512);
  }
}

TEST(Camera, DefaultsByType)
{
  Camera gimbal(Type::GIMBAL);
  expectVec(gimbal.gimbalTranslation, 0, 0, 0);
  expectVec(gimbal.gimbalRotation, 35, 0, 25);
  EXPECT_EQ(gimbal.distance, 500);

  Camera vector(Type::VECTOR);
  expectVec(vector.eye, -500, -500, 250);
  expectVec(vector.center, 0, 0, 0);
}

// The count alone selects the type: seven numbers make a gimbal camera, six make a vector camera
// from eye and then center.
TEST(Camera, SetFromNumbers)
{
  Camera gimbal;
  gimbal.setFromNumbers({1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(gimbal.type, Type::GIMBAL);
  expectVec(gimbal.gimbalTranslation, 1, 2, 3);
  expectVec(gimbal.gimbalRotation, 4, 5, 6);
  EXPECT_EQ(gimbal.distance, 7);
  // The seventh number goes into height as well as distance, replacing the default of 60.
  EXPECT_EQ(gimbal.height, 7);

  Camera vector;
  vector.setFromNumbers({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(vector.type, Type::VECTOR);
  expectVec(vector.eye, 1, 2, 3);
  expectVec(vector.center, 4, 5, 6);
  EXPECT_EQ(vector.height, 60);

  // Counts of 0, 5 and 8 must be ignored as a whole. A partial write would show: with five
  // numbers, eye.x would be 1 instead of -500.
  for (const std::vector<double> &numbers :
       {std::vector<double>{}, std::vector<double>{1, 2, 3, 4, 5}, std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}}) {
    Camera unchanged(Type::VECTOR);
    unchanged.setFromNumbers(numbers);
    EXPECT_EQ(unchanged.type, Type::VECTOR);
    expectVec(unchanged.eye, -500, -500, 250);
    expectVec(unchanged.center, 0, 0, 0);
  }
}

TEST(Camera, CommandLineGimbal)
{
  struct Row
  {
    std::vector<double> numbers;
    double tx, ty, tz, rx, ry, rz;
  };
  // Translations are negated. The x angle becomes the remainder of 360 - x + 90 by 360, and y and
  // z that of 360 minus the angle. For the second row, x = 0 gives 450 and so 90, y = 10 gives 350
  // and z = 30 gives 330.
  const Row rows[] = {
      {{0, 0, 0, 0, 0, 0, 100}, 0, 0, 0, 90, 0, 0},      {{1, -2, 3, 0, 10, 30, 100}, -1, 2, -3, 90, 350, 330},
      {{0, 0, 0, 500, 0, 0, 1}, 0, 0, 0, -50, 0, 0}, // the remainder keeps the sign of the sum
      {{0, 0, 0, 0, -30, 400, 1}, 0, 0, 0, 90, 30, -40}, {{0, 0, 0, 90, 360, 720, 1}, 0, 0, 0, 0, 0, -0.0},
  };
  for (const Row &row : rows) {
    Camera camera;
    camera.setFromNumbers(row.numbers);
    camera.fromCommandLineGimbal();
    // A tolerance of 0 demands equal values, but -0.0 equals 0, so the sign of a zero is not
    // checked.
    expectVec(camera.gimbalTranslation, row.tx, row.ty, row.tz, 0);
    expectVec(camera.gimbalRotation, row.rx, row.ry, row.rz, 0);
    EXPECT_EQ(camera.distance, row.numbers[6]);
    EXPECT_EQ(camera.height, row.numbers[6]);
  }
}

TEST(Camera, CommandLineGimbalRoundsThroughSinglePrecision)
{
  Camera camera;
  camera.setFromNumbers({0, 0, 0, 10.1, 0.1, 0, 1});
  camera.fromCommandLineGimbal();
  // 360 - 10.1 + 90 is 439.9, rounded to float before the remainder is taken. Near 440 floats lie
  // about 0.00003 apart, so the result is about 0.000006 below 79.9.
  EXPECT_EQ(camera.gimbalRotation.x(), static_cast<double>(439.9f) - 360);
  EXPECT_NE(camera.gimbalRotation.x(), 79.9);
  EXPECT_NEAR(camera.gimbalRotation.x(), 79.899994, 1e-6);
  EXPECT_EQ(camera.gimbalRotation.y(), static_cast<double>(359.9f));
}

TEST(Camera, FitNoneCameraWithPerspective)
{
  Camera camera;
  camera.fitBoundingBox(Box(Eigen::Vector3d(0, 0, 0), Eigen::Vector3d(10, 10, 10)), 2.7f);
  EXPECT_EQ(camera.type, Type::VECTOR);
  expectVec(camera.center, 5, 5, 5);
  // The diagonal is 17.320508; half of it times 2.7 gives a distance of 23.382686. Along the
  // default direction (-1, -1, 0.5), whose length is 1.5, the offset from the centre is
  // (-15.58846, -15.58846, 7.79423). The scale is a float, so the default tolerance of 1e-9 would
  // be too tight.
  expectVec(camera.eye, -10.58846, -10.58846, 12.79423, 1e-5);
  EXPECT_NEAR((camera.eye - camera.center).norm(), 8.660254 * 2.7, 1e-5);
}

TEST(Camera, FitOrthogonalSetsOnlyTheHeight)
{
  // Both scales must give the same result: an orthogonal fit sets the height to the full diagonal
  // and leaves the scale out. The eye is the centre plus (-1, -1, 0.5), not normalized or scaled.
  for (float scale : {0.5f, 2.7f}) {
    Camera camera;
    camera.projection = Projection::ORTHOGONAL;
    camera.fitBoundingBox(Box(Eigen::Vector3d(0, 0, 0), Eigen::Vector3d(10, 10, 10)), scale);
    EXPECT_EQ(camera.type, Type::VECTOR);
    EXPECT_NEAR(camera.height, 17.320508, 1e-6);
    expectVec(camera.center, 5, 5, 5);
    expectVec(camera.eye, 4, 4, 5.5);
  }
  Camera gimbal(Type::GIMBAL);
  gimbal.projection = Projection::ORTHOGONAL;
  gimbal.fitBoundingBox(Box(Eigen::Vector3d(-1, -2, -3), Eigen::Vector3d(1, 2, 3)), 1);
  EXPECT_EQ(gimbal.type, Type::GIMBAL);
  EXPECT_EQ(gimbal.distance, 500);
  EXPECT_NEAR(gimbal.height, std::sqrt(56.0), 1e-12);
}

TEST(Camera, FitGimbalWithPerspectiveSetsTheDistance)
{
  Camera camera(Type::GIMBAL);
  camera.fitBoundingBox(Box(Eigen::Vector3d(0, 0, 0), Eigen::Vector3d(3, 4, 12)), 5);
  // The diagonal of a 3 by 4 by 12 box is 13, which gives a distance of about 15.692388. The scale
  // of 5 has no part in it.
  EXPECT_NEAR(camera.distance, 1.2071068 * 13, 1e-6);
  expectVec(camera.gimbalRotation, 35, 0, 25);
  EXPECT_EQ(camera.height, 60);
}

TEST(Camera, FitVectorCameraKeepsCentreAndDirection)
{
  Camera camera(Type::VECTOR);
  camera.center << 1, 1, 1;
  camera.eye << 1, 1, 11;
  camera.fitBoundingBox(Box(Eigen::Vector3d(0, 0, 0), Eigen::Vector3d(2, 4, 4)), 2);
  // The box's own centre is (1, 2, 2), yet the camera's center stays. The diagonal is 6, so half
  // of it times the scale of 2 puts the eye 6 from center along the old direction: z = 1 + 6 = 7.
  expectVec(camera.center, 1, 1, 1);
  expectVec(camera.eye, 1, 1, 7);
}
TEST(Camera, FitToAnEmptyBoxChangesNothing)
{
  const Box empty; // +DBL_MAX below, -DBL_MAX above
  for (Type type : {Type::NONE, Type::GIMBAL, Type::VECTOR}) {
    for (Projection projection : {Projection::PERSPECTIVE, Projection::ORTHOGONAL}) {
      Camera camera(type);
      camera.projection = projection;
      // The copy is compared exactly. A NONE camera must stay NONE here, although fitting a real
      // box turns it into VECTOR.
      const Camera before = camera;
      camera.fitBoundingBox(empty, 2.7f);
      EXPECT_EQ(camera.type, before.type);
      EXPECT_EQ(camera.eye, before.eye);
      EXPECT_EQ(camera.center, before.center);
      EXPECT_EQ(camera.distance, before.distance);
      EXPECT_EQ(camera.height, before.height);
    }
  }
}
} // namespace
