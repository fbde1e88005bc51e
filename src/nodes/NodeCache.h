// One string per node, kept by node index: the node texts or the node ids of a tree.
#pragma once

#include <string>
#include <vector>

class AbstractNode;

class NodeCache
{
public:
  NodeCache() = default;
  virtual ~NodeCache() = default;

  // True when the node has a non-empty entry.
  bool contains(const AbstractNode &node) const;
  // The node's entry; the empty string when it has none.
  const std::string &get(const AbstractNode &node) const;
  // Stores the text at the node's index, growing the vector as needed.
  void insert(const AbstractNode &node, const std::string &text);
  // Drops the node's entry and frees its memory.
  void remove(const AbstractNode &node);
  void clear();

private:
  std::vector<std::string> entries;
};
