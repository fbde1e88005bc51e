// The node of "color": a group of its children that carries one colour for the
// previews. A component below 0 means that no colour was given.
#pragma once

#include "AbstractNode.h"
#include "Linalg.h"

class ColorNode : public AbstractNode
{
public:
  explicit ColorNode(const ModuleInstantiation *mi);

  VisitResult accept(State &state, Visitor &visitor) const override;
  std::string toString() const override;
  std::string name() const override;

  Rgba color;
};
