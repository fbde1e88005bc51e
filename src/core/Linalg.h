// The small linear-algebra vocabulary shared by the node tree and the geometry: points,
// affine transforms, boxes and colours. In the core, below both, so that the geometry
// does not need the node tree for it.
#pragma once

#include <Eigen/Geometry>

using Vec2 = Eigen::Vector2d;
using Vec3 = Eigen::Vector3d;

// Affine transforms keep their full square matrix (3x3 in 2D, 4x4 in 3D), so element
// m(r, c) reads row r, column c, the last row included.
using Transform2 = Eigen::Affine2d;
using Transform3 = Eigen::Affine3d;

// Axis-aligned; a default-made box is empty: every minimum at the largest double and
// every maximum at its negative.
using BoundingBox = Eigen::AlignedBox<double, 3>;

// Red, green, blue, alpha as floats.
using Rgba = Eigen::Matrix<float, 4, 1>;
