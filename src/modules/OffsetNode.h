// The node of "offset": distance, corner shape and miter limit of a 2D grow or shrink,
// read by the geometry evaluator; its text is its id and cache key.
#pragma once

#include "AbstractPolyNode.h"
#include "FragmentResolution.h"

#include <string>

// The numbers are the clipping library's join types; Bevel stands for its square join.
enum class JoinType { Bevel = 0, Round = 1, Miter = 2 };

class OffsetNode : public AbstractPolyNode, public ResolutionFields
{
public:
  explicit OffsetNode(const ModuleInstantiation *mi);

  VisitResult accept(State &state, Visitor &visitor) const override;
  std::string toString() const override;
  std::string name() const override { return "offset"; }

  double delta = 1;
  // Handed on for every join, but only part of the text for the miter join.
  double miter_limit = 2;
  JoinType join_type = JoinType::Miter;
};
