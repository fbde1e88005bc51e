// The matrices of the transform keywords, checked by where they take points.
#include "TransformModule.h"

#include "MeshChecks.h"
#include "PolySet.h"
#include "Polygon2d.h"
#include "PrimitiveNode.h"
#include "ScriptValue.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {
using L = ScriptValue::List;

::testing::AssertionResult maps(const Transform3 &m, const Vec3 &from, const Vec3 &to)
{
  const Vec3 image = m * from;
  if ((image - to).norm() < 1e-12) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << from.transpose() << ") goes to (" << image.transpose() << "), not ("
                                       << to.transpose() << ")";
}

bool isIdentity(const Transform3 &m) { return m.matrix() == Eigen::Matrix4d::Identity(); }

TEST(TransformMatrix, ScaleFactors)
{
  EXPECT_TRUE(maps(scaleMatrix(2.0), Vec3(1, 1, 1), Vec3(2, 2, 2)));
  EXPECT_TRUE(maps(scaleMatrix(L{2.0, 3.0}), Vec3(1, 1, 1), Vec3(2, 3, 1)));
  EXPECT_TRUE(maps(scaleMatrix(L{2.0, "a", 3.0}), Vec3(1, 1, 1), Vec3(2, 1, 1)));
  EXPECT_TRUE(maps(scaleMatrix(L{2.0, 3.0, 4.0}), Vec3(1, 1, 1), Vec3(2, 3, 4)));
  EXPECT_TRUE(isIdentity(scaleMatrix(ScriptValue())));
  EXPECT_TRUE(isIdentity(scaleMatrix(L{2.0, 3.0, 4.0, 5.0})));
}

TEST(TransformMatrix, RotateByAnglesTurnsAboutXThenYThenZ)
{
  const Transform3 m = rotateMatrix(L{90.0, 0.0, 90.0}, ScriptValue());
  EXPECT_TRUE(maps(m, Vec3(0, 1, 0), Vec3(0, 0, 1)));
  EXPECT_TRUE(maps(m, Vec3(1, 0, 0), Vec3(0, 1, 0)));
  EXPECT_TRUE(maps(m, Vec3(0, 0, 1), Vec3(1, 0, 0)));
  // x first, then y: (0, 1, 0) goes to (0, 0, 1) and on to (1, 0, 0).
  EXPECT_TRUE(maps(rotateMatrix(L{90.0, 90.0}, ScriptValue()), Vec3(0, 1, 0), Vec3(1, 0, 0)));
  EXPECT_TRUE(maps(rotateMatrix(L{45.0}, ScriptValue()), Vec3(0, 1, 0), Vec3(0, std::sqrt(0.5), std::sqrt(0.5))));
  // An element that is no number repeats the angle before it: 30 about x and about y.
  const Transform3 repeated = rotateMatrix(L{30.0, "a", 0.0}, ScriptValue());
  const Transform3 both = rotateMatrix(L{30.0, 30.0, 0.0}, ScriptValue());
  EXPECT_TRUE(repeated.matrix().isApprox(both.matrix()));
  EXPECT_TRUE(isIdentity(rotateMatrix(L{}, ScriptValue())));
  // The vector form ignores v.
  EXPECT_TRUE(maps(rotateMatrix(L{0.0, 0.0, 90.0}, L{1.0, 0.0, 0.0}), Vec3(1, 0, 0), Vec3(0, 1, 0)));
}

TEST(TransformMatrix, RotateAboutAnAxis)
{
  EXPECT_TRUE(maps(rotateMatrix(90.0, ScriptValue()), Vec3(1, 0, 0), Vec3(0, 1, 0)));
  EXPECT_TRUE(maps(rotateMatrix(90.0, L{1.0, 0.0, 0.0}), Vec3(0, 1, 0), Vec3(0, 0, 1)));
  // The axis is normalized: a half turn about (1, 1, 0) swaps x and y.
  EXPECT_TRUE(maps(rotateMatrix(180.0, L{1.0, 1.0}), Vec3(1, 0, 0), Vec3(0, 1, 0)));
  EXPECT_TRUE(maps(rotateMatrix(180.0, L{3.0, 3.0, 0.0}), Vec3(1, 0, 0), Vec3(0, 1, 0)));
  EXPECT_TRUE(isIdentity(rotateMatrix(90.0, L{0.0, 0.0, 0.0})));
  EXPECT_TRUE(isIdentity(rotateMatrix("x", ScriptValue())));
  // A two-element axis counts as read even with a non-number in it.
  EXPECT_TRUE(maps(rotateMatrix(90.0, L{2.0, "a"}), Vec3(0, 1, 0), Vec3(0, 0, 1)));
}

