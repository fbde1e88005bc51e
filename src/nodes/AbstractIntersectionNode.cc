// The intersection node's dispatch and keyword.
#include "AbstractIntersectionNode.h"

#include "Visitor.h"

// Double dispatch picks the visitor's overload for this type, and toString appends "()" to
// whatever the virtual name returns.
VisitResult AbstractIntersectionNode::accept(State &state, Visitor &visitor) const
{
  return visitor.visit(state, *this);
}

std::string AbstractIntersectionNode::toString() const { return name() + "()"; }

std::string AbstractIntersectionNode::name() const { return "intersection"; }
