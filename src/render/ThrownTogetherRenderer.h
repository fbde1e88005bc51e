// The thrown-together preview: every object of the product lists drawn as it is, with
// the back faces that show through marked in magenta.
#pragma once

#include "Renderer.h"

class CSGProductList;

class ThrownTogetherRenderer : public Renderer
{
public:
  // Any list may be null; nothing is owned.
  ThrownTogetherRenderer(const CSGProductList *root, const CSGProductList *highlights,
                         const CSGProductList *background);
  void draw(bool showFaces, bool showEdges) const override;
  BoundingBox getBoundingBox() const override;

private:
  enum class Pass { Normal, BackFaces, Highlight, Background };
  void renderCSGProducts(const CSGProductList &products, Pass pass, bool showEdges) const;

  const CSGProductList *rootChain;
  const CSGProductList *highlightsChain;
  const CSGProductList *backgroundChain;
};
