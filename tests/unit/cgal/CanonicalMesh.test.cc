// The canonical mesh order: vertices by coordinates, facets turned to their smallest
// vertex without losing their orientation, facets sorted; and the two comparisons.
#include "CanonicalMeshExact.h"

#include "CGALExact.h"

#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Surface_mesh.h>

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

using Point = std::array<double, 3>;
using CanonicalMesh::Facet;

// A tetrahedron, given once as listed and once with vertices, facets and facet starts
// permuted: both must come out the same, in the order worked out by hand.
TEST(CanonicalMesh, PermutedMeshesComeOutAlike)
{
  // a = (0,0,0), b = (1,0,0), c = (0,1,0), d = (0,0,1); facets facing outwards.
  std::vector<Point> listed{{1, 0, 0}, {0, 0, 1}, {0, 0, 0}, {0, 1, 0}}; // b d a c
  std::vector<Facet> listedFacets{{2, 3, 0}, {2, 0, 1}, {2, 1, 3}, {0, 3, 1}};
  std::vector<Point> permuted{{0, 1, 0}, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}}; // c a d b
  std::vector<Facet> permutedFacets{{3, 0, 2}, {0, 1, 2}, {3, 2, 1}, {1, 0, 3}};
  CanonicalMesh::order(listed, listedFacets, CanonicalMesh::CoordinateLess());
  CanonicalMesh::order(permuted, permutedFacets, CanonicalMesh::CoordinateLess());

  // Sorted: a (0,0,0) = 0, d (0,0,1) = 1, c (0,1,0) = 2, b (1,0,0) = 3.
  const std::vector<Point> vertices{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
  // a c b, a b d, a d c, b c d -> from the smallest: 0 2 3, 0 3 1, 0 1 2, 2 1 3 -> 1 3 2.
  const std::vector<Facet> facets{{0, 1, 2}, {0, 2, 3}, {0, 3, 1}, {1, 3, 2}};
  EXPECT_EQ(listed, vertices);
  EXPECT_EQ(listedFacets, facets);
  EXPECT_EQ(permuted, vertices);
  EXPECT_EQ(permutedFacets, facets);
}

// Two tetrahedra touching at the origin, each with a vertex of its own there: listed
// either one first, they come out alike.
TEST(CanonicalMesh, VerticesAtOnePointAreOrderedByTheirSurroundings)
{
  const std::vector<Point> first{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const std::vector<Point> second{{0, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
  const std::vector<Facet> outward{{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
  // The second is the first turned through the origin, which mirrors it: its facets
  // run the other way.
  const std::vector<Facet> mirrored{{0, 1, 2}, {0, 3, 1}, {0, 2, 3}, {1, 3, 2}};
  auto join = [](const std::vector<Point> &p, const std::vector<Facet> &pf, const std::vector<Point> &q,
                 const std::vector<Facet> &qf, std::vector<Point> &points, std::vector<Facet> &facets) {
    points = p;
    points.insert(points.end(), q.begin(), q.end());
    facets = pf;
    for (Facet f : qf) {
      for (auto &i : f) i += p.size();
      facets.push_back(f);
    }
  };
  std::vector<Point> a, b;
  std::vector<Facet> af, bf;
  join(first, outward, second, mirrored, a, af);
  join(second, mirrored, first, outward, b, bf);
  CanonicalMesh::order(a, af, CanonicalMesh::CoordinateLess());
  CanonicalMesh::order(b, bf, CanonicalMesh::CoordinateLess());
  EXPECT_EQ(a, b);
  EXPECT_EQ(af, bf);
}

TEST(CanonicalMesh, CoordinateLessTellsNegativeZeroAndIsTotal)
{
  const CanonicalMesh::CoordinateLess less;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(less(Point{-0.0, 5, 5}, Point{0.0, 0, 0}));
  EXPECT_FALSE(less(Point{0.0, 0, 0}, Point{-0.0, 5, 5}));
  EXPECT_TRUE(less(Point{-2, 0, 0}, Point{-1, 0, 0}));
  EXPECT_TRUE(less(Point{1, 2, 3}, Point{1, 2, 4}));
  EXPECT_TRUE(less(Point{1e300, 0, 0}, Point{nan, 0, 0}));
  EXPECT_FALSE(less(Point{nan, 0, 0}, Point{nan, 0, 0}));
}

TEST(CanonicalMesh, ExactPointsEqualInDoublesAreStillOrdered)
{
  CGAL_FT tiny(1);
  for (int i = 0; i < 100; ++i) tiny /= 2;
  const CGAL_Point_3 above(CGAL_FT(1) + tiny, 0, 0), at(1, 0, 0);
  ASSERT_EQ(CGAL::to_double(above.x()), CGAL::to_double(at.x()));
  std::vector<CGAL_Point_3> points{above, at};
  std::vector<Facet> facets{{0, 1}};
  CanonicalMesh::order(points, facets, CanonicalMesh::ExactPointLess());
  EXPECT_EQ(points[0], at);
  EXPECT_EQ(facets, (std::vector<Facet>{{0, 1}}));
}

// The layout of a surface mesh over the lazy exact kernel (what the fast Booleans make)
// does not depend on the order its vertices and faces were added in.
TEST(CanonicalMesh, SurfaceMeshesBuiltInOtherOrdersComeOutAlike)
{
  using Kernel = CGAL::Exact_predicates_exact_constructions_kernel;
  using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;
  const std::vector<Kernel::Point_3> corners{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const std::vector<std::array<int, 3>> faces{{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
  auto build = [&](const std::vector<int> &vertexOrder, bool reverseFaces) {
    Mesh mesh;
    std::vector<Mesh::Vertex_index> v(4);
    for (int i : vertexOrder) v[size_t(i)] = mesh.add_vertex(corners[size_t(i)]);
    for (size_t k = 0; k < faces.size(); ++k) {
      const auto &f = faces[reverseFaces ? faces.size() - 1 - k : k];
      const size_t r = reverseFaces ? k % 3 : 0; // another start, the same cycle
      mesh.add_face(v[size_t(f[r])], v[size_t(f[(r + 1) % 3])], v[size_t(f[(r + 2) % 3])]);
    }
    std::vector<Kernel::Point_3> points;
    std::vector<Facet> facets;
    CanonicalMesh::fromFaceGraph(mesh, points, facets);
    return std::make_pair(points, facets);
  };
  const auto first = build({0, 1, 2, 3}, false), second = build({3, 1, 0, 2}, true);
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
  // a (0,0,0), d (0,0,1), c (0,1,0), b (1,0,0), as in the tetrahedron above.
  EXPECT_EQ(first.first[1], Kernel::Point_3(0, 0, 1));
  EXPECT_EQ(first.second, (std::vector<Facet>{{0, 1, 2}, {0, 2, 3}, {0, 3, 1}, {1, 3, 2}}));
}

} // namespace
