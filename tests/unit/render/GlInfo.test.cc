// The OpenGL report block, the error check and the version number.
#include "GlInfo.h"

#include "FramebufferObject.h"
#include "GlTestContext.h"

#include <GL/glu.h>
#include <boost/algorithm/string/predicate.hpp>
#include <sstream>

namespace {
// Version texts are parsed without a context, while the error check and both reports run inside
// the fixture's current one. linesOf cuts the reports at line feeds so that the tests can check
// order and count; a final line feed adds no empty line.
std::vector<std::string> linesOf(const std::string &text)
{
  std::vector<std::string> lines;
  std::istringstream input(text);
  for (std::string line; std::getline(input, line);) lines.push_back(line);
  return lines;
}

// Only a leading major.minor pair counts and what follows is ignored. Text without such a pair,
// even a lone "4", gives 0.
TEST(GlVersionNumber, MajorAndMinorOfTheVersionText)
{
  const std::pair<const char *, double> rows[] = {
      {"4.5.0", 4.5},
      {"2.1.0 NVIDIA 390.1", 2.1},
      {"4.5 (Compatibility Profile) Mesa 22.3.6", 4.5},
      {"3.0", 3.0},
      {"4", 0.0},
      {"", 0.0},
      {"vendor.text", 0.0},
  };
  for (const auto &row : rows) EXPECT_DOUBLE_EQ(glVersionNumber(row.first), row.second) << row.first;
}

using GlInfoTest = GlContextTest;

TEST_F(GlInfoTest, CheckGlErrorNamesTheStep)
{
  EXPECT_FALSE(checkGlError("nothing"));
  // glEnd without glBegin: an invalid operation.
  glEnd();
  // Capturing starts after the error is raised, so the text holds just what checkGlError prints.
  testing::internal::CaptureStderr();
  EXPECT_TRUE(checkGlError("glBindFramebuffer"));
  const std::string expected = std::string("OpenGL error 0x502: ") +
                               reinterpret_cast<const char *>(gluErrorString(GL_INVALID_OPERATION)) +
                               " after glBindFramebuffer\n";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
  // The call before has consumed GL's error flag, so the same error is not blamed on a later step.
  EXPECT_FALSE(checkGlError("the next step"));
}

TEST_F(GlInfoTest, VersionOfTheContext) { EXPECT_GE(glVersionNumber(), 2.0); }

TEST_F(GlInfoTest, ReportLinesInOrder)
{
  const std::vector<std::string> lines = linesOf(glInfo());
  // The size is asserted, not just expected, because the checks below index up to lines[7].
  ASSERT_EQ(lines.size(), 8u);
  const char *const prefixes[] = {"GLEW version: ", "OpenGL Version: ", "GL Renderer: ", "GL Vendor: "};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(boost::starts_with(lines[i], prefixes[i])) << lines[i];
  // The bit counts are those of the bound framebuffer object.
  EXPECT_EQ(lines[4], "RGBA(8888), depth(24), stencil(8)");
  EXPECT_EQ(lines[5], "GL_ARB_framebuffer_object: yes");
  // Support for this extension depends on the driver, so either answer passes, but the wording is
  // fixed.
  EXPECT_TRUE(lines[6] == "GL_EXT_framebuffer_object: yes" || lines[6] == "GL_EXT_framebuffer_object: no");
  EXPECT_TRUE(boost::starts_with(lines[7], "GL_EXT_packed_depth_stencil: "));
}

TEST_F(GlInfoTest, ExtensionsSortedOneALine)
{
  const std::string text = glExtensionsInfo();
  // The empty piece after the last blank sorts first and ends the heading line.
  ASSERT_TRUE(boost::starts_with(text, "GL Extensions:\n"));
  // The heading was asserted first: substr throws when the text is shorter than the position
  // given.
  const std::vector<std::string> lines = linesOf(text.substr(std::string("GL Extensions:\n").size()));
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "GL_ARB_framebuffer_object"), lines.end());
}
} // namespace
