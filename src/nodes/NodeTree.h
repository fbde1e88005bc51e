// The root of an instantiated tree with its node texts and node ids, both made on
// first request and kept until the tree is dumped again.
#pragma once

#include "NodeCache.h"

#include <string>

class AbstractNode;

class NodeTree
{
public:
  NodeTree() = default;

  // Forgets the texts; the ids stay.
  void setRoot(const AbstractNode *root);
  const AbstractNode *root() const { return rootNode; }

  // The node's text; empty when the node is not part of the tree. Valid until the
  // next call that dumps the tree again.
  const std::string &getString(const AbstractNode &node);
  // The node's text without the newlines, spaces, tabs and carriage returns that lay
  // it out: the key of the geometry caches. Quoted strings are kept whole, so nodes
  // that differ only inside a string keep different ids.
  const std::string &getIdString(const AbstractNode &node);

private:
  // Fills the id cache for the node's whole subtree.
  void buildIds(const AbstractNode &node);

  const AbstractNode *rootNode = nullptr;
  NodeCache nodeCache;
  NodeCache idCache;
};
