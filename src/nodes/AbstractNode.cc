// The base node: construction and numbering, ownership of the children, the root-tag
// search and the stream output.
#include "AbstractNode.h"

#include "ModuleInstantiation.h"
#include "Visitor.h"

// Numbers nodes from one shared counter as they are constructed, so a parent made before its
// children has the lower index. Deleting a node deletes its whole subtree, so a node may sit in
// only one children list. The default text calls the virtual name(), so overriding name() alone
// changes both.
int AbstractNode::nextIndex = 0;

AbstractNode::AbstractNode(const ModuleInstantiation *mi) : modinst(mi), mark(0), nodeIndex(nextIndex++) {}

AbstractNode::~AbstractNode()
{
  for (AbstractNode *child : children) {
    delete child;
  }
}

VisitResult AbstractNode::accept(State &state, Visitor &visitor) const { return visitor.visit(state, *this); }

std::string AbstractNode::toString() const { return name() + "()"; }

std::string AbstractNode::name() const { return "group"; }

std::string AbstractNode::cacheKeyText() const { return std::string(); }

AbstractNode *findRootTaggedNode(const AbstractNode &node)
{
  for (AbstractNode *child : node.children) {
    if (!child) continue;
    // Tested before descending, so an outer tag wins over one nested inside it.
    if (child->modinst && child->modinst->tagRoot) return child;
    if (AbstractNode *found = findRootTaggedNode(*child)) return found;
  }
  return nullptr;
}

std::ostream &operator<<(std::ostream &stream, const AbstractNode &node)
{
  stream << node.toString();
  return stream;
}
