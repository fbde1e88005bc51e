// Walks a node tree depth-first for one visitor, visiting each node before its
// children, after them, or both.
#pragma once

#include "VisitResult.h"

class AbstractNode;
class State;
class Visitor;

class Traverser
{
public:
  Traverser(Visitor &visitor, const AbstractNode &root, TraversalOrder order)
      : visitor(visitor), root(root), order(order)
  {}
  virtual ~Traverser() = default;

  // Abort when a visit aborted, otherwise Continue.
  VisitResult run();
  // One node and its subtree; every child's walk starts from a copy of the node's own
  // state, so what a prefix visit sets reaches the subtree and nothing else.
  VisitResult walk(const AbstractNode &node, const State &state);

private:
  Visitor &visitor;
  const AbstractNode &root;
  TraversalOrder order;
};
