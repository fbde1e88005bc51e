// The glyph renderer on one known font, through relations that hold whatever the
// glyph shapes of the font's version: alignment shifts, advances, sizes, curve pieces,
// and the words and sizes that must not reach HarfBuzz or FreeType.
#include "FreetypeRenderer.h"

#include "FontTestSupport.h"
#include "MeshChecks.h"
#include "Polygon2d.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {
using Glyphs = std::vector<std::unique_ptr<const Polygon2d>>;

// Gives the starting point that tests change one member at a time. The leading 10 is the size,
// which is why SizeScalesTheOutlines expects a factor of 4 after setting 40.
FreetypeRenderer::Params paramsFor(const std::string &text)
{
  // Called for its effect: the first call builds the font folder and registers the one font. It
  // has to come before any render, and later calls only return the same object.
  fonttest::HermeticFonts::instance();
  return {10, 1, 7, text, "", "ltr", "en", "latin", "left", "baseline"};
}

// Takes ownership of the raw geometries the renderer returns. A glyph without an outline, such as
// a space, adds no entry, so the size of the result counts the drawn glyphs and not the
// characters.
Glyphs render(const FreetypeRenderer::Params &params)
{
  Glyphs glyphs;
  for (const Geometry *g : FreetypeRenderer().render(params)) glyphs.emplace_back(dynamic_cast<const Polygon2d *>(g));
  return glyphs;
}

// The union of the glyph boxes. With no glyphs it stays empty and its corners mean nothing, so
// tests assert that a box is not empty before they compare corners.
BoundingBox box(const Glyphs &glyphs)
{
  BoundingBox all;
  for (const auto &g : glyphs) all.extend(g->getBoundingBox());
  return all;
}

// Counts over all outlines of all glyphs, so the inner contour of a letter like "O" is included.
size_t vertexCount(const Glyphs &glyphs)
{
  size_t n = 0;
  for (const auto &g : glyphs) {
    for (const auto &o : g->outlines()) n += o.vertices.size();
  }
  return n;
}

TEST(FreetypeRenderer, HorizontalAlignmentShiftsByHalfAndWholeWidth)
{
  auto params = paramsFor("AB");
  const BoundingBox left = box(render(params));
  params.halign = "center";
  const BoundingBox centre = box(render(params));
  params.halign = "right";
  const BoundingBox right = box(render(params));
  ASSERT_FALSE(left.isEmpty());
  // The move from left to centre, half the run's width. Moving on from centre to right must add
  // the same amount again, so left and right lie 2 * d apart.
  const double d = left.min().x() - centre.min().x();
  EXPECT_GT(d, 1);
  EXPECT_NEAR(centre.min().x() - right.min().x(), d, 1e-9);
  EXPECT_NEAR(left.max().x() - right.max().x(), 2 * d, 1e-9);
  // Horizontal alignment must leave the height of the run alone.
  EXPECT_NEAR(right.min().y(), left.min().y(), 1e-12);
  // "right" ends the run near x = 0: the width is the advances' sum.
  EXPECT_LT(std::fabs(right.max().x()), 0.1 * d);
}

TEST(FreetypeRenderer, VerticalAlignmentMovesByAscentAndDescent)
{
  auto params = paramsFor("Ag");
  const BoundingBox baseline = box(render(params));
  params.valign = "top";
  const BoundingBox top = box(render(params));
  params.valign = "bottom";
  const BoundingBox bottom = box(render(params));
  params.valign = "center";
  const BoundingBox centre = box(render(params));
  ASSERT_FALSE(baseline.isEmpty());
  // The baseline run reaches below 0 with its descender and above it with its capital.
  EXPECT_LT(baseline.min().y(), 0);
  EXPECT_GT(baseline.max().y(), 0);
  // "top" lowers the run so that its top comes to the line, and "bottom" raises it. Only the
  // direction is checked, since the amounts depend on the font.
  EXPECT_LT(top.max().y(), baseline.max().y());
  EXPECT_GT(bottom.min().y(), baseline.min().y());
  // "center" has to land halfway between the other two placements, whatever the ascent and descent
  // of the font are.
  EXPECT_NEAR(centre.min().y(), (top.min().y() + bottom.min().y()) / 2, 1e-9);
  EXPECT_NEAR(centre.min().x(), baseline.min().x(), 1e-12);
}

