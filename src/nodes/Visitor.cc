// The defaults of the visits: each forwards to the visit of the node's direct base.
#include "Visitor.h"

#include "AbstractIntersectionNode.h"
#include "AbstractNode.h"
#include "AbstractPolyNode.h"
#include "LeafNode.h"

#include <cstdlib>
#include <iostream>

// NodeBaseLink::base calls this while its conversion pointer is still null. It must not return,
// because the next statement there calls through that pointer.
void nodeBaseLinkMissing(const char *nodeClass)
{
  // A fault of the program, not of a script: no message handler is trusted here.
  std::cerr << "Internal error: " << nodeClass << " was built without installing its NodeBaseLink" << std::endl;
  std::abort();
}

Visitor::~Visitor() = default;

// The headers of this class, AbstractPolyNode and LeafNode are included here, so a plain cast does
// the conversion. The cast also picks the overload: passing node unchanged would call this same
// visit again without end.
VisitResult Visitor::visit(State &state, const AbstractIntersectionNode &node)
{
  return visit(state, static_cast<const AbstractNode &>(node));
}

VisitResult Visitor::visit(State &state, const AbstractPolyNode &node)
{
  return visit(state, static_cast<const AbstractNode &>(node));
}

// Leaves pass through the polygon visit, so a PrimitiveNode nobody overrides goes to LeafNode,
// AbstractPolyNode and then AbstractNode.
VisitResult Visitor::visit(State &state, const LeafNode &node)
{
  return visit(state, static_cast<const AbstractPolyNode &>(node));
}

// The reference returned by base has type BaseClass, which selects the next visit. The pair must
// be the one the node's constructor installs, since each pair has its own conversion pointer.
#define BRELVANE_FORWARD_VISIT(NodeClass, BaseClass)                                                                   \
  VisitResult Visitor::visit(State &state, const NodeClass &node)                                                      \
  {                                                                                                                    \
    return visit(state, NodeBaseLink<NodeClass, BaseClass>::base(node, #NodeClass));                                   \
  }

BRELVANE_FORWARD_VISIT(CgaladvNode, AbstractNode)
BRELVANE_FORWARD_VISIT(CsgNode, AbstractNode)
BRELVANE_FORWARD_VISIT(LinearExtrudeNode, AbstractPolyNode)
BRELVANE_FORWARD_VISIT(RotateExtrudeNode, AbstractPolyNode)
BRELVANE_FORWARD_VISIT(ImportNode, LeafNode)
BRELVANE_FORWARD_VISIT(PrimitiveNode, LeafNode)
BRELVANE_FORWARD_VISIT(TextNode, AbstractPolyNode)
BRELVANE_FORWARD_VISIT(ProjectionNode, AbstractPolyNode)
BRELVANE_FORWARD_VISIT(RenderNode, AbstractNode)
BRELVANE_FORWARD_VISIT(SurfaceNode, LeafNode)
BRELVANE_FORWARD_VISIT(TransformNode, AbstractNode)
BRELVANE_FORWARD_VISIT(ColorNode, AbstractNode)
BRELVANE_FORWARD_VISIT(OffsetNode, AbstractPolyNode)

#undef BRELVANE_FORWARD_VISIT
