// EGL on Mesa's surfaceless platform: display, config, a small pbuffer, a desktop
// OpenGL context in the compatibility profile, GLEW, and the framebuffer object that
// every drawing goes to. Every failure releases what was made before it.
// The attribute lists below are laid out by hand, in pairs: no automatic layout.
// clang-format off
#include "OffscreenContext.h"

#include "FramebufferObject.h"
#include "ImageUtils.h"

#include <GL/glew.h>
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <sys/utsname.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <sstream>

namespace {
// Contexts alive on the shared display; it is terminated when the last one goes, so that
// a later context starts afresh and a live one is never cut off.
int liveContexts = 0;

void reportEglFailure(bool report, const char *what)
{
  // Read before anything else can change it.
  const EGLint code = eglGetError();
  if (!report) return;
  std::cerr << "EGL - " << what << " failed\n";
  std::cerr << "last-error code: " << code << "\n";
}

// The EGL part of a context, released in reverse order of making on every way out.
struct EglParts
{
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLSurface surface = EGL_NO_SURFACE;
  EGLContext context = EGL_NO_CONTEXT;
  bool counted = false;

  bool make(bool report)
  {
    const auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
      reportEglFailure(report, "eglGetProcAddress(eglGetPlatformDisplayEXT)");
      return false;
    }
    display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
      reportEglFailure(report, "eglGetPlatformDisplayEXT");
      return false;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
      reportEglFailure(report, "eglInitialize");
      display = EGL_NO_DISPLAY;
      return false;
    }
    ++liveContexts;
    counted = true;
    if (!eglBindAPI(EGL_OPENGL_API)) {
      reportEglFailure(report, "eglBindAPI");
      return false;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1) {
      reportEglFailure(report, "eglChooseConfig");
      return false;
    }
    // The image goes to the framebuffer object; the pbuffer only gives the context a
    // surface to be current on.
    const EGLint surfaceAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE) {
      reportEglFailure(report, "eglCreatePbufferSurface");
      return false;
    }
    // No attributes: a desktop context in the compatibility profile, which the
    // immediate-mode drawing needs.
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT) {
      reportEglFailure(report, "eglCreateContext");
      return false;
    }
    if (!eglMakeCurrent(display, surface, surface, context)) {
      reportEglFailure(report, "eglMakeCurrent");
      return false;
    }
    return true;
  }

  void release()
  {
    if (display != EGL_NO_DISPLAY) {
      eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
      if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
      if (counted && --liveContexts == 0) {
        eglTerminate(display);
        eglReleaseThread();
      }
    }
    *this = EglParts();
  }
};

// GLEW loads the entry points through GLX's loader, which serves an EGL context as
// well; it then only misses a GLX display, which is no failure here.
bool initGlew()
{
  const GLenum result = glewInit();
  if (result == GLEW_OK || result == GLEW_ERROR_NO_GLX_DISPLAY) return true;
  std::cerr << "Unable to init GLEW: " << reinterpret_cast<const char *>(glewGetErrorString(result)) << "\n";
  return false;
}

int largestImageSizeOfCurrentContext()
{
  GLint renderbuffer = 0;
  GLint viewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  while (glGetError() != GL_NO_ERROR) {
  }
  int largest = renderbuffer;
  if (viewport[0] < largest) largest = viewport[0];
  if (viewport[1] < largest) largest = viewport[1];
  return largest;
}

void releaseContext(OffscreenGLContext *ctx, EglParts &parts)
{
  if (ctx->fbo) {
    unbindFramebufferObject(ctx->fbo);
    deleteFramebufferObject(ctx->fbo);
  }
  delete ctx;
  parts.release();
}

EglParts partsOf(const OffscreenGLContext *ctx)
{
  EglParts parts;
  parts.display = ctx->display;
  parts.surface = ctx->surface;
  parts.context = ctx->context;
  parts.counted = true;
  return parts;
}
} // namespace

OffscreenGLContext *createOffscreenGLContext(int width, int height)
{
  auto *ctx = new OffscreenGLContext();
  ctx->width = width;
  ctx->height = height;

  EglParts parts;
  if (!parts.make(true)) {
    releaseContext(ctx, parts);
    return nullptr;
  }
  ctx->display = parts.display;
  ctx->surface = parts.surface;
  ctx->context = parts.context;

  if (!initGlew()) {
    releaseContext(ctx, parts);
    return nullptr;
  }
  const int largest = largestImageSizeOfCurrentContext();
  if (width < 1 || height < 1 || width > largest || height > largest) {
    std::cerr << "Image size " << width << "x" << height << " is outside what OpenGL allows here (1 to " << largest
              << ")\n";
    releaseContext(ctx, parts);
    return nullptr;
  }
  ctx->fbo = newFramebufferObject();
  if (!initializeFramebufferObject(ctx->fbo, width, height)) {
    releaseContext(ctx, parts);
    return nullptr;
  }
  return ctx;
}

bool destroyOffscreenGLContext(OffscreenGLContext *ctx)
{
  if (!ctx) return false;
  EglParts parts = partsOf(ctx);
  releaseContext(ctx, parts);
  return true;
}

int bindOffscreenFramebuffer(OffscreenGLContext *ctx)
{
  if (!ctx || !ctx->fbo) return 0;
  return bindFramebufferObject(ctx->fbo);
}

bool saveFramebufferPng(OffscreenGLContext *ctx, std::ostream &output)
{
  if (!ctx) return false;
  glFinish();
  // The byte count is formed in size_t: it can exceed an int.
  const size_t size = size_t(ctx->width) * size_t(ctx->height) * 4;
  std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[size]());
  if (!pixels) {
    std::cerr << "Unable to allocate buffer for image.";
    return false;
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, ctx->width, ctx->height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.get());
  std::unique_ptr<unsigned char[]> flipped(new (std::nothrow) unsigned char[size]);
  if (!flipped) {
    std::cerr << "Unable to allocate flipped buffer for corrected image.";
    return false;
  }
  flipImage(pixels.get(), flipped.get(), 4, ctx->width, ctx->height);
  pixels.reset();
  return writePng(output, flipped.get(), ctx->width, ctx->height);
}

bool saveFramebufferPng(OffscreenGLContext *ctx, const std::string &fileName)
{
  std::ofstream output(fileName, std::ios::out | std::ios::binary | std::ios::trunc);
  if (!output.is_open()) {
    std::cerr << "Can't open file " << fileName << " for writing";
    return false;
  }
  saveFramebufferPng(ctx, output);
  output.close();
  return true;
}

std::string operatingSystemInfo()
{
  struct utsname name;
  std::ostringstream info;
  if (uname(&name) != 0) return "OS info: unknown\nMachine: unknown";
  info << "OS info: " << name.sysname << " " << name.release << " " << name.version;
  info << "\nMachine: " << name.machine;
  return info.str();
}

std::string offscreenGLContextReport()
{
  return std::string("GL context creator: EGL\n") + "PNG generator: lodepng\n" + operatingSystemInfo();
}

int largestOffscreenImageSize()
{
  EglParts parts;
  int largest = 0;
  if (parts.make(false)) {
    // glGetIntegerv is GL 1.0 and reached without GLEW.
    largest = largestImageSizeOfCurrentContext();
  }
  parts.release();
  return largest;
}
// clang-format on
