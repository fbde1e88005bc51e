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
  add<GeometryLeaf>(hull, calls.make("leaf", "%"), unique("background"), boxWithCorner({1, 1, inf}));
  add<GeometryLeaf>(hull, calls.make("leaf"), unique("far"), box(1e308, 0, 0, 1.7e308, 1, 1));
  CollectedMessages messages;
  const auto result = evaluate();
  ASSERT_TRUE(result);
  EXPECT_TRUE(messages.lines.empty());
  EXPECT_EQ(result->getBoundingBox().max().x(), 1.7e308);
}

// Minkowski sums and resizes whose results would leave the double range are removed
// with their warning; the others print nothing and keep finite coordinates up to maxX.
// The box of a 3D sum is the sum of the operands' boxes. Resizes are removed whose
// factor is infinite (a tiny extent asked to grow past the range) or whose corners go
// past it; a mesh wider than the range still resizes. Meshes, outlines and (through a
// union) Nef polyhedra alike.
TEST_F(AdvancedOperationsTest, ResultsBeyondTheDoubleRangeAreRemoved)
{
  struct Case
  {
    const char *name;
    CgaladvType type;
    std::function<Geometry *()> make; // a sum takes it twice
    bool nef;                         // a resize of the union of it twice
    Vec3 newsize;
    bool autoX;
    bool removed;
    double maxX;
    double tolerance;
  };
  const auto sum = CgaladvType::Minkowski;
  const auto resize = CgaladvType::Resize;
  const Vec3 none(0, 0, 0);
  const Case cases[] = {
      {"maxima add up past it", sum, box(0, 0, 0, 1e308, 1, 1), false, none, false, true, 0, 0},
      {"minima add up past it", sum, box(-1e308, 0, 0, 0, 1, 1), false, none, false, true, 0, 0},
      {"in range", sum, box(-1, 0, 0, 1, 1, 1), false, none, false, false, 2, 0},
      {"corners past the range", resize, box(1, 0, 0, 2, 1, 1), false, {1.7e308, 0, 0}, false, true, 0, 0},
      {"infinite factor", resize, box(0, 0, 0, 1e-300, 1, 1), false, {1e308, 0, 0}, false, true, 0, 0},
      {"corners past the range by auto size", resize, box(0, 0, 0, 1e300, 1, 1), false, {0, 0, 1e10}, true, true, 0, 0},
      {"infinite factor of an outline", resize, rect(0, 0, 1e-300, 1), false, {1e308, 0, 0}, false, true, 0, 0},
      {"Nef corners past the range", resize, box(1, 0, 0, 2, 1, 1), true, {1.7e308, 0, 0}, false, true, 0, 0},
      // Nef polyhedra are snapped to a grid of 2^-20, so their extents are not tiny.
      {"Nef infinite factor", resize, box(0, 0, 0, 1e-5, 1, 1), true, {1e308, 0, 0}, false, true, 0, 0},
      {"wider than the range", resize, box(-1.5e308, 0, 0, 1.5e308, 1, 1), false, {10, 0, 0}, false, false, 5, 1e-12},
      {"flat axis keeps its size", resize, box(0, 0, 0, 2, 1, 0), false, {4, 0, 3}, false, false, 4, 1e-12},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    CgaladvNode *op = top(c.type);
    op->newsize = c.newsize;
    op->autosize = Eigen::Matrix<bool, 3, 1>(c.autoX, false, false);
    AbstractNode *parent = op;
    if (c.nef) parent = add<CsgNode>(op, calls.make("union"), CsgOperation::Union);
    add<GeometryLeaf>(parent, calls.make("leaf"), unique(c.name), c.make);
    if (c.nef || c.type == sum) add<GeometryLeaf>(parent, calls.make("leaf"), unique(c.name) + "-again", c.make);
    CollectedMessages messages;
    const auto result = evaluate();
    if (c.removed) {
      EXPECT_EQ(result, nullptr);
      EXPECT_EQ(messages.lines, c.type == sum ? warning("minkowski", "coordinates") : warning("resize", "parameters"));
    }
    else {
      ASSERT_TRUE(result);
      EXPECT_TRUE(messages.lines.empty());
      EXPECT_TRUE(GeometryChecks::hasOnlyFiniteCoordinates(*result));
      EXPECT_NEAR(result->getBoundingBox().max().x(), c.maxX, c.tolerance);
    }
  }
}

} // namespace
