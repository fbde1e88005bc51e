// The base of nodes that create their geometry themselves instead of combining their
// children's.
#pragma once

#include "AbstractPolyNode.h"

class Geometry;

class LeafNode : public AbstractPolyNode
{
public:
  explicit LeafNode(const ModuleInstantiation *mi) : AbstractPolyNode(mi) {}

  VisitResult accept(State &state, Visitor &visitor) const override;
  // A new geometry that the caller owns.
  virtual Geometry *createGeometry() const = 0;
};
