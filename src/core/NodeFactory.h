// The node classes live in the layer above the language core; user modules, files and
// the builtin "group" make their plain group nodes through this hook, which that layer
// installs before anything is instantiated.
#pragma once

#include <vector>

class AbstractNode;
class ModuleInstantiation;

class NodeFactory
{
public:
  virtual ~NodeFactory();
  // A new plain group node for the call (it takes the next node index).
  virtual AbstractNode *createGroupNode(const ModuleInstantiation *inst) const = 0;
  // Appends the nodes, in order, as children of node, which owns them from then on.
  // Every module that instantiates its call's body adds the results through this.
  virtual void appendChildren(AbstractNode *node, const std::vector<AbstractNode *> &children) const = 0;
  // Frees a node and its subtree.
  virtual void destroyNode(AbstractNode *node) const = 0;

  static void install(const NodeFactory *factory);
  // The installed factory; aborts with a message when none is installed.
  static const NodeFactory &instance();
};
