// The base of nodes whose evaluation yields one polygon or polyhedron set, so that
// visitors can treat them alike.
#pragma once

#include "AbstractNode.h"

class AbstractPolyNode : public AbstractNode
{
public:
  explicit AbstractPolyNode(const ModuleInstantiation *mi) : AbstractNode(mi) {}

  VisitResult accept(State &state, Visitor &visitor) const override;
};
