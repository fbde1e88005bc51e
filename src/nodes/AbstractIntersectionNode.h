// The node of "intersection_for": its children are intersected rather than unioned.
#pragma once

#include "AbstractNode.h"

class AbstractIntersectionNode : public AbstractNode
{
public:
  explicit AbstractIntersectionNode(const ModuleInstantiation *mi) : AbstractNode(mi) {}

  VisitResult accept(State &state, Visitor &visitor) const override;
  std::string toString() const override;
  std::string name() const override;
};
