// Small node classes and a store of module calls that the node-tree tests build their
// trees from.
#pragma once

#include "AbstractIntersectionNode.h"
#include "AbstractNode.h"
#include "AbstractPolyNode.h"
#include "LeafNode.h"
#include "ModuleInstantiation.h"
#include "NodeBuilders.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testnodes {

// How often any test node was asked for its text: tells whether a tree was dumped.
inline int textRequests = 0;

// A group-like node with its own keyword and parameter text.
class Named : public AbstractNode
{
public:
  Named(const ModuleInstantiation *mi, std::string keyword, std::string params = "")
      : AbstractNode(mi), keyword(std::move(keyword)), params(std::move(params))
  {}
  std::string toString() const override
  {
    ++textRequests;
    return keyword + "(" + params + ")";
  }
  std::string name() const override { return keyword; }

private:
  std::string keyword;
  std::string params;
};

// A leaf with its own keyword and parameter text; makes no geometry.
class Leaf : public LeafNode
{
public:
  Leaf(const ModuleInstantiation *mi, std::string keyword, std::string params = "")
      : LeafNode(mi), keyword(std::move(keyword)), params(std::move(params))
  {}
  std::string toString() const override
  {
    ++textRequests;
    return keyword + "(" + params + ")";
  }
  std::string name() const override { return keyword; }
  Geometry *createGeometry() const override { return nullptr; }

private:
  std::string keyword;
  std::string params;
};

using nodebuilders::add;
using nodebuilders::Calls;

} // namespace testnodes
