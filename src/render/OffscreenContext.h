// The OpenGL context the offscreen view draws into, made through EGL with Mesa's
// software rasteriser: no window system, no GPU and no device files are needed. All
// drawing lands in a framebuffer object of the image's size.
#pragma once

#include <ostream>
#include <string>

struct FramebufferObject;

// One context, owned by the view that made it. The EGL handles are kept opaque so that
// the users of this header need no EGL headers.
struct OffscreenGLContext
{
  void *display = nullptr;
  void *surface = nullptr;
  void *context = nullptr;
  int width = 0;
  int height = 0;
  FramebufferObject *fbo = nullptr;
};

// A new context of that size, current and with its framebuffer object bound; null
// (after the message on standard error) on any failure, with everything made so far
// released again. Contexts can be made one after another, or side by side.
OffscreenGLContext *createOffscreenGLContext(int width, int height);
// False for a null context.
bool destroyOffscreenGLContext(OffscreenGLContext *ctx);
// Reads the image and writes it as PNG, top row first. False for a null context or a
// failed write.
bool saveFramebufferPng(OffscreenGLContext *ctx, std::ostream &output);
// The same into a file it opens; true when the file could be opened.
bool saveFramebufferPng(OffscreenGLContext *ctx, const std::string &fileName);
// Binds the context's framebuffer object, remembering and returning the previous binding;
// nothing for a null context.
int bindOffscreenFramebuffer(OffscreenGLContext *ctx);

// The context lines of the renderer report, the OS lines last.
std::string offscreenGLContextReport();
// "OS info: ..." and "Machine: ..." from uname, without a final line end.
std::string operatingSystemInfo();

// The largest width and height an image may have here (the smaller of the largest
// renderbuffer and the largest viewport), found with a short-lived context; 0 when no
// context can be made. Prints nothing.
int largestOffscreenImageSize();
