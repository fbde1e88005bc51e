// The evaluator's visits of the advanced operations where coordinates leave the double
// range: the hull of points that are not finite, Minkowski sums and resizes whose
// results would not be, and the resizes that stay in range although a plain
// computation would not.
#include "GeometryEvaluator.h"

#include "CgaladvNode.h"
#include "CsgNode.h"
#include "EvaluatorTestNodes.h"
#include "GeometryChecks.h"
#include "NodeTree.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace evaltest;

namespace {

const double inf = std::numeric_limits<double>::infinity();

class AdvancedOperationsTest : public ::testing::Test
{
protected:
  CgaladvNode *top(CgaladvType type)
  {
    topNode = std::make_unique<CgaladvNode>(calls.make("op"), type);
    return topNode.get();
  }
  std::shared_ptr<const Geometry> evaluate()
  {
    tree.setRoot(topNode.get());
    GeometryEvaluator evaluator(tree);
    return evaluator.evaluate(*topNode, true);
  }
  // A parameter text no other test uses, so that ids do not meet across tests.
  std::string unique(const std::string &what)
  {
    return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + what;
  }

  Calls calls;
  NodeTree tree;
  std::unique_ptr<CgaladvNode> topNode;
};

std::function<Geometry *()> boxWithCorner(const Vec3 &corner)
{
  return [=] {
    Geometry *g = box(0, 0, 0, 1, 1, 1)();
    static_cast<PolySet *>(g)->polygons[1][2] = corner;
    return g;
  };
}

std::function<Geometry *()> outlineWithCorner(const Vec2 &corner)
{
  return [=] {
    auto *p = static_cast<Polygon2d *>(rect(0, 0, 1, 1)());
    PolygonOutline o = p->outlines()[0];
    o.vertices[2] = corner;
    auto *q = new Polygon2d();
    q->addOutline(o);
    q->setSanitized(true);
    delete p;
    return q;
  };
}

const Lines warning(const char *module, const char *subject)
{
  return {std::string("WARNING: ") + module + "() " + subject +
          " contain Not-a-Number and/or Infinity - removing object."};
}

// The hull takes its operands' points as they are, and none that is not finite can go
// in; a background operand is not an operand.
TEST_F(AdvancedOperationsTest, HullOfPointsThatAreNotFiniteIsRemoved)
{
  struct Case
  {
    const char *name;
    std::function<Geometry *()> make;
  };
  const Case cases[] = {
      {"infinite mesh corner", boxWithCorner({1, 1, inf})},
      {"NaN mesh corner", boxWithCorner({std::nan(""), 1, 1})},
      {"infinite outline corner", outlineWithCorner({-inf, 1})},
  };
  for (const Case &c : cases) {
    CgaladvNode *hull = top(CgaladvType::Hull);
    add<GeometryLeaf>(hull, calls.make("leaf"), unique(c.name), c.make);
    CollectedMessages messages;
    EXPECT_EQ(evaluate(), nullptr) << c.name;
    EXPECT_EQ(messages.lines, warning("hull", "coordinates")) << c.name;
  }
  CgaladvNode *hull = top(CgaladvType::Hull);
  add<GeometryLeaf>(hull, calls.make("leaf"), unique("finite"), box(0, 0, 0, 1, 1, 1));
  add<GeometryLeaf>(hull, calls.make("leaf", true), unique("background"), boxWithCorner({1, 1, inf}));
  add<GeometryLeaf>(hull, calls.make("leaf"), unique("far"), box(1e308, 0, 0, 1.7e308, 1, 1));
  CollectedMessages messages;
  const auto result = evaluate();
  ASSERT_TRUE(result);
  EXPECT_TRUE(messages.lines.empty());
  EXPECT_EQ(result->getBoundingBox().max().x(), 1.7e308);
}

// The box of a 3D sum is the sum of the operands' boxes.
TEST_F(AdvancedOperationsTest, MinkowskiSumBeyondTheDoubleRangeIsRemoved)
{
  struct Case
  {
    const char *name;
    double low, high;
    bool removed;
  };
  const Case cases[] = {
      {"maxima add up past it", 0, 1e308, true},
      {"minima add up past it", -1e308, 0, true},
      {"in range", -1, 1, false},
  };
  for (const Case &c : cases) {
    CgaladvNode *sum = top(CgaladvType::Minkowski);
    add<GeometryLeaf>(sum, calls.make("leaf"), unique(c.name) + "-a", box(c.low, 0, 0, c.high, 1, 1));
    add<GeometryLeaf>(sum, calls.make("leaf"), unique(c.name) + "-b", box(c.low, 0, 0, c.high, 1, 1));
    CollectedMessages messages;
    const auto result = evaluate();
    if (c.removed) {
      EXPECT_EQ(result, nullptr) << c.name;
      EXPECT_EQ(messages.lines, warning("minkowski", "coordinates")) << c.name;
    }
    else {
      ASSERT_TRUE(result) << c.name;
      EXPECT_TRUE(GeometryChecks::hasOnlyFiniteCoordinates(*result)) << c.name;
      EXPECT_EQ(result->getBoundingBox().max().x(), 2 * c.high) << c.name;
    }
  }
}

// Resizes whose factor is infinite (a tiny extent asked to grow past the range) or
// whose corners go past it are removed; a mesh wider than the range still resizes.
// Meshes, outlines and (through a union) Nef polyhedra alike.
TEST_F(AdvancedOperationsTest, ResizeBeyondTheDoubleRange)
{
  struct Case
  {
    const char *name;
    std::function<Geometry *()> make;
    bool nef;
    Vec3 newsize;
    bool autoX;
    bool removed;
    double maxX;
  };
  const Case cases[] = {
      {"corners past the range", box(1, 0, 0, 2, 1, 1), false, {1.7e308, 0, 0}, false, true, 0},
      {"infinite factor", box(0, 0, 0, 1e-300, 1, 1), false, {1e308, 0, 0}, false, true, 0},
      {"corners past the range by auto size", box(0, 0, 0, 1e300, 1, 1), false, {0, 0, 1e10}, true, true, 0},
      {"infinite factor of an outline", rect(0, 0, 1e-300, 1), false, {1e308, 0, 0}, false, true, 0},
      {"Nef corners past the range", box(1, 0, 0, 2, 1, 1), true, {1.7e308, 0, 0}, false, true, 0},
      // Nef polyhedra are snapped to a grid of 2^-20, so their extents are not tiny.
      {"Nef infinite factor", box(0, 0, 0, 1e-5, 1, 1), true, {1e308, 0, 0}, false, true, 0},
      {"wider than the range", box(-1.5e308, 0, 0, 1.5e308, 1, 1), false, {10, 0, 0}, false, false, 5},
      {"flat axis keeps its size", box(0, 0, 0, 2, 1, 0), false, {4, 0, 3}, false, false, 4},
  };
  for (const Case &c : cases) {
    CgaladvNode *resize = top(CgaladvType::Resize);
    resize->newsize = c.newsize;
    resize->autosize = Eigen::Matrix<bool, 3, 1>(c.autoX, false, false);
    AbstractNode *parent = resize;
    if (c.nef) parent = add<CsgNode>(resize, calls.make("union"), CsgOperation::Union);
    add<GeometryLeaf>(parent, calls.make("leaf"), unique(c.name), c.make);
    if (c.nef) add<GeometryLeaf>(parent, calls.make("leaf"), unique(c.name) + "-again", c.make);
    CollectedMessages messages;
    const auto result = evaluate();
    if (c.removed) {
      EXPECT_EQ(result, nullptr) << c.name;
      EXPECT_EQ(messages.lines, warning("resize", "parameters")) << c.name;
    }
    else {
      ASSERT_TRUE(result) << c.name;
      EXPECT_TRUE(messages.lines.empty()) << c.name;
      EXPECT_NEAR(result->getBoundingBox().max().x(), c.maxX, 1e-12) << c.name;
    }
  }
}

} // namespace
