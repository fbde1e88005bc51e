// Drawing calls sent straight to the current OpenGL context (immediate mode).
#pragma once

#include "DrawSink.h"

class GlDrawSink : public DrawSink
{
public:
  void begin(Primitive primitive) override;
  void end() override;
  void normal(const Vec3 &n) override;
  void vertex(const Vec3 &v) override;
  void setLighting(bool on) override;
};
