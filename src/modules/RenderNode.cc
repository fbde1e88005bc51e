// Text and dispatch of the render node.
#include "RenderNode.h"

#include "Visitor.h"

// Starts a render node with a convexity of 1, which stands until the field is assigned, and
// supplies the name and text it is known by.
RenderNode::RenderNode(const ModuleInstantiation *mi) : AbstractNode(mi), convexity(1)
{
  NodeBaseLink<RenderNode, AbstractNode>::install();
}

VisitResult RenderNode::accept(State &state, Visitor &visitor) const { return visitor.visit(state, *this); }

std::string RenderNode::toString() const { return name() + "(convexity = " + std::to_string(convexity) + ")"; }

std::string RenderNode::name() const { return "render"; }
