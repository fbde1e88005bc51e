// Camera construction, the command-line gimbal convention and fitting to a box.
#include "Camera.h"

#include "MathConstants.h"
#include "RenderOptions.h"

#include <cmath>

namespace {
using MathConstants::pi;
}

Camera::Camera(CameraType type)
    : type(type), projection(Projection::PERSPECTIVE), eye(Eigen::Vector3d::Zero()), center(Eigen::Vector3d::Zero()),
      gimbalTranslation(Eigen::Vector3d::Zero()), gimbalRotation(Eigen::Vector3d::Zero()), distance(0), fov(45),
      height(60), viewall(false)
{
  if (type == CameraType::GIMBAL) {
    gimbalRotation << 35, 0, 25;
    distance = 500;
  }
  else if (type == CameraType::VECTOR) {
    eye << -500, -500, 250;
    center << 0, 0, 0;
  }
  const RenderOptions *options = RenderOptions::instance();
  pixelWidth = options->imageWidth;
  pixelHeight = options->imageHeight;
}

void Camera::setFromNumbers(const std::vector<double> &numbers)
{
  if (numbers.size() == 7) {
    type = CameraType::GIMBAL;
    gimbalTranslation << numbers[0], numbers[1], numbers[2];
    gimbalRotation << numbers[3], numbers[4], numbers[5];
    distance = numbers[6];
    height = numbers[6];
  }
  else if (numbers.size() == 6) {
    type = CameraType::VECTOR;
    eye << numbers[0], numbers[1], numbers[2];
    center << numbers[3], numbers[4], numbers[5];
  }
}

void Camera::fromCommandLineGimbal()
{
  gimbalTranslation = -gimbalTranslation;
  // The sums pass through single precision on purpose: images made from the same
  // command line must look the same as they always have.
  const double x = gimbalRotation.x(), y = gimbalRotation.y(), z = gimbalRotation.z();
  gimbalRotation << std::fmod(static_cast<double>(static_cast<float>(360 - x + 90)), 360.0),
      std::fmod(static_cast<double>(static_cast<float>(360 - y)), 360.0),
      std::fmod(static_cast<double>(static_cast<float>(360 - z)), 360.0);
}

void Camera::fitBoundingBox(const Eigen::AlignedBox<double, 3> &box, float scale)
{
  // Nothing to fit to: the box's bounds are infinite, so the camera stays as it is.
  if (box.isEmpty()) return;
  if (type == CameraType::NONE) {
    type = CameraType::VECTOR;
    center = (box.min() + box.max()) / 2;
    eye = center + Eigen::Vector3d(-1, -1, 0.5);
  }
  const double diagonal = (box.max() - box.min()).norm();
  if (projection == Projection::ORTHOGONAL) {
    height = diagonal;
    return;
  }
  const double radius = diagonal / 2;
  if (type == CameraType::GIMBAL) {
    distance = radius / std::tan(fov * pi / 360);
  }
  else if (type == CameraType::VECTOR) {
    const Eigen::Vector3d direction = (center - eye).normalized();
    eye = center - direction * radius * scale;
  }
}
