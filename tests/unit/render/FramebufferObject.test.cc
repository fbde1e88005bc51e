// Framebuffer object status checks and binding.
#include "FramebufferObject.h"

#include "GlTestContext.h"

namespace {
using FramebufferObjectTest = GlContextTest;

// Checks framebuffer completeness and the saving and restoring of the binding, against the object
// that the fixture's context already has bound. The binding is shared OpenGL state, so tests that
// bind something else put the context's framebuffer back.
TEST_F(FramebufferObjectTest, TheContextsObjectIsCompleteAndBound)
{
  ASSERT_NE(ctx->fbo, nullptr);
  EXPECT_NE(ctx->fbo->framebuffer, 0u);
  EXPECT_NE(ctx->fbo->colorRenderbuffer, 0u);
  EXPECT_NE(ctx->fbo->depthStencilRenderbuffer, 0u);
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  EXPECT_EQ(GLuint(bound), ctx->fbo->framebuffer);
  EXPECT_FALSE(useExtFramebuffers());
  EXPECT_TRUE(checkFramebufferStatus());
}

TEST_F(FramebufferObjectTest, IncompleteFramebufferIsReported)
{
  // A framebuffer with nothing attached is incomplete, which provokes the report without a broken
  // context.
  GLuint empty = 0;
  glGenFramebuffers(1, &empty);
  glBindFramebuffer(GL_FRAMEBUFFER, empty);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(checkFramebufferStatus());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT\n");
  glBindFramebuffer(GL_FRAMEBUFFER, ctx->fbo->framebuffer);
}

TEST_F(FramebufferObjectTest, BindSavesAndUnbindRestores)
{
  FramebufferObject *other = newFramebufferObject();
  ASSERT_TRUE(initializeFramebufferObject(other, 8, 8));
  // Initialising binds directly, saving nothing.
  EXPECT_EQ(other->previousFramebuffer, 0);
  // Makes the context's framebuffer the current one, so that the bind below has a name other than
  // its own to save.
  glBindFramebuffer(GL_FRAMEBUFFER, ctx->fbo->framebuffer);

  EXPECT_EQ(bindFramebufferObject(other), int(ctx->fbo->framebuffer));
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  EXPECT_EQ(GLuint(bound), other->framebuffer);
  unbindFramebufferObject(other);
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  EXPECT_EQ(GLuint(bound), ctx->fbo->framebuffer);
  // Deleted only after the unbind, when it is no longer the bound framebuffer.
  deleteFramebufferObject(other);
}
} // namespace
