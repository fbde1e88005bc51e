// The node of every transform keyword: it holds one affine matrix, which the
// evaluators apply to the combined result of its children. The keyword that made it
// is not kept, so equal matrices give equal node texts.
#pragma once

#include "AbstractNode.h"
#include "Linalg.h"

class TransformNode : public AbstractNode
{
public:
  explicit TransformNode(const ModuleInstantiation *mi);

  VisitResult accept(State &state, Visitor &visitor) const override;
  // "multmatrix(" and the four rows in the script's own number text.
  std::string toString() const override;
  std::string name() const override;

  Transform3 matrix;
};
