// The node of "projection": the shadow of its 3D children on the plane z = 0, or in
// cut mode their section with that plane; its text is its id and cache key.
#pragma once

#include "AbstractPolyNode.h"

#include <string>

class ProjectionNode : public AbstractPolyNode
{
public:
  explicit ProjectionNode(const ModuleInstantiation *mi);

  VisitResult accept(State &state, Visitor &visitor) const override;
  std::string toString() const override;
  std::string name() const override { return "projection"; }

  // Not corrected: 0 when the call does not give it.
  int convexity = 0;
  bool cut = false;
};