TEST(FreetypeRenderer, UnknownAlignmentWordsAreReportedAndPlaceLikeTheDefault)
{
  const auto params = paramsFor("AB");
  const BoundingBox plain = box(render(params));
  struct Case
  {
    std::string halign, valign, message;
  };
  const Case cases[] = {
      {"Center", "baseline",
       "Unknown value for the halign parameter (use \"left\", \"right\" or \"center\"): 'Center'"},
      {"left", "middle",
       "Unknown value for the valign parameter (use \"baseline\", \"bottom\", \"top\" or \"center\"): 'middle'"},
  };
  for (const Case &c : cases) {
    auto changed = params;
    changed.halign = c.halign;
    changed.valign = c.valign;
    meshchecks::Messages messages;
    const BoundingBox placed = box(render(changed));
    EXPECT_EQ(messages.lines, std::vector<std::string>{c.message});
    EXPECT_EQ(placed.min(), plain.min()) << c.message;
    EXPECT_EQ(placed.max(), plain.max()) << c.message;
  }
}

TEST(FreetypeRenderer, SpacesAdvanceButMakeNoGeometry)
{
  meshchecks::Messages messages;
  EXPECT_TRUE(render(paramsFor("")).empty());
  EXPECT_TRUE(render(paramsFor("   ")).empty());
  const Glyphs plain = render(paramsFor("A"));
  const Glyphs spaced = render(paramsFor(" A"));
  EXPECT_TRUE(messages.lines.empty());
  ASSERT_EQ(plain.size(), 1u);
  ASSERT_EQ(spaced.size(), 1u);
  const BoundingBox a = box(plain);
  const BoundingBox b = box(spaced);
  // The space draws nothing but still moves the pen, so the "A" behind it starts further right
  // while its width stays the same.
  EXPECT_GT(b.min().x(), a.min().x() + 1);
  EXPECT_NEAR(b.max().x() - b.min().x(), a.max().x() - a.min().x(), 1e-9);
}

TEST(FreetypeRenderer, SpacingScalesTheAdvancesOnly)
{
  auto params = paramsFor("AB");
  double second[3];
  for (int spacing = 0; spacing < 3; ++spacing) {
    params.spacing = spacing;
    const Glyphs glyphs = render(params);
    ASSERT_EQ(glyphs.size(), 2u);
    second[spacing] = glyphs[1]->getBoundingBox().min().x();
    EXPECT_NEAR(glyphs[1]->getBoundingBox().max().x() - second[spacing],
                render(paramsFor("B"))[0]->getBoundingBox().max().x() -
                    render(paramsFor("B"))[0]->getBoundingBox().min().x(),
                1e-9);
  }
  EXPECT_GT(second[1] - second[0], 1);
  EXPECT_NEAR(second[2] - second[1], second[1] - second[0], 1e-9);
}

TEST(FreetypeRenderer, SizeScalesTheOutlines)
{
  auto params = paramsFor("H");
  const BoundingBox small = box(render(params));
  params.size = 40;
  const BoundingBox large = box(render(params));
  const double ratio = (large.max().y() - large.min().y()) / (small.max().y() - small.min().y());
  EXPECT_NEAR(ratio, 4, 0.05);
  // One em is size * 100 / 72 units; a capital is well over half of it and less than one.
  const double capital = large.max().y() - large.min().y();
  // For size 40 the em is 40 * 100 / 72 = 55.6 units, so the capital has to be between 27.8 and
  // 55.6 high. The 72.0 in the next check keeps the division from being done in integers, which
  // would cut the bound to 55.
  EXPECT_GT(capital, 0.5 * 40 * 100 / 72);
  EXPECT_LT(capital, 40 * 100 / 72.0);
}

TEST(FreetypeRenderer, EveryCurveGetsTheSegmentCount)
{
  // Vertices are the straight pieces plus segments per curve, so they grow linearly.
  auto params = paramsFor("O");
  size_t counts[3];
  for (int i = 0; i < 3; ++i) {
    params.segments = 2 + i;
    counts[i] = vertexCount(render(params));
  }
  // Strict growth is needed beside the equal steps: a glyph without curves would give three equal
  // counts and pass the next check with both differences 0.
  EXPECT_GT(counts[1], counts[0]);
  EXPECT_EQ(counts[2] - counts[1], counts[1] - counts[0]);
}