TEST(TransformMatrix, MirrorReflectsInThePlaneThroughTheOrigin)
{
  EXPECT_TRUE(maps(mirrorMatrix(ScriptValue()), Vec3(1, 2, 3), Vec3(-1, 2, 3)));
  EXPECT_TRUE(maps(mirrorMatrix(5.0), Vec3(1, 2, 3), Vec3(-1, 2, 3)));
  EXPECT_TRUE(maps(mirrorMatrix(L{0.0, 2.0, 0.0}), Vec3(1, 2, 3), Vec3(1, -2, 3)));
  EXPECT_TRUE(maps(mirrorMatrix(L{1.0, 1.0}), Vec3(1, 0, 0), Vec3(0, -1, 0)));
  EXPECT_TRUE(isIdentity(mirrorMatrix(L{0.0, 0.0, 0.0})));
  EXPECT_DOUBLE_EQ(mirrorMatrix(L{0.0, 0.0, 1.0}).matrix().determinant(), -1);
}

TEST(TransformMatrix, TranslateAndMultmatrix)
{
  EXPECT_TRUE(maps(translateMatrix(L{1.0, 2.0}), Vec3(0, 0, 0), Vec3(1, 2, 0)));
  EXPECT_TRUE(isIdentity(translateMatrix(5.0)));
  EXPECT_TRUE(isIdentity(multmatrixMatrix(7.0)));
  const Transform3 firstRow = multmatrixMatrix(L{L{1.0, 0.0, 0.0, 5.0}});
  EXPECT_TRUE(maps(firstRow, Vec3(0, 0, 0), Vec3(5, 0, 0)));
  // The fourth row is kept as given.
  const Transform3 projective = multmatrixMatrix(L{L{}, L{}, L{}, L{0.0, 0.0, 2.0, 3.0}});
  Eigen::Matrix4d expected = Eigen::Matrix4d::Identity();
  expected.row(3) << 0, 0, 2, 3;
  EXPECT_EQ(projective.matrix(), expected);
  // Entries that are not numbers, and rows that are not lists, keep the identity's.
  const Transform3 partial = multmatrixMatrix(L{ScriptValue(4.0), L{"a", 2.0}});
  expected = Eigen::Matrix4d::Identity();
  expected(1, 1) = 2;
  EXPECT_EQ(partial.matrix(), expected);
}

// Mirroring matrices, applied as the evaluator applies a node's matrix, leave faces
// and outlines facing the way they did.
TEST(TransformMatrix, MirroredPrimitivesKeepTheirOrientation)
{
  const Transform3 mirrors[] = {mirrorMatrix(ScriptValue()), mirrorMatrix(L{1.0, 1.0}), scaleMatrix(L{-1.0, 2.0, 3.0}),
                                scaleMatrix(-1.0)};
  for (const Transform3 &m : mirrors) {
    ASSERT_LT(m.matrix().determinant(), 0);
    PrimitiveNode cube(nullptr, PrimitiveType::Cube);
    std::unique_ptr<PolySet> mesh(dynamic_cast<PolySet *>(cube.createGeometry()));
    ASSERT_TRUE(mesh);
    mesh->transform(m);
    EXPECT_GT(meshcheck::volume(*mesh), 0) << m.matrix();
    EXPECT_EQ(meshcheck::closednessProblems(*mesh), "");

    PrimitiveNode circle(nullptr, PrimitiveType::Circle);
    circle.fn = 6;
    std::unique_ptr<Polygon2d> outline(dynamic_cast<Polygon2d *>(circle.createGeometry()));
    ASSERT_TRUE(outline);
    Transform2 flat = Transform2::Identity();
    flat.matrix() << m(0, 0), m(0, 1), m(0, 3), m(1, 0), m(1, 1), m(1, 3), 0, 0, 1;
    if (flat.matrix().determinant() >= 0) continue;
    outline->transform(flat);
    ASSERT_EQ(outline->outlines().size(), 1u);
    EXPECT_GT(meshchecks::signedArea(outline->outlines()[0]), 0) << m.matrix();
  }
}
} // namespace
