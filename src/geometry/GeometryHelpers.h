// Numeric helpers shared across the geometry code: the two grid steps, the transform
// of a box, the NaN and infinity tests of a matrix, and the segment count of a circle.
#pragma once

#include "FragmentResolution.h"
#include "Linalg.h"

// The point grid of the DXF reader.
constexpr double GRID_STEP_COARSE = 1.0 / 1024;
// The vertex grid of mesh building, and the smallest radius still drawn as a circle.
constexpr double GRID_STEP_FINE = 1.0 / (1024 * 1024);

// The smallest box holding the image of the box's eight corners; an empty box is
// returned unchanged.
BoundingBox transformBoundingBox(const Transform3 &matrix, const BoundingBox &box);

bool hasNanEntry(const Transform3 &matrix);
// Plus or minus infinity; NaN does not count.
bool hasInfiniteEntry(const Transform3 &matrix);

// The number of straight segments of a full circle of radius r at the resolution.
// Always at least 3.
int fragmentCountForRadius(double r, const FragmentResolution &resolution);
// The same with $fn, $fs and $fa as the caller read them.
int fragmentCountForRadius(double r, double fn, double fs, double fa);
