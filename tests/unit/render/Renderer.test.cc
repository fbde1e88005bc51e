// Colour setting of the renderers: role colours, overrides and the fallback for missing
// components, as the current GL colour shows them.
#include "Renderer.h"

#include "GlTestContext.h"
#include "RenderOptions.h"

namespace {
// Only the colour operations of the base are under test.
class ColourOnly : public Renderer
{
public:
  // Stubs for what the base leaves to its renderers; the tests call neither.
  void draw(bool, bool) const override {}
  BoundingBox getBoundingBox() const override { return emptyBoundingBox(); }
};

using RendererColours = GlContextTest;

void expectColor(const std::array<float, 4> &actual, float r, float g, float b, float a)
{
  // The tolerance allows for rounding on the way through the GL state.
  EXPECT_NEAR(actual[0], r, 1e-6);
  EXPECT_NEAR(actual[1], g, 1e-6);
  EXPECT_NEAR(actual[2], b, 1e-6);
  EXPECT_NEAR(actual[3], a, 1e-6);
}

TEST_F(RendererColours, OverrideTakesTheComponentsGiven)
{
  const ColourOnly renderer;
  // A negative component counts as not given: red and blue come from here, while green stays the
  // cutout's 203 / 255 and alpha its 1.
  const float partial[4] = {0.5f, -1, 0.25f, -1};
  renderer.applyModeColorOverride(Renderer::COLORMODE_CUTOUT, partial, nullptr);
  expectColor(currentColor(), 0.5f, 203 / 255.0f, 0.25f, 1);

  // The highlight colour is never overridden.
  renderer.applyModeColorOverride(Renderer::COLORMODE_HIGHLIGHT, partial, nullptr);
  expectColor(currentColor(), 1, 81 / 255.0f, 81 / 255.0f, 128 / 255.0f);

  renderer.applyModeColor(Renderer::COLORMODE_BACKGROUND_EDGES, nullptr);
  expectColor(currentColor(), 150 / 255.0f, 150 / 255.0f, 150 / 255.0f, 128 / 255.0f);
}

TEST_F(RendererColours, RolesWithoutAColourSetNothing)
{
  const ColourOnly renderer;
  // A known colour that no role uses, so a call that sets anything shows up in the check below.
  glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
  // All four components are given, so even a complete override sets nothing for a value without a
  // role colour.
  const float red[4] = {1, 0, 0, 1};
  for (int role : {0, 9, -1}) {
    renderer.applyModeColorOverride(Renderer::ColorRole(role), red, nullptr);
    expectColor(currentColor(), 0.1f, 0.2f, 0.3f, 0.4f);
    Rgba color;
    EXPECT_FALSE(renderer.modeColor(Renderer::ColorRole(role), color)) << role;
  }
}

TEST_F(RendererColours, NegativeComponentsFallBackToTheMaterialColour)
{
  const ColourOnly renderer;
  // Any negative value counts as missing, not just -1: blue is -0.5 here and still falls back.
  const float none[4] = {-1, 0.5f, -0.5f, -1};
  renderer.applyColor(none, nullptr);
  // Key 1 holds (249, 215, 44) / 255 with alpha 1, so the expected colour is 249 / 255, 0.5, 44 /
  // 255 and 1.
  const Rgba material = RenderOptions::instance()->color(1);
  expectColor(currentColor(), material[0], 0.5f, material[2], 1);
}

TEST(RendererBoxes, EmptyBoxHasNoPoints)
{
  const BoundingBox box = emptyBoundingBox();
  EXPECT_TRUE(box.isEmpty());
  // The corners are inverted, the minimum at the largest double and the maximum at the lowest, so
  // the first point added replaces both.
  EXPECT_EQ(box.min().x(), std::numeric_limits<double>::max());
  EXPECT_EQ(box.max().z(), -std::numeric_limits<double>::max());
}
} // namespace
