// Snapping of 2D and 3D points to a grid, so that points closer than about one grid
// step end up with identical coordinates and share one stored value per grid cell.
#pragma once

#include <array>
#include <boost/functional/hash.hpp>
#include <cmath>
#include <cstdint>
#include <unordered_map>

// Nearest integer, halves away from zero.
inline double roundToInteger(double x) { return x < 0 ? std::ceil(x - 0.5) : std::floor(x + 0.5); }

namespace gridsnap_detail {
// The grid key of a coordinate. A NaN or a key beyond what the neighbour scan can
// step around without overflow is pinned, which keeps the map consistent.
inline int64_t gridKey(double v, double resolution)
{
  constexpr double limit = 4611686018427387904.0; // 2^62
  const double q = roundToInteger(v / resolution);
  if (std::isnan(q)) return 0;
  if (q > limit) return int64_t(limit);
  if (q < -limit) return -int64_t(limit);
  return int64_t(q);
}

template <size_t N> struct KeyHash
{
  size_t operator()(const std::array<int64_t, N> &key) const
  {
    size_t seed = 0;
    for (int64_t k : key) boost::hash_combine(seed, k);
    return seed;
  }
};

inline int64_t distance(int64_t a, int64_t b) { return a > b ? a - b : b - a; }
} // namespace gridsnap_detail

template <typename T> class GridSnapper2
{
public:
  explicit GridSnapper2(double resolution) : resolution(resolution) {}

  // Moves the point onto its grid cell, or onto an occupied cell next to it, and
  // returns that cell's value (value-initialised when the cell was free).
  T &snap(double &x, double &y)
  {
    using gridsnap_detail::distance;
    Key centre{gridsnap_detail::gridKey(x, resolution), gridsnap_detail::gridKey(y, resolution)};
    if (cells.find(centre) == cells.end()) {
      // The centre follows each closer cell found, and the scan ranges follow it.
      int64_t best = 10;
      for (int64_t jx = centre[0] - 1; jx <= centre[0] + 1; ++jx) {
        for (int64_t jy = centre[1] - 1; jy <= centre[1] + 1; ++jy) {
          if (cells.find(Key{jx, jy}) == cells.end()) continue;
          const int64_t d = distance(centre[0], jx) + distance(centre[1], jy);
          if (d < best) {
            best = d;
            centre = Key{jx, jy};
          }
        }
      }
    }
    x = centre[0] * resolution;
    y = centre[1] * resolution;
    return cells[centre];
  }

  // Whether the two points snap onto the same grid point; may occupy their cells.
  bool samePoint(double x1, double y1, double x2, double y2)
  {
    snap(x1, y1);
    snap(x2, y2);
    return std::fabs(x1 - x2) < resolution && std::fabs(y1 - y2) < resolution;
  }

private:
  using Key = std::array<int64_t, 2>;
  double resolution;
  std::unordered_map<Key, T, gridsnap_detail::KeyHash<2>> cells;
};

template <typename T> class GridSnapper3
{
public:
  explicit GridSnapper3(double resolution) : resolution(resolution) {}

  // As GridSnapper2::snap, in three dimensions.
  T &snap(double &x, double &y, double &z)
  {
    using gridsnap_detail::distance;
    Key centre = keyOf(x, y, z);
    if (cells.find(centre) == cells.end()) {
      int64_t best = 10;
      for (int64_t jx = centre[0] - 1; jx <= centre[0] + 1; ++jx) {
        for (int64_t jy = centre[1] - 1; jy <= centre[1] + 1; ++jy) {
          for (int64_t jz = centre[2] - 1; jz <= centre[2] + 1; ++jz) {
            if (cells.find(Key{jx, jy, jz}) == cells.end()) continue;
            const int64_t d = distance(centre[0], jx) + distance(centre[1], jy) + distance(centre[2], jz);
            if (d < best) {
              best = d;
              centre = Key{jx, jy, jz};
            }
          }
        }
      }
    }
    x = centre[0] * resolution;
    y = centre[1] * resolution;
    z = centre[2] * resolution;
    return cells[centre];
  }

  // Whether the point's cell or any of the 26 around it is occupied; changes nothing.
  bool has(double x, double y, double z) const
  {
    const Key k = keyOf(x, y, z);
    for (int64_t jx = k[0] - 1; jx <= k[0] + 1; ++jx) {
      for (int64_t jy = k[1] - 1; jy <= k[1] + 1; ++jy) {
        for (int64_t jz = k[2] - 1; jz <= k[2] + 1; ++jz) {
          if (cells.find(Key{jx, jy, jz}) != cells.end()) return true;
        }
      }
    }
    return false;
  }

private:
  using Key = std::array<int64_t, 3>;

  Key keyOf(double x, double y, double z) const
  {
    return Key{gridsnap_detail::gridKey(x, resolution), gridsnap_detail::gridKey(y, resolution),
               gridsnap_detail::gridKey(z, resolution)};
  }

  double resolution;
  std::unordered_map<Key, T, gridsnap_detail::KeyHash<3>> cells;
};
