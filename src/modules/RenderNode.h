// The node of "render": a group of its children whose combined result carries the
// convexity hint of the call.
#pragma once

#include "AbstractNode.h"

class RenderNode : public AbstractNode
{
public:
  explicit RenderNode(const ModuleInstantiation *mi);

  VisitResult accept(State &state, Visitor &visitor) const override;
  std::string toString() const override;
  std::string name() const override;

  int convexity;
};
