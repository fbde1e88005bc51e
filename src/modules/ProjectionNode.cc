// Text and dispatch of the projection node.
#include "ProjectionNode.h"

#include "Visitor.h"

// Sends visitors to the overload for projections and writes both parameters into the text, so that
// a cut and a shadow never share a cache key.
ProjectionNode::ProjectionNode(const ModuleInstantiation *mi) : AbstractPolyNode(mi)
{
  NodeBaseLink<ProjectionNode, AbstractPolyNode>::install();
}

VisitResult ProjectionNode::accept(State &state, Visitor &visitor) const { return visitor.visit(state, *this); }

std::string ProjectionNode::toString() const
{
  return std::string("projection(cut = ") + (cut ? "true" : "false") + ", convexity = " + std::to_string(convexity) +
         ")";
}
