// The view that draws into an offscreen context of its own, saves the frame as PNG and
// reports on OpenGL.
#pragma once

#include "GLView.h"

#include <ostream>

struct OffscreenGLContext;

class OffscreenView final : public GLView
{
public:
  // Throws the int -1 when no context can be made.
  OffscreenView(unsigned int width, unsigned int height);
  ~OffscreenView();

  bool saveImage(std::ostream &output);
  bool saveImage(const char *fileName) override;
  std::string rendererReport() override;
  void checkGlVersion() override;

private:
  OffscreenGLContext *ctx;
};
