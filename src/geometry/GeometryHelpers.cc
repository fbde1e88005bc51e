// The shared numeric helpers of the geometry code.
#include "GeometryHelpers.h"

#include "MathConstants.h"

#include <cfloat>
#include <climits>
#include <cmath>

BoundingBox transformBoundingBox(const Transform3 &matrix, const BoundingBox &box)
{
  // Written out rather than isEmpty(), which would also take a NaN bound as empty.
  for (int i = 0; i < 3; ++i) {
    if (box.min()[i] > box.max()[i]) return box;
  }
  BoundingBox result;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 p((corner & 1) ? box.max().x() : box.min().x(), (corner & 2) ? box.max().y() : box.min().y(),
                 (corner & 4) ? box.max().z() : box.min().z());
    result.extend(matrix * p);
  }
  return result;
}

bool hasNanEntry(const Transform3 &matrix)
{
  const auto &m = matrix.matrix();
  for (int i = 0; i < m.size(); ++i) {
    if (std::isnan(m.data()[i])) return true;
  }
  return false;
}

bool hasInfiniteEntry(const Transform3 &matrix)
{
  const auto &m = matrix.matrix();
  for (int i = 0; i < m.size(); ++i) {
    if (std::fabs(m.data()[i]) > DBL_MAX) return true;
  }
  return false;
}

namespace {
// Minimum and maximum that ignore a NaN operand (NaN only when both are NaN).
double minIgnoringNan(double a, double b)
{
  if (std::isnan(a)) return b;
  if (std::isnan(b)) return a;
  return a < b ? a : b;
}

double maxIgnoringNan(double a, double b)
{
  if (std::isnan(a)) return b;
  if (std::isnan(b)) return a;
  return a > b ? a : b;
}

// A count that is infinite or beyond int would have callers loop or allocate without
// bound; the least circle is the safe answer.
int boundedCount(double count)
{
  if (!(count <= INT_MAX)) return 3;
  return static_cast<int>(count);
}
} // namespace

int fragmentCountForRadius(double r, const FragmentResolution &resolution)
{
  if (r < GRID_STEP_FINE) return 3;
  const double fn = resolution.fn;
  if (fn > 0) return fn < 3 ? 3 : boundedCount(std::trunc(fn));
  const double byAngle = 360.0 / resolution.fa;
  const double byLength = 2 * MathConstants::pi * r / resolution.fs;
  return boundedCount(std::ceil(maxIgnoringNan(minIgnoringNan(byAngle, byLength), 5)));
}

int fragmentCountForRadius(double r, double fn, double fs, double fa)
{
  return fragmentCountForRadius(r, FragmentResolution{fn, fs, fa});
}
