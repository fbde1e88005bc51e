// Region triangulation: one triangulation for one region, whatever order its points and
// borders come in.
#include "CgalTestSupport.h"

#include "PlanarTriangulation.h"

#include <algorithm>
#include <random>
#include <set>

namespace {

using CGALUtils::PlanarPoint;
using Triangle = std::array<std::pair<double, double>, 3>;

// The triangles by their corners, each turned to begin at its smallest corner.
std::set<Triangle> cornersOf(const std::vector<PlanarPoint> &points,
                             const std::vector<std::array<size_t, 3>> &triangles)
{
  std::set<Triangle> result;
  for (const auto &t : triangles) {
    Triangle c;
    for (int k = 0; k < 3; ++k) c[k] = {CGAL::to_double(points[t[k]].x()), CGAL::to_double(points[t[k]].y())};
    std::rotate(c.begin(), std::min_element(c.begin(), c.end()), c.end());
    result.insert(c);
  }
  return result;
}

// A square with collinear points on its sides and a square hole: many triangulations
// are possible, and its cocircular corners leave the Delaunay flips undecided.
TEST(TriangulateRegion, OneTriangulationWhateverTheInputOrder)
{
  for (auto shape : {CGALUtils::RegionShape::Any, CGALUtils::RegionShape::Delaunay}) {
    SCOPED_TRACE(shape == CGALUtils::RegionShape::Any ? "any" : "Delaunay");
    const std::vector<std::vector<std::pair<int, int>>> loops = {
        {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {6, 3}, {6, 6}, {3, 6}, {0, 6}, {0, 3}},
        {{2, 2}, {2, 4}, {4, 4}, {4, 2}}, // clockwise: a hole
    };
    std::vector<PlanarPoint> points;
    std::vector<std::pair<size_t, size_t>> edges;
    for (const auto &loop : loops) {
      const size_t first = points.size();
      for (size_t k = 0; k < loop.size(); ++k) {
        points.emplace_back(loop[k].first, loop[k].second);
        edges.emplace_back(first + k, first + (k + 1) % loop.size());
      }
    }
    std::vector<std::array<size_t, 3>> triangles;
    ASSERT_TRUE(CGALUtils::triangulateRegion(points, edges, triangles, shape));
    const auto expected = cornersOf(points, triangles);
    EXPECT_EQ(expected.size(), 13u); // 9 + 4 border points, one hole: 13 triangles
    EXPECT_EQ(triangles.size(), expected.size());

    std::mt19937 random(3);
    for (int round = 0; round < 20; ++round) {
      std::vector<size_t> order(points.size());
      for (size_t i = 0; i < order.size(); ++i) order[i] = i;
      std::shuffle(order.begin(), order.end(), random);
      std::vector<PlanarPoint> shuffled(points.size());
      for (size_t i = 0; i < points.size(); ++i) shuffled[order[i]] = points[i];
      std::vector<std::pair<size_t, size_t>> renamed;
      for (const auto &e : edges) renamed.emplace_back(order[e.first], order[e.second]);
      std::shuffle(renamed.begin(), renamed.end(), random);
      std::vector<std::array<size_t, 3>> again;
      ASSERT_TRUE(CGALUtils::triangulateRegion(shuffled, renamed, again, shape));
      EXPECT_EQ(cornersOf(shuffled, again), expected) << "round " << round;
    }
  }
}

// A kite whose long diagonal the sweep in coordinate order draws first: the Delaunay
// shape flips it to the short one (the fourth corner lies inside the first three's
// circle), so no needle spans the region.
TEST(TriangulateRegion, DelaunayShapeTakesTheShortDiagonal)
{
  const std::vector<PlanarPoint> points = {{0, 0}, {1, -3}, {2, 0}, {1, 3}};
  const std::vector<std::pair<size_t, size_t>> edges = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
  std::vector<std::array<size_t, 3>> triangles;
  ASSERT_TRUE(CGALUtils::triangulateRegion(points, edges, triangles, CGALUtils::RegionShape::Delaunay));
  ASSERT_EQ(triangles.size(), 2u);
  for (const auto &t : triangles) {
    EXPECT_NE(std::find(t.begin(), t.end(), 0u), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), 2u), t.end());
  }
}

} // namespace
