// The evaluator's visit of text nodes, on glyph outlines given by the test: the glyphs
// are united by the non-zero rule, no glyph is no geometry, and a cached text is not
// rendered again.
#include "GeometryEvaluator.h"

#include "EvaluatorTestNodes.h"
#include "GeometryCache.h"
#include "NodeTree.h"
#include "TextNode.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace evaltest;

namespace {

// A text node whose glyphs are fixed outline sets, counting its renders.
class PresetText : public TextNode
{
public:
  PresetText(const ModuleInstantiation *mi, const std::string &text, std::vector<std::vector<PolygonOutline>> glyphs)
      : TextNode(mi), glyphs(std::move(glyphs))
  {
    params.text = text;
  }
  std::vector<const Geometry *> glyphOutlines() const override
  {
    ++renders;
    std::vector<const Geometry *> made;
    for (const auto &outlines : glyphs) {
      auto *p = new Polygon2d();
      for (const auto &o : outlines) p->addOutline(o);
      p->setSanitized(true);
      made.push_back(p);
    }
    return made;
  }
  mutable int renders = 0;

private:
  std::vector<std::vector<PolygonOutline>> glyphs;
};

PolygonOutline reversed(PolygonOutline o)
{
  std::reverse(o.vertices.begin(), o.vertices.end());
  return o;
}

class TextVisit : public ::testing::Test
{
protected:
  std::shared_ptr<const Geometry> evaluate(AbstractNode &top)
  {
    NodeTree tree;
    tree.setRoot(&top);
    GeometryEvaluator evaluator(tree);
    return evaluator.evaluate(top, true);
  }
  std::string unique(const std::string &what)
  {
    return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + what;
  }
  Calls calls;
};

TEST_F(TextVisit, GlyphsAreUnitedByTheNonZeroRule)
{
  AbstractNode top(calls.make("group"));
  // Two overlapping glyphs; the second has a contour turning the other way: a hole,
  // whatever the positive flag says.
  auto *text = add<PresetText>(&top, calls.make("text"), unique("x"),
                               std::vector<std::vector<PolygonOutline>>{
                                   {rectangle(0, 0, 4, 4)}, {reversed(rectangle(3, 0, 9, 4)), rectangle(5, 1, 7, 3)}});
  const auto geom = evaluate(top);
  const auto *polygon = dynamic_cast<const Polygon2d *>(geom.get());
  ASSERT_NE(polygon, nullptr);
  EXPECT_EQ(polygon->outlines().size(), 2u);
  EXPECT_NEAR(filledArea(*polygon), 9 * 4 - 2 * 2, 1e-6);
  EXPECT_EQ(text->renders, 1);
}

TEST_F(TextVisit, NoGlyphIsNoGeometry)
{
  AbstractNode top(calls.make("group"));
  add<PresetText>(&top, calls.make("text"), unique("empty"), std::vector<std::vector<PolygonOutline>>{});
  EXPECT_EQ(evaluate(top), nullptr);
}

TEST_F(TextVisit, ACachedTextIsNotRenderedAgain)
{
  const std::vector<std::vector<PolygonOutline>> glyphs = {{rectangle(0, 0, 1, 1)}};
  AbstractNode first(calls.make("group"));
  auto *a = add<PresetText>(&first, calls.make("text"), unique("t"), glyphs);
  ASSERT_NE(evaluate(first), nullptr);
  // Another tree around an equal text: its id is cached, so the visit takes that.
  AbstractNode second(calls.make("group"));
  auto *b = add<PresetText>(&second, calls.make("text"), unique("t"), glyphs);
  add<GeometryLeaf>(&second, calls.make("leaf"), unique("leaf"), rect(5, 5, 6, 6));
  const auto geom = evaluate(second);
  ASSERT_NE(geom, nullptr);
  EXPECT_NEAR(filledArea(*dynamic_cast<const Polygon2d *>(geom.get())), 2, 1e-6);
  EXPECT_EQ(a->renders, 1);
  EXPECT_EQ(b->renders, 0);
}
} // namespace
