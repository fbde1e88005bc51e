// The leaf node's dispatch.
#include "LeafNode.h"

#include "Visitor.h"

VisitResult LeafNode::accept(State &state, Visitor &visitor) const { return visitor.visit(state, *this); }
