// An offscreen OpenGL context for the tests that need one, made before each test and
// released after it, and a reader of the pixels drawn into it.
#pragma once

#include "OffscreenContext.h"

#include <GL/glew.h>
#include <array>
#include <gtest/gtest.h>
#include <vector>

class GlContextTest : public ::testing::Test
{
protected:
  static constexpr int size = 64;

  void SetUp() override
  {
    ctx = createOffscreenGLContext(size, size);
    ASSERT_NE(ctx, nullptr) << "no offscreen OpenGL context";
  }
  void TearDown() override { destroyOffscreenGLContext(ctx); }

  // The RGB of a pixel, (0, 0) at the bottom left as GL counts.
  static std::array<int, 3> pixelAt(int x, int y)
  {
    unsigned char rgba[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
  }

  static std::array<float, 4> currentColor()
  {
    std::array<float, 4> color{};
    glGetFloatv(GL_CURRENT_COLOR, color.data());
    return color;
  }

  OffscreenGLContext *ctx = nullptr;
};
