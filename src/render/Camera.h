// Where a rendered image looks from: a gimbal camera (the object moved and turned, seen
// from a distance) or a vector camera (an eye looking at a centre), with its projection
// and image size.
#pragma once

#include <Eigen/Core>
#include <Eigen/Geometry>
#include <vector>

// A plain value: the run holds one, the image writers may fit it to the object, and the
// view copies it.
class Camera
{
public:
  enum class CameraType { NONE = 0, GIMBAL = 1, VECTOR = 2 };
  enum class Projection { ORTHOGONAL = 0, PERSPECTIVE = 1 };

  explicit Camera(CameraType type = CameraType::NONE);

  // 7 numbers make a gimbal camera, 6 a vector camera; any other count changes nothing.
  void setFromNumbers(const std::vector<double> &numbers);
  // The command line gives the gimbal as the user sees it; the camera keeps the
  // opposite motion of the object.
  void fromCommandLineGimbal();
  // View all; an empty box changes nothing.
  void fitBoundingBox(const Eigen::AlignedBox<double, 3> &box, float scale);

  CameraType type;
  Projection projection;
  Eigen::Vector3d eye;
  Eigen::Vector3d center;
  Eigen::Vector3d gimbalTranslation;
  Eigen::Vector3d gimbalRotation; // degrees about x, y, z
  double distance;
  double fov;    // degrees
  double height; // visible height of an orthogonal projection
  bool viewall;
  int pixelWidth;
  int pixelHeight;
};
