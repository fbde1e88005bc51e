// The few drawing calls a mesh makes, as an interface: OpenGL receives them in the
// renderers, and a recorder can receive them where no GL context exists.
#pragma once

#include "Linalg.h"

class DrawSink
{
public:
  enum class Primitive { Triangles, LineLoop, Lines };

  virtual ~DrawSink();
  virtual void begin(Primitive primitive) = 0;
  virtual void end() = 0;
  virtual void normal(const Vec3 &n) = 0;
  virtual void vertex(const Vec3 &v) = 0;
  virtual void setLighting(bool on) = 0;
};
