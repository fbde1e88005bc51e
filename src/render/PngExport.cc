// The PNG writers: view, renderer, camera fit, one frame, the saved image.
#include "PngExport.h"

#include "CGALRenderer.h"
#include "CSGCompilation.h"
#include "OffscreenView.h"
#include "OpenCSGRenderer.h"
#include "RenderOptions.h"
#include "ThrownTogetherRenderer.h"

#include <opencsg.h>

#include <iostream>
#include <memory>

namespace {
// The view of the camera's image size, or null after the message.
std::unique_ptr<OffscreenView> makeView(const Camera &camera)
{
  try {
    return std::make_unique<OffscreenView>(unsigned(camera.pixelWidth), unsigned(camera.pixelHeight));
  }
  catch (int code) {
    std::cerr << "Can't create OpenGL OffscreenView. Code: " << code << ".\n";
    return nullptr;
  }
}

// A camera not given is always fitted; an empty box keeps the camera as it is.
void fitCamera(Camera &camera, const BoundingBox &box, float scale)
{
  if (camera.type == Camera::CameraType::NONE) camera.viewall = true;
  if (camera.viewall) camera.fitBoundingBox(box, scale);
}
} // namespace

bool writePngWithCgal(const std::shared_ptr<const Geometry> &geometry, Camera &camera, std::ostream &output)
{
  const std::unique_ptr<OffscreenView> view = makeView(camera);
  if (!view) return false;
  // Made after the view: its display lists are compiled in the view's context.
  CGALRenderer renderer(geometry);
  fitCamera(camera, renderer.getBoundingBox(), 3.0f);
  view->useCamera(camera);
  view->useRenderer(&renderer);
  view->drawScene();
  return view->saveImage(output);
}

bool writePngWithCsg(NodeTree &tree, Camera &camera, std::ostream &output, bool thrownTogether)
{
  CSGCompilation compilation(RenderOptions::instance()->csgLimit);
  if (!compilation.compileProducts(tree)) {
    std::cerr << "Couldn't initialize CSG chains\n";
    return false;
  }
  const std::unique_ptr<OffscreenView> view = makeView(camera);
  if (!view) return false;

  const CSGProductList *root = compilation.rootProducts.get();
  const CSGProductList *highlights = compilation.highlightProducts.get();
  const CSGProductList *background = compilation.backgroundProducts.get();
  OpenCSGRenderer openCsgRenderer(root, highlights, background, view->shaderHandles());
  ThrownTogetherRenderer thrownTogetherRenderer(root, highlights, background);
  Renderer &renderer = thrownTogether ? static_cast<Renderer &>(thrownTogetherRenderer) : openCsgRenderer;
  view->useRenderer(&renderer);

  fitCamera(camera, renderer.getBoundingBox(), 2.7f);
  view->useCamera(camera);

  OpenCSG::setContext(0);
  OpenCSG::setOption(OpenCSG::OffscreenSetting, OpenCSG::FrameBufferObject);
  view->drawScene();
  return view->saveImage(output);
}

bool writePngWithOpenCsg(NodeTree &tree, Camera &camera, std::ostream &output)
{
  return writePngWithCsg(tree, camera, output, false);
}

bool writePngWithThrownTogether(NodeTree &tree, Camera &camera, std::ostream &output)
{
  return writePngWithCsg(tree, camera, output, true);
}
