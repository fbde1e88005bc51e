// The renderer of evaluated geometry: what it keeps of each kind of geometry, its box,
// and faces against the skeleton of an exact polyhedron.
#include "CGALRenderer.h"

#include "../export/TestShapes.h"
#include "CGALUtils.h"
#include "CGAL_Nef_polyhedron.h"
#include "GLView.h"
#include "OffscreenView.h"
#include "Polygon2d.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

namespace {
std::shared_ptr<const Geometry> nefCube()
{
  return std::shared_ptr<const Geometry>(CGALUtils::nefFromPolySet(*shapes::cube(10)));
}

std::array<int, 3> centrePixel(int size)
{
  unsigned char rgba[4] = {0, 0, 0, 0};
  glReadPixels(size / 2, size / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return {rgba[0], rgba[1], rgba[2]};
}

class CGALRendererTest : public ::testing::Test
{
protected:
  // The display lists need a current context.
  OffscreenView view{64, 64};
};

TEST_F(CGALRendererTest, WhatEachGeometryBecomes)
{
  const CGALRenderer fromNef(nefCube());
  ASSERT_TRUE(fromNef.glPolyhedron());
  EXPECT_FALSE(fromNef.polySet());
  EXPECT_TRUE(fromNef.glPolyhedron()->initialized());
  EXPECT_NE(fromNef.glPolyhedron()->displayListBase(), 0u);
  EXPECT_EQ(fromNef.getBoundingBox().min(), Vec3(0, 0, 0));
  EXPECT_EQ(fromNef.getBoundingBox().max(), Vec3(10, 10, 10));

  const CGALRenderer fromMesh(shapes::cube(2, 1, 1, 1));
  EXPECT_FALSE(fromMesh.glPolyhedron());
  ASSERT_TRUE(fromMesh.polySet());
  EXPECT_EQ(fromMesh.getBoundingBox().max(), Vec3(3, 3, 3));

  Polygon2d square;
  square.addOutline(PolygonOutline{{Vec2(0, 0), Vec2(4, 0), Vec2(4, 3), Vec2(0, 3)}, true});
  const CGALRenderer from2d(std::make_shared<Polygon2d>(square));
  ASSERT_TRUE(from2d.polySet());
  EXPECT_EQ(from2d.polySet()->getDimension(), 2u);
  EXPECT_EQ(from2d.getBoundingBox().max().head<2>(), Vec2(4, 3));

  // An empty exact polyhedron, or no geometry: nothing to draw and an empty box.
  for (const std::shared_ptr<const Geometry> &nothing :
       {std::shared_ptr<const Geometry>(std::make_shared<CGAL_Nef_polyhedron>()), std::shared_ptr<const Geometry>()}) {
    const CGALRenderer renderer(nothing);
    EXPECT_FALSE(renderer.glPolyhedron());
    EXPECT_FALSE(renderer.polySet());
    EXPECT_TRUE(renderer.getBoundingBox().isEmpty());
  }
}

TEST_F(CGALRendererTest, FacesOrSkeleton)
{
  const CGALRenderer renderer(nefCube());
  Camera camera(Camera::CameraType::VECTOR);
  camera.eye = Eigen::Vector3d(5, -20, 5);
  camera.center = Eigen::Vector3d(5, 5, 5);
  view.useCamera(camera);
  view.drawScene();
  renderer.draw(true, false);
  const std::array<int, 3> face = centrePixel(64);
  EXPECT_EQ(renderer.glPolyhedron()->getStyle(), CGAL::OGL::Polyhedron::BOUNDARY);

  // The skeleton leaves the middle of the front face empty.
  view.drawScene();
  renderer.draw(false, false);
  EXPECT_EQ(renderer.glPolyhedron()->getStyle(), CGAL::OGL::Polyhedron::SKELETON);
  EXPECT_EQ(centrePixel(64), (std::array<int, 3>{255, 255, 229}));
  EXPECT_NE(face, (std::array<int, 3>{255, 255, 229}));
}
} // namespace
