// The depth-first walk and its prune and abort rules.
#include "Traverser.h"

#include "AbstractNode.h"
#include "State.h"
#include "Visitor.h"

// run starts the recursive walk at the root with no parent. An Abort from any visit unwinds every
// level, so the ancestors get no postfix visit either.
VisitResult Traverser::run()
{
  State state(nullptr);
  return walk(root, state) == VisitResult::Abort ? VisitResult::Abort : VisitResult::Continue;
}

VisitResult Traverser::walk(const AbstractNode &node, const State &state)
{
  State s = state;
  // Null children are counted here although the loop below skips them.
  s.setNumChildren(static_cast<unsigned int>(node.children.size()));

  bool visitChildren = true;
  if (order == TraversalOrder::PreOrder || order == TraversalOrder::PreAndPostOrder) {
    s.setPrefix(true);
    VisitResult result = node.accept(s, visitor);
    if (result == VisitResult::Abort) return VisitResult::Abort;
    // Prune skips only the children; the node's own postfix visit still follows.
    if (result == VisitResult::Prune) visitChildren = false;
  }

  if (visitChildren) {
    s.setParent(&node);
    for (const AbstractNode *child : node.children) {
      if (!child) continue;
      if (walk(*child, s) == VisitResult::Abort) return VisitResult::Abort;
    }
  }

  if (order == TraversalOrder::PostOrder || order == TraversalOrder::PreAndPostOrder) {
    // The children saw this node as parent; its postfix visit needs its own parent again, under
    // which NodeDumper lists it.
    s.setParent(state.parent());
    s.setPrefix(false);
    s.setPostfix(true);
    if (node.accept(s, visitor) == VisitResult::Abort) return VisitResult::Abort;
  }
  return VisitResult::Continue;
}
