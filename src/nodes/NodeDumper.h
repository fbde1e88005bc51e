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
  // Keeps only the texts of the traversal's root and of the node given: each child's
  // text is dropped once its parent's text holds it. The texts of all nodes of a deep
  // tree would need memory growing with the cube of its depth.
  NodeDumper(NodeCache &cache, const AbstractNode *keep) : cache(cache), idPrefix(false), keepOnly(true), keep(keep) {}

  VisitResult visit(State &state, const AbstractNode &node) override;

private:
  NodeCache &cache;
  // When set, each node's own line begins with "n", its index and ":".
  bool idPrefix;
  bool keepOnly = false;
  const AbstractNode *keep = nullptr;
  std::string currentIndent;
  // The children of each node whose texts are finished, by the parent's index.
  std::map<int, std::list<const AbstractNode *>> visitedChildren;
};
