// Offscreen contexts through EGL: made and released one after another or side by side,
// failures that release what they made, the saved image and the report lines.
#include "OffscreenContext.h"

#include "GlTestContext.h"
#include "OffscreenView.h"

#include <boost/algorithm/string/predicate.hpp>
#include <lodepng.h>
#include <sstream>
#include <sys/utsname.h>

namespace {
// Contexts here are made, drawn into and released by hand, or by the GlContextTest fixture where a
// test needs just one. A created context is current with its framebuffer bound, so the tests issue
// GL calls straight after creation. Each context is released by exactly one destroy call, and
// OffscreenView wraps the same steps for the last tests.
std::vector<std::string> linesOf(const std::string &text)
{
  std::vector<std::string> lines;
  std::istringstream input(text);
  for (std::string line; std::getline(input, line);) lines.push_back(line);
  return lines;
}

// Something drawn must come back: the context is current and its framebuffer bound.
void expectDrawable(int width, int height)
{
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  unsigned char rgba[4] = {0, 0, 0, 0};
  // Reading the far corner, not (0, 0), shows that the framebuffer reaches the full size asked
  // for.
  glReadPixels(width - 1, height - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  EXPECT_EQ(rgba[1], 255);
  EXPECT_EQ(rgba[0], 0);
}

TEST(OffscreenContext, OneAfterAnother)
{
  // The width grows from 40 to 42, so a context left over from an earlier round would not match.
  for (int round = 0; round < 3; ++round) {
    OffscreenGLContext *ctx = createOffscreenGLContext(40 + round, 30);
    ASSERT_NE(ctx, nullptr) << "round " << round;
    EXPECT_EQ(ctx->width, 40 + round);
    EXPECT_EQ(ctx->height, 30);
    expectDrawable(40 + round, 30);
    EXPECT_TRUE(destroyOffscreenGLContext(ctx));
  }
}

TEST(OffscreenContext, SideBySide)
{
  OffscreenGLContext *first = createOffscreenGLContext(8, 8);
  ASSERT_NE(first, nullptr);
  OffscreenGLContext *second = createOffscreenGLContext(16, 16);
  ASSERT_NE(second, nullptr);
  // Releasing one leaves the display to the other.
  EXPECT_TRUE(destroyOffscreenGLContext(first));
  // Made while second still lives, this context must become the current one, because
  // expectDrawable draws without selecting any.
  OffscreenGLContext *third = createOffscreenGLContext(4, 4);
  ASSERT_NE(third, nullptr);
  expectDrawable(4, 4);
  EXPECT_TRUE(destroyOffscreenGLContext(third));
  EXPECT_TRUE(destroyOffscreenGLContext(second));
}

TEST(OffscreenContext, SizesOutsideWhatOpenGLAllows)
{
  const int largest = largestOffscreenImageSize();
  ASSERT_GT(largest, 0);
  // A zero width, a negative height and a width one above the limit: each side is checked on its
  // own.
  const std::pair<int, int> sizes[] = {{0, 10}, {10, -1}, {largest + 1, 1}};
  for (const auto &size : sizes) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(createOffscreenGLContext(size.first, size.second), nullptr);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(boost::starts_with(message, "Image size ")) << message;
  }
  // The failures released everything: a good size still works.
  OffscreenGLContext *ctx = createOffscreenGLContext(largest, 1);
  // The limit itself is allowed, which together with largest + 1 above fixes the boundary.
  ASSERT_NE(ctx, nullptr);
  EXPECT_TRUE(destroyOffscreenGLContext(ctx));
}

TEST(OffscreenContext, NullContext)
{
  std::ostringstream output;
  // A null context is an ordinary failure: false from destroy and save with nothing written, and 0
  // as the previous framebuffer.
  EXPECT_FALSE(destroyOffscreenGLContext(nullptr));
  EXPECT_FALSE(saveFramebufferPng(nullptr, output));
  EXPECT_TRUE(output.str().empty());
  EXPECT_EQ(bindOffscreenFramebuffer(nullptr), 0);
}

using SaveFramebufferPng = GlContextTest;

TEST_F(SaveFramebufferPng, TopRowFirst)
{
  // Red everywhere, blue in GL's bottom row (row 0).
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // glClear obeys the scissor box, so the second clear recolours only row 0. The red clear has to
  // come before this.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, size, 1);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  std::ostringstream output;
  ASSERT_TRUE(saveFramebufferPng(ctx, output));
  const std::string png = output.str();
  std::vector<unsigned char> rgb;
  unsigned width = 0, height = 0;
  ASSERT_EQ(lodepng::decode(rgb, width, height, std::vector<unsigned char>(png.begin(), png.end()), LCT_RGB, 8), 0u);
  ASSERT_EQ(width, unsigned(size));
  ASSERT_EQ(height, unsigned(size));
  const auto at = [&](unsigned x, unsigned y) {
    // Three bytes a pixel, rows from the top: in a 64-pixel-wide image (5, 63) starts at byte (63
    // * 64 + 5) * 3 = 12111.
    const size_t i = (size_t(y) * width + x) * 3;
    return std::array<int, 3>{rgb[i], rgb[i + 1], rgb[i + 2]};
  };
  EXPECT_EQ(at(0, 0), (std::array<int, 3>{255, 0, 0}));
  // The row just above the last is still red, so exactly one row is blue and the image is flipped
  // without a shift.
  EXPECT_EQ(at(5, height - 2), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(at(5, height - 1), (std::array<int, 3>{0, 0, 255}));
}

TEST_F(SaveFramebufferPng, FileThatCannotBeOpened)
{
  testing::internal::CaptureStderr();
  EXPECT_FALSE(saveFramebufferPng(ctx, std::string("/nonexistent-folder/out.png")));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can't open file /nonexistent-folder/out.png for writing");
}

TEST_F(SaveFramebufferPng, BindingTheFramebufferKeepsThePrevious)
{
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  EXPECT_NE(bound, 0);
  // The call returns the framebuffer bound before it. The fixture's own is already bound, and the
  // check for non-zero tells this result from the 0 of a null context.
  EXPECT_EQ(bindOffscreenFramebuffer(ctx), bound);
}

TEST(OffscreenGLContextReport, LinesFromUname)
{
  struct utsname name;
  ASSERT_EQ(uname(&name), 0);
  const std::string os = operatingSystemInfo();
  EXPECT_EQ(os, std::string("OS info: ") + name.sysname + " " + name.release + " " + name.version +
                    "\nMachine: " + name.machine);
  EXPECT_EQ(offscreenGLContextReport(), "GL context creator: EGL\nPNG generator: lodepng\n" + os);
}

TEST(OffscreenView, TwoViewsOneAfterTheOther)
{
  for (int round = 0; round < 2; ++round) {
    OffscreenView view(32, 24);
    EXPECT_EQ(view.camera().pixelWidth, 32);
    EXPECT_EQ(view.camera().pixelHeight, 24);
    // The GL block, then the context lines: twelve lines in all.
    const std::vector<std::string> lines = linesOf(view.rendererReport());
    // Eight lines of the GL block and four of the context report: creator, PNG generator, OS and
    // machine, at indices 8 to 11.
    ASSERT_EQ(lines.size(), 12u) << "round " << round;
    EXPECT_TRUE(boost::starts_with(lines[0], "GLEW version: "));
    EXPECT_EQ(lines[8], "GL context creator: EGL");
    EXPECT_TRUE(boost::starts_with(lines[10], "OS info: "));
    EXPECT_TRUE(boost::starts_with(lines[11], "Machine: "));
    view.drawScene();
    std::ostringstream output;
    EXPECT_TRUE(view.saveImage(output));
    // The first eight bytes are the PNG signature.
    EXPECT_EQ(output.str().compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
  }
}

TEST(OffscreenView, ThrowsMinusOneWithoutAContext)
{
  testing::internal::CaptureStderr();
  // EXPECT_THROW checks only the type, so the inner catch checks the value and throws again for
  // the macro to see.
  EXPECT_THROW(
      {
        try {
          OffscreenView view(0, 10);
        }
        catch (int code) {
          EXPECT_EQ(code, -1);
          throw;
        }
      },
      int);
  testing::internal::GetCapturedStderr();
}
} // namespace
