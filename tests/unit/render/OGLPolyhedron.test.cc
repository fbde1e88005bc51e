// The display-list polyhedron: facets tessellated by GLU, and its lists and box filled
// from an exact polyhedron.
#include "OGLPolyhedron.h"

#include "../export/TestShapes.h"
#include "CGALUtils.h"
#include "CGAL_Nef_polyhedron.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

namespace {
using CGAL::OGL::TessellatedFacet;

NefDrawing::Facet facetOf(const std::vector<std::vector<Vec3>> &cycles, const Vec3 &normal)
{
  NefDrawing::Facet facet;
  for (const auto &cycle : cycles) {
    facet.cycleStarts.push_back(facet.coordinates.size());
    facet.coordinates.insert(facet.coordinates.end(), cycle.begin(), cycle.end());
  }
  facet.normal = normal;
  facet.mark = true;
  return facet;
}

double triangleArea(const double *a, const double *b, const double *c)
{
  const Vec3 p(a[0], a[1], a[2]), q(b[0], b[1], b[2]), r(c[0], c[1], c[2]);
  return (q - p).cross(r - p).norm() / 2;
}

// The area GLU's primitives cover, whatever mix of triangles, fans and strips it chose.
double coveredArea(const TessellatedFacet &facet)
{
  double area = 0;
  for (const auto &primitive : facet.primitives) {
    const auto &p = primitive.points;
    for (size_t i = 2; i < p.size(); ++i) {
      if (primitive.type == GL_TRIANGLES && i % 3 == 2) area += triangleArea(p[i - 2], p[i - 1], p[i]);
      if (primitive.type == GL_TRIANGLE_FAN) area += triangleArea(p[0], p[i - 1], p[i]);
      if (primitive.type == GL_TRIANGLE_STRIP) area += triangleArea(p[i - 2], p[i - 1], p[i]);
    }
  }
  return area;
}

const std::vector<Vec3> square10 = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};

TEST(TessellateFacet, ConvexAndWithAHole)
{
  // The primitives point into the facet, which must outlive them.
  const NefDrawing::Facet square = facetOf({square10}, Vec3(0, 0, 1));
  TessellatedFacet pieces;
  ASSERT_TRUE(CGAL::OGL::tessellateFacet(square, pieces));
  EXPECT_NEAR(coveredArea(pieces), 100, 1e-9);

  // A hole runs the other way round; positive winding leaves it out.
  const std::vector<Vec3> hole = {{3, 3, 0}, {3, 7, 0}, {7, 7, 0}, {7, 3, 0}};
  const NefDrawing::Facet withHole = facetOf({square10, hole}, Vec3(0, 0, 1));
  ASSERT_TRUE(CGAL::OGL::tessellateFacet(withHole, pieces));
  EXPECT_NEAR(coveredArea(pieces), 84, 1e-9);
}

TEST(TessellateFacet, CrossingCyclesGetNewPoints)
{
  // Two overlapping squares in one facet: GLU needs points where the borders cross.
  const std::vector<Vec3> shifted = {{5, 5, 0}, {15, 5, 0}, {15, 15, 0}, {5, 15, 0}};
  const NefDrawing::Facet facet = facetOf({square10, shifted}, Vec3(0, 0, 1));
  TessellatedFacet pieces;
  ASSERT_TRUE(CGAL::OGL::tessellateFacet(facet, pieces));
  EXPECT_NEAR(coveredArea(pieces), 175, 1e-9);
}

TEST(TessellateFacet, ErrorSkipsTheFacetWithOneMessage)
{
  const std::vector<Vec3> huge = {{0, 0, 0}, {1e151, 0, 0}, {1e151, 1e151, 0}, {0, 1, 0}};
  TessellatedFacet pieces;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(CGAL::OGL::tessellateFacet(facetOf({huge}, Vec3(0, 0, 1)), pieces));
  const std::string expected = std::string("Tessellation Error: ") +
                               reinterpret_cast<const char *>(gluErrorString(GLU_TESS_COORD_TOO_LARGE)) + "\n";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
  EXPECT_TRUE(pieces.primitives.empty());

  // The next facet is tessellated as usual.
  const NefDrawing::Facet square = facetOf({square10}, Vec3(0, 0, 1));
  ASSERT_TRUE(CGAL::OGL::tessellateFacet(square, pieces));
  EXPECT_NEAR(coveredArea(pieces), 100, 1e-9);
}

TEST(ConvertNefToGlPolyhedron, CubeListsAndBox)
{
  const std::unique_ptr<CGAL_Nef_polyhedron> nef(CGALUtils::nefFromPolySet(*shapes::box(1, 2, 3, 10, 20, 30)));
  ASSERT_TRUE(nef);
  CGAL::OGL::Polyhedron polyhedron;
  convertNefToGlPolyhedron(*nef, polyhedron);
  EXPECT_EQ(polyhedron.vertices.size(), 8u);
  EXPECT_EQ(polyhedron.edges.size(), 12u);
  // The outer side of each of the six boundary facets.
  ASSERT_EQ(polyhedron.facets.size(), 6u);
  const Vec3 centre(6, 12, 18);
  for (const NefDrawing::Facet &facet : polyhedron.facets) {
    EXPECT_TRUE(facet.mark);
    ASSERT_EQ(facet.cycleStarts, std::vector<size_t>{0});
    ASSERT_EQ(facet.coordinates.size(), 4u);
    EXPECT_NEAR(facet.normal.norm(), 1, 1e-12);
    // Facing out of the solid.
    EXPECT_GT(facet.normal.dot(facet.coordinates[0] - centre), 0);
  }
  for (const NefDrawing::Vertex &v : polyhedron.vertices) EXPECT_TRUE(v.mark);
  for (const NefDrawing::Edge &e : polyhedron.edges) {
    EXPECT_TRUE(e.mark);
    EXPECT_NE(e.source, e.target);
  }
  EXPECT_EQ(polyhedron.boundingBox(), (std::array<double, 6>{1, 2, 3, 11, 22, 33}));
}

TEST(ConvertNefToGlPolyhedron, NoVerticesKeepTheDefaultBox)
{
  CGAL_Nef_polyhedron empty;
  CGAL::OGL::Polyhedron polyhedron;
  convertNefToGlPolyhedron(empty, polyhedron);
  EXPECT_TRUE(polyhedron.vertices.empty());
  EXPECT_TRUE(polyhedron.facets.empty());
  EXPECT_EQ(polyhedron.boundingBox(), (std::array<double, 6>{-1, -1, -1, 1, 1, 1}));
}

} // namespace
