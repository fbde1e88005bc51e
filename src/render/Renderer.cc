// Colour roles and colour setting shared by the renderers, and the drawing of one
// geometry's faces or edges.
#include "Renderer.h"

#include "PolySet.h"
#include "Polygon2d.h"
#include "RenderOptions.h"

#include <GL/glew.h>

namespace {
// Maps 0..255 to 0..1, so an alpha of 128 becomes about 0.5.
Rgba byteColor(int r, int g, int b, int a) { return Rgba(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }

// The mesh a geometry is drawn from: its own, or a tessellation owned by holder.
const PolySet *drawableSet(const std::shared_ptr<const Geometry> &geometry, std::unique_ptr<PolySet> &holder)
{
  // The tessellation is a new mesh, so the returned pointer is valid only while holder lives. A
  // null geometry fails both casts and gives null, which the callers take as nothing to draw.
  if (const auto *polygon = dynamic_cast<const Polygon2d *>(geometry.get())) {
    holder.reset(polygon->tesselate());
    return holder.get();
  }
  return dynamic_cast<const PolySet *>(geometry.get());
}
} // namespace

Renderer::~Renderer() = default;

bool Renderer::modeColor(ColorRole role, Rgba &color) const
{
  switch (role) {
  case COLORMODE_MATERIAL: color = RenderOptions::instance()->color(1); return true;
  case COLORMODE_CUTOUT: color = RenderOptions::instance()->color(2); return true;
  case COLORMODE_HIGHLIGHT: color = byteColor(255, 81, 81, 128); return true;
  case COLORMODE_BACKGROUND: color = byteColor(180, 180, 180, 128); return true;
  case COLORMODE_MATERIAL_EDGES: color = byteColor(255, 236, 94, 255); return true;
  case COLORMODE_CUTOUT_EDGES: color = byteColor(171, 216, 86, 255); return true;
  case COLORMODE_HIGHLIGHT_EDGES: color = byteColor(255, 171, 86, 128); return true;
  case COLORMODE_BACKGROUND_EDGES: color = byteColor(150, 150, 150, 128); return true;
  // The colour is left untouched here, so callers must check the result before using it.
  default: return false;
  }
}

// With shader handles, the program must already be in use, because glUniform4f writes to the
// current program.
void Renderer::applyColor(const float rgba[4], const int *shaderinfo) const
{
  const Rgba fallback = RenderOptions::instance()->color(1);
  float c[4];
  // The fallback works per component: an rgba of 0.2, 0.3, 0.4, -1 keeps its three colours and
  // takes only alpha from the table.
  for (int i = 0; i < 4; ++i) c[i] = rgba[i] < 0 ? fallback[i] : rgba[i];
  glColor4fv(c);
  if (shaderinfo) {
    glUniform4f(shaderinfo[1], c[0], c[1], c[2], c[3]);
    // The edge colour lies halfway between the face colour and white, so 0.4 becomes 0.7, and is
    // fully opaque even when the face isn't.
    glUniform4f(shaderinfo[2], (c[0] + 1) / 2, (c[1] + 1) / 2, (c[2] + 1) / 2, 1.0f);
  }
}

void Renderer::applyModeColorOverride(ColorRole role, const float rgba[4], const int *shaderinfo) const
{
  Rgba color;
  // Returning before applyColor keeps the current OpenGL colour, which the thrown-together
  // renderer's back-face pass depends on.
  if (!modeColor(role, color)) return;
  if (role != COLORMODE_HIGHLIGHT) {
    for (int i = 0; i < 4; ++i) {
      if (rgba[i] >= 0) color[i] = rgba[i];
    }
  }
  applyColor(color.data(), shaderinfo);
}

void Renderer::applyModeColor(ColorRole role, const int *shaderinfo) const
{
  // Negative components override nothing, so the role's own colour comes through unchanged.
  const float none[4] = {-1, -1, -1, -1};
  applyModeColorOverride(role, none, shaderinfo);
}

void renderSurface(const std::shared_ptr<const Geometry> &geometry, Renderer::CsgMode mode, const Transform3 &m,
                   const int *shaderinfo)
{
  // Declared here so that a tessellated mesh outlives the drawing call and is freed afterwards.
  std::unique_ptr<PolySet> holder;
  // The mesh drawing takes its shader handles by a pointer to non-const, as its interface
  // has it, and never writes through it.
  if (const PolySet *ps = drawableSet(geometry, holder)) ps->drawFaces(mode, m, const_cast<int *>(shaderinfo));
}

void renderEdges(const std::shared_ptr<const Geometry> &geometry, Renderer::CsgMode mode)
{
  std::unique_ptr<PolySet> holder;
  if (const PolySet *ps = drawableSet(geometry, holder)) ps->drawEdges(mode);
}

BoundingBox emptyBoundingBox() { return BoundingBox(); }
