// The node of "union", "difference" and "intersection": it combines its children's
// geometry with one operation and has no parameters of its own.
#pragma once

#include "AbstractNode.h"
#include "CsgOperation.h"

class CsgNode : public AbstractNode
{
public:
  CsgNode(const ModuleInstantiation *mi, CsgOperation type);

  VisitResult accept(State &state, Visitor &visitor) const override;
  std::string toString() const override;
  std::string name() const override;

  CsgOperation type;
};
