// Names, text and dispatch of the CSG operation node.
#include "CsgNode.h"

#include "Visitor.h"

// Derives both the node's name and its text from the operation type, so the two cannot drift
// apart; accept hands the node to the visitor's matching overload.
CsgNode::CsgNode(const ModuleInstantiation *mi, CsgOperation type) : AbstractNode(mi), type(type)
{
  NodeBaseLink<CsgNode, AbstractNode>::install();
}

VisitResult CsgNode::accept(State &state, Visitor &visitor) const { return visitor.visit(state, *this); }

std::string CsgNode::toString() const { return name() + "()"; }

std::string CsgNode::name() const
{
  switch (type) {
  case CsgOperation::Union: return "union";
  case CsgOperation::Intersection: return "intersection";
  case CsgOperation::Difference: return "difference";
  case CsgOperation::Minkowski: return "minkowski";
  case CsgOperation::Hull: return "hull";
  }
  // Reached only for a value outside the enumerators.
  return "union";
}
