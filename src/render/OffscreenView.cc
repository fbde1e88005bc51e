// The offscreen view: its context, the saved image and the renderer report.
#include "OffscreenView.h"

#include "GlInfo.h"
#include "Messages.h"
#include "OffscreenContext.h"

#include <climits>

OffscreenView::OffscreenView(unsigned int width, unsigned int height) : ctx(nullptr)
{
  // A size beyond an int is refused like any other the context cannot have.
  if (width > unsigned(INT_MAX) || height > unsigned(INT_MAX)) throw -1;
  ctx = createOffscreenGLContext(int(width), int(height));
  if (!ctx) throw -1;
  initGl();
  setViewport(int(width), int(height));
}

OffscreenView::~OffscreenView() { destroyOffscreenGLContext(ctx); }

bool OffscreenView::saveImage(std::ostream &output) { return saveFramebufferPng(ctx, output); }

bool OffscreenView::saveImage(const char *fileName) { return saveFramebufferPng(ctx, std::string(fileName)); }

std::string OffscreenView::rendererReport() { return glInfo() + offscreenGLContextReport(); }

void OffscreenView::checkGlVersion() { printMessage("Brelvane recommended OpenGL version is 2.0."); }