TEST(FreetypeRenderer, DirectionWordsHarfBuzzDoesNotKnowAreGuessed)
{
  // HarfBuzz cannot shape without a direction; these must not reach it as such.
  auto params = paramsFor("AB");
  const BoundingBox ltr = box(render(params));
  // An empty word, a nonsense word, a known one spoiled by a trailing space and an English one.
  // Unlike unknown alignment words, these are replaced without a message.
  for (const char *word : {"", "xyz", "LTR ", "sideways"}) {
    params.direction = word;
    meshchecks::Messages messages;
    const Glyphs glyphs = render(params);
    EXPECT_TRUE(messages.lines.empty()) << word;
    ASSERT_EQ(glyphs.size(), 2u) << word;
    // Latin text is guessed left to right.
    EXPECT_EQ(box(glyphs).min(), ltr.min()) << word;
    EXPECT_EQ(box(glyphs).max(), ltr.max()) << word;
  }
  params.direction = "ttb";
  const Glyphs vertical = render(params);
  ASSERT_EQ(vertical.size(), 2u);
  // A direction HarfBuzz knows is obeyed and not guessed: the second glyph lies wholly below the
  // first.
  EXPECT_LT(vertical[1]->getBoundingBox().max().y(), vertical[0]->getBoundingBox().min().y());
}

TEST(FreetypeRenderer, SizesFreeTypeCannotHoldGiveNothingWithAWarning)
{
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<double, const char *> cases[] = {{std::nan(""), "nan"}, {inf, "inf"},   {-inf, "-inf"},
                                                   {1e300, "1e+300"},     {5000, "5000"}, {-1e20, "-1e+020"}};
  for (const auto &c : cases) {
    auto params = paramsFor("A");
    params.size = c.first;
    meshchecks::Messages messages;
    EXPECT_TRUE(render(params).empty()) << c.second;
    EXPECT_EQ(messages.lines, std::vector<std::string>{std::string("WARNING: text() cannot render the size ") +
                                                       c.second + ", no geometry made."});
  }
  auto params = paramsFor("A");
  params.size = 1000;
  EXPECT_EQ(render(params).size(), 1u);
}

// A spacing that is not a number, or one so large that the advances (or the width the
// run is centred on) leave the double range, would place glyphs nowhere: the text is
// removed with the warning, not left with its first glyph alone.
TEST(FreetypeRenderer, GlyphsThatCannotBePlacedRemoveTheTextWithAWarning)
{
  const double inf = std::numeric_limits<double>::infinity();
  struct Case
  {
    const char *text;
    double spacing;
    const char *halign;
  };
  const Case cases[] = {{"ab", std::nan(""), "left"}, {"ab", inf, "left"},    {"ab", -inf, "right"},
                        {"a", std::nan(""), "left"},  {"ab", 1e308, "left"},  {"abcd", 1e305, "left"},
                        {"ab", -1e307, "center"},     {"ab", 1e306, "center"}};
  for (const Case &c : cases) {
    auto params = paramsFor(c.text);
    params.spacing = c.spacing;
    params.halign = c.halign;
    meshchecks::Messages messages;
    EXPECT_TRUE(render(params).empty()) << c.text << " " << c.spacing << " " << c.halign;
    EXPECT_EQ(messages.lines, std::vector<std::string>{"WARNING: text() parameters contain Not-a-Number and/or "
                                                       "Infinity - removing object."})
        << c.text << " " << c.spacing << " " << c.halign;
  }
  // Large but placeable: every glyph is there, each finite.
  auto params = paramsFor("ab");
  params.spacing = 1e200;
  meshchecks::Messages messages;
  const Glyphs glyphs = render(params);
  EXPECT_TRUE(messages.lines.empty());
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_GT(glyphs[1]->getBoundingBox().min().x(), 1e200);
  EXPECT_TRUE(std::isfinite(glyphs[1]->getBoundingBox().max().x()));
}
} // namespace
