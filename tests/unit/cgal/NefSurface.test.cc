// The STL normals of exact triangles: each component is the six-digit text of the exact
// unit normal, also where intervals cannot tell zero from tiny (walls between corners
// that are not doubles, or whose differences round).
#include "CgalTestSupport.h"

#include "ExactMesh.h"
#include "NefSurface.h"
#include "NumberFormat.h"

namespace {

const auto *const environment = ::testing::AddGlobalTestEnvironment(new cgaltest::AbortOutsideGuards);

std::string normalText(const std::array<CGAL_Point_3, 3> &corners)
{
  auto mesh = std::make_shared<ExactMesh>();
  auto &m = mesh->surface;
  m.add_face(m.add_vertex(corners[0]), m.add_vertex(corners[1]), m.add_vertex(corners[2]));
  std::vector<NefSurface::Triangle> triangles;
  EXPECT_TRUE(NefSurface::stlTriangles(CGAL_Nef_polyhedron(std::shared_ptr<const ExactMesh>(mesh)), triangles));
  if (triangles.size() != 1) return "no triangle";
  const Vec3 &n = triangles.front().normal;
  return formatGeneralNumber(n.x()) + " " + formatGeneralNumber(n.y()) + " " + formatGeneralNumber(n.z());
}

TEST(StlNormals, SixDigitTextOfTheExactUnitNormal)
{
  const CGAL_FT third = CGAL_FT(1) / 3;
  struct Case
  {
    const char *name;
    std::array<CGAL_Point_3, 3> corners;
    const char *normal;
  };
  const Case cases[] = {
      {"a triangle in z = 0", {CGAL_Point_3(0, 0, 0), CGAL_Point_3(1, 0, 0), CGAL_Point_3(0, 1, 0)}, "0 0 1"},
      // (0.6, 0.6, 0) x (0.6, 0.6, 1) up to rounding of the differences: its z is exactly 0.
      {"a wall between corners whose differences round",
       {CGAL_Point_3(0.1, 0.3, 0), CGAL_Point_3(0.7, 0.9, 0), CGAL_Point_3(0.7, 0.9, 1)},
       "0.707107 -0.707107 0"},
      {"a wall in x = 1/3",
       {CGAL_Point_3(third, 0, 0), CGAL_Point_3(third, 0, 1), CGAL_Point_3(third, 1, 0)},
       "-1 0 0"},
      // (2/3, 1/3, 0) x (0, 1/3, 2/3) = (2/9, -4/9, 2/9), along (1, -2, 1) / sqrt(6).
      {"corners of thirds",
       {CGAL_Point_3(third, 0, 0), CGAL_Point_3(1, third, 0), CGAL_Point_3(third, third, 2 * third)},
       "0.408248 -0.816497 0.408248"},
      {"a sliver tilted by 1e-20",
       {CGAL_Point_3(0, 0, 0), CGAL_Point_3(1, 0, 0), CGAL_Point_3(0, 1, 1e-20)},
       "0 -1e-020 1"},
      {"collinear corners", {CGAL_Point_3(0, 0, 0), CGAL_Point_3(1, 1, 1), CGAL_Point_3(2, 2, 2)}, "1 0 0"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(normalText(c.corners), c.normal);
  }
}

} // namespace
