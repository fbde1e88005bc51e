// The poly node's dispatch.
#include "AbstractPolyNode.h"

#include "Visitor.h"

VisitResult AbstractPolyNode::accept(State &state, Visitor &visitor) const { return visitor.visit(state, *this); }
