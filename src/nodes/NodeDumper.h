// The visitor that builds every node's text bottom-up: its own text, then its
// children's texts in braces, one tab of indentation per level of depth.
#pragma once

#include "Visitor.h"

#include <list>
#include <map>
#include <string>

class NodeCache;

class NodeDumper : public Visitor
{
public:
  // Run it with a Traverser in PreAndPostOrder over the subtree to dump.
  explicit NodeDumper(NodeCache &cache, bool idPrefix = false) : cache(cache), idPrefix(idPrefix) {}

  VisitResult visit(State &state, const AbstractNode &node) override;

private:
  NodeCache &cache;
  // When set, each node's own line begins with "n", its index and ":".
  bool idPrefix;
  std::string currentIndent;
  // The children of each node whose texts are finished, by the parent's index.
  std::map<int, std::list<const AbstractNode *>> visitedChildren;
};
