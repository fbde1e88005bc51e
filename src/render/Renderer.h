// The common base of the three renderers: colour roles and colour setting, and the
// drawing of one geometry's faces or edges.
#pragma once

#include "Linalg.h"

#include <memory>

class Geometry;

class Renderer
{
public:
  enum ColorRole {
    COLORMODE_NONE = 0,
    COLORMODE_MATERIAL = 1,
    COLORMODE_CUTOUT = 2,
    COLORMODE_HIGHLIGHT = 3,
    COLORMODE_BACKGROUND = 4,
    COLORMODE_MATERIAL_EDGES = 5,
    COLORMODE_CUTOUT_EDGES = 6,
    COLORMODE_HIGHLIGHT_EDGES = 7,
    COLORMODE_BACKGROUND_EDGES = 8
  };
  // Handed to the mesh drawing: bit 16 marks a difference, +10 the background pass and
  // +20 highlighting.
  enum CsgMode {
    CSGMODE_NORMAL = 1,
    CSGMODE_DIFFERENCE = 17,
    CSGMODE_BACKGROUND = 11,
    CSGMODE_BACKGROUND_DIFFERENCE = 27,
    CSGMODE_HIGHLIGHT = 21,
    CSGMODE_HIGHLIGHT_DIFFERENCE = 37
  };

  virtual ~Renderer();
  virtual void draw(bool showFaces, bool showEdges) const = 0;
  virtual BoundingBox getBoundingBox() const = 0;

  // The role's colour; false for a role without one.
  virtual bool modeColor(ColorRole role, Rgba &color) const;
  // Negative components take render-options colour 1's; with shader handles the shader's
  // face and edge colours are set too.
  virtual void applyColor(const float rgba[4], const int *shaderinfo) const;
  virtual void applyModeColor(ColorRole role, const int *shaderinfo) const;
  // The role's colour with every non-negative component of rgba put in its place; the
  // highlight colour is never overridden, and a role without a colour sets nothing.
  virtual void applyModeColorOverride(ColorRole role, const float rgba[4], const int *shaderinfo) const;
};

// The faces of a mesh, or of a 2D set after tessellation; other geometry draws nothing.
void renderSurface(const std::shared_ptr<const Geometry> &geometry, Renderer::CsgMode mode, const Transform3 &m,
                   const int *shaderinfo);
// The same choice of mesh, its edges.
void renderEdges(const std::shared_ptr<const Geometry> &geometry, Renderer::CsgMode mode);

// The box of no points: +DBL_MAX below, -DBL_MAX above.
BoundingBox emptyBoundingBox();
