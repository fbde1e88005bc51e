// The drawing surface every picture goes through: a copy of the camera, one renderer
// (not owned), the view flags, the edge shader and the image size. It sets up OpenGL
// once and paints a frame by loading the camera's matrices, clearing to the background
// and asking the renderer to draw.
#pragma once

#include "Camera.h"

#include <string>

class Renderer;

class GLView
{
public:
  GLView();
  // Not deleted through this class.
  GLView(const GLView &) = delete;
  GLView &operator=(const GLView &) = delete;

  void useRenderer(Renderer *r) { renderer = r; }
  void useCamera(const Camera &c) { cam = c; }
  void setViewport(int w, int h);

  virtual void drawScene();
  virtual bool saveImage(const char *fileName) = 0;
  virtual std::string rendererReport() = 0;
  virtual float pixelScale() { return 1.0f; }
  virtual void checkGlVersion() = 0;

  const Camera &camera() const { return cam; }
  const int *shaderHandles() const { return shaderinfo; }
  int openCsgContextId() const { return opencsgId; }
  bool hasShaders() const { return shaders; }
  bool openCsgCapable() const { return isOpenCsgCapable; }

protected:
  ~GLView() = default;
  // Once the context is current: state, lights and the edge shader.
  void initGl();

  Renderer *renderer;
  Camera cam;
  double farDistance;
  double aspectRatio;
  bool showAxes;
  bool showFaces;
  bool showEdges;
  bool showCrosshairs;
  // Program, "color1", "color2", "trig", "pos_b", "pos_c", "mask", "xscale", "yscale";
  // a program of 0 means no shader.
  int shaderinfo[9];
  int width;
  int height;
  bool isOpenCsgCapable;
  bool shaders;
  bool openCsgSupport;
  int opencsgId;

private:
  void buildEdgeShader();
  void applyCamera();
  void drawAxes();
  void drawCrosshairs();
  void drawSmallAxes();
};
