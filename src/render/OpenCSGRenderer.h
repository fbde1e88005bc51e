// The image-based CSG preview: OpenCSG resolves each product's intersections and
// differences in the depth and stencil buffers, then the product's objects are drawn
// where they survived.
#pragma once

#include "Renderer.h"

class CSGProductList;

class OpenCSGRenderer : public Renderer
{
public:
  // Any list may be null; nothing is owned.
  OpenCSGRenderer(const CSGProductList *root, const CSGProductList *highlights, const CSGProductList *background,
                  const int *shaderinfo);
  void draw(bool showFaces, bool showEdges) const override;
  BoundingBox getBoundingBox() const override;

private:
  void renderCSGProducts(const CSGProductList &products, const int *shaderinfo, bool highlightMode,
                         bool backgroundMode) const;

  const CSGProductList *rootChain;
  const CSGProductList *highlightsChain;
  const CSGProductList *backgroundChain;
  const int *shaderinfo;
};
