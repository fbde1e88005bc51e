// The GL view: the edge shader and its switch, and a frame without a renderer.
#include "GLView.h"

#include "CollectedMessages.h"
#include "OffscreenView.h"

#include <GL/glew.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {
const char *const recommendation = "Brelvane recommended OpenGL version is 2.0.";

class EdgeShaderSwitch : public ::testing::Test
{
protected:
  void TearDown() override { unsetenv("BRELVANE_DISABLE_GL20"); }
};

TEST_F(EdgeShaderSwitch, BuiltUnlessSwitchedOff)
{
  // Unset, or set to "0": the shader is built and nothing is said.
  for (const char *value : {static_cast<const char *>(nullptr), "0"}) {
    if (value) setenv("BRELVANE_DISABLE_GL20", value, 1);
    CollectedMessages messages;
    OffscreenView view(16, 16);
    EXPECT_NE(view.shaderHandles()[0], 0) << (value ? value : "unset");
    EXPECT_TRUE(view.hasShaders());
    EXPECT_TRUE(view.openCsgCapable());
    EXPECT_TRUE(messages.lines.empty());
  }
  // Any other value, the empty one included, switches it off with the recommendation.
  for (const char *value : {"1", "", "yes"}) {
    setenv("BRELVANE_DISABLE_GL20", value, 1);
    CollectedMessages messages;
    OffscreenView view(16, 16);
    EXPECT_EQ(view.shaderHandles()[0], 0) << value;
    EXPECT_FALSE(view.hasShaders());
    EXPECT_EQ(messages.lines, std::vector<std::string>{recommendation}) << value;
  }
}

TEST(GLViewFrame, WithoutARendererOnlyTheBackground)
{
  OffscreenView view(8, 6);
  view.drawScene();
  std::vector<unsigned char> pixels(8 * 6 * 4, 0);
  glReadPixels(0, 0, 8, 6, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (size_t i = 0; i < pixels.size(); i += 4) {
    ASSERT_EQ(pixels[i], 255);
    ASSERT_EQ(pixels[i + 1], 255);
    ASSERT_EQ(pixels[i + 2], 229);
  }
}

TEST(GLViewFrame, EachViewHasItsOwnOpenCsgContext)
{
  OffscreenView first(4, 4);
  const int id = first.openCsgContextId();
  OffscreenView second(4, 4);
  EXPECT_EQ(second.openCsgContextId(), id + 1);
}
} // namespace
