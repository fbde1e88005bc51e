// The node of "text": the parameters of one call, which the glyph renderer turns into
// one outline set per glyph for the geometry evaluator to unite.
#pragma once

#include "AbstractPolyNode.h"
#include "FreetypeRenderer.h"

#include <vector>

class Geometry;

class TextNode : public AbstractPolyNode
{
public:
  explicit TextNode(const ModuleInstantiation *mi);

  VisitResult accept(State &state, Visitor &visitor) const override;
  std::string toString() const override;
  std::string name() const override;

  // Renders anew on every call; the caller owns the outline sets.
  virtual std::vector<const Geometry *> glyphOutlines() const;
  virtual FreetypeRenderer::Params parameters() const;

  FreetypeRenderer::Params params;
};
