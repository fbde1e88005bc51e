// The base of every node of an instantiated tree: it owns its children, remembers the
// call that made it and carries the numbers that the caches and progress reports use.
// As a class of its own it is the plain "group" node.
#pragma once

#include "VisitResult.h"

#include <ostream>
#include <string>
#include <vector>

class ModuleInstantiation;
class State;
class Visitor;

class AbstractNode
{
public:
  // Handed to each new node as its index; the driver sets it to 1 right before it
  // instantiates a script, so the nodes of one run are numbered 1, 2, 3, ...
  static int nextIndex;

  explicit AbstractNode(const ModuleInstantiation *mi);
  AbstractNode(const AbstractNode &) = delete;
  AbstractNode &operator=(const AbstractNode &) = delete;
  virtual ~AbstractNode();

  virtual VisitResult accept(State &state, Visitor &visitor) const;
  // Keyword and parameters as the node text shows them.
  virtual std::string toString() const;
  // The keyword alone.
  virtual std::string name() const;
  // What the geometry cache key needs beyond the node's text; empty for nodes whose
  // text says everything that decides their geometry.
  virtual std::string cacheKeyText() const;

  int index() const { return nodeIndex; }
  int progressMark() const { return mark; }

  // Numbers the subtree in post-order from the progress counter (see Progress.h);
  // the marks are bookkeeping of the reports, not part of what the node describes.
  void progressBegin() const;
  // Reports this node to the installed progress callback, if any.
  void progressStep() const;

  // Owned; in the order in which the call's children produced them.
  std::vector<AbstractNode *> children;
  // Not owned: the call belongs to the parsed script, which outlives the tree.
  const ModuleInstantiation *modinst;

private:
  mutable int mark;
  int nodeIndex;
};

// The first node below (never the node itself), in depth-first pre-order, whose call
// carries the root modifier; null when there is none.
AbstractNode *findRootTaggedNode(const AbstractNode &node);

std::ostream &operator<<(std::ostream &stream, const AbstractNode &node);
