// Convex hulls of doubles: one layout for one set of points, whatever their order or the
// thread and memory they are made in, with only the corners as vertices.
#include "CgalTestSupport.h"

#include "ConvexHull.h"

#include <algorithm>
#include <random>
#include <thread>

namespace {

using CGALUtils::HullFaces;

// A unit cube's corners with points inside its faces and on its edges: a hull whose
// square facets CGAL splits as its point order and addresses take it.
std::vector<InexactPoint> cubeWithExtraPoints()
{
  std::vector<InexactPoint> points;
  for (int x = 0; x <= 2; ++x) {
    for (int y = 0; y <= 2; ++y) {
      for (int z = 0; z <= 2; ++z) points.emplace_back(x / 2.0, y / 2.0, z / 2.0);
    }
  }
  return points;
}

double volume(const HullFaces &hull)
{
  double v = 0;
  for (const auto &f : hull.faces) {
    const auto &a = hull.vertices[f[0]];
    for (size_t k = 1; k + 1 < f.size(); ++k) {
      const auto &b = hull.vertices[f[k]], &c = hull.vertices[f[k + 1]];
      v += (a.x() * (b.y() * c.z() - b.z() * c.y()) - a.y() * (b.x() * c.z() - b.z() * c.x()) +
            a.z() * (b.x() * c.y() - b.y() * c.x())) /
           6;
    }
  }
  return v;
}

TEST(ConvexHull, OneLayoutForOneSetOfPoints)
{
  HullFaces first;
  ASSERT_TRUE(CGALUtils::convexHull(cubeWithExtraPoints(), first));
  EXPECT_EQ(first.vertices.size(), 8u);
  EXPECT_EQ(first.faces.size(), 12u);
  EXPECT_DOUBLE_EQ(volume(first), 1); // closed and outward
  for (const auto &f : first.faces) EXPECT_EQ(f.size(), 3u);

  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    auto points = cubeWithExtraPoints();
    std::shuffle(points.begin(), points.end(), random);
    points.insert(points.end(), points.begin(), points.begin() + round); // repeats
    HullFaces again;
    // Another thread allocates from another arena: other addresses, other order.
    std::thread([&] {
      std::vector<std::unique_ptr<int>> clutter;
      for (int k = 0; k < 1000 * round; ++k) clutter.push_back(std::make_unique<int>(k));
      CGALUtils::convexHull(points, again);
    }).join();
    EXPECT_EQ(again.vertices, first.vertices);
    EXPECT_EQ(again.faces, first.faces) << "round " << round;
  }
}

TEST(ConvexHull, TooFewPoints)
{
  HullFaces hull;
  EXPECT_FALSE(CGALUtils::convexHull(
      {InexactPoint(0, 0, 0), InexactPoint(1, 0, 0), InexactPoint(0, 1, 0), InexactPoint(1, 0, 0)}, hull));
  EXPECT_TRUE(hull.vertices.empty());
  EXPECT_TRUE(hull.faces.empty());
}

} // namespace
