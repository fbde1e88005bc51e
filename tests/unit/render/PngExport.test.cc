// The full-render PNG writer: the camera it fits, and the image it writes.
#include "PngExport.h"

#include "../export/TestShapes.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {
bool isPng(const std::string &bytes) { return bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0; }

TEST(WritePngWithCgal, CameraNotGivenIsFittedAndKeepsTheFit)
{
  Camera camera(Camera::CameraType::NONE);
  std::ostringstream output;
  ASSERT_TRUE(writePngWithCgal(shapes::cube(10), camera, output));
  EXPECT_TRUE(isPng(output.str()));
  EXPECT_TRUE(camera.viewall);
  ASSERT_EQ(camera.type, Camera::CameraType::VECTOR);
  EXPECT_EQ(camera.center, Eigen::Vector3d(5, 5, 5));
  // Three times half the diagonal, in the direction (-1, -1, 0.5) from the centre.
  const Eigen::Vector3d offset = camera.eye - camera.center;
  EXPECT_NEAR(offset.norm(), 3.0 * std::sqrt(300.0) / 2, 1e-9);
  EXPECT_NEAR(offset.normalized().dot(Eigen::Vector3d(-1, -1, 0.5).normalized()), 1, 1e-12);
}

TEST(WritePngWithCgal, GivenCameraWithoutViewAllIsUsedUnchanged)
{
  Camera camera(Camera::CameraType::GIMBAL);
  std::ostringstream output;
  ASSERT_TRUE(writePngWithCgal(shapes::cube(10), camera, output));
  EXPECT_FALSE(camera.viewall);
  EXPECT_EQ(camera.distance, 500);
}

TEST(WritePngWithCgal, NothingToFitKeepsTheCamera)
{
  // An empty mesh has an empty box: the camera is not fitted to infinite bounds.
  Camera camera(Camera::CameraType::NONE);
  std::ostringstream output;
  ASSERT_TRUE(writePngWithCgal(std::make_shared<PolySet>(3), camera, output));
  EXPECT_TRUE(isPng(output.str()));
  EXPECT_EQ(camera.type, Camera::CameraType::NONE);
  EXPECT_TRUE(camera.eye.allFinite());
}

TEST(WritePngWithCgal, NoViewNoImage)
{
  Camera camera(Camera::CameraType::NONE);
  camera.pixelWidth = 0;
  std::ostringstream output;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(writePngWithCgal(shapes::cube(1), camera, output));
  const std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_NE(messages.find("Can't create OpenGL OffscreenView. Code: -1.\n"), std::string::npos) << messages;
  EXPECT_TRUE(output.str().empty());
}
} // namespace
