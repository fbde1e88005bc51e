// Building node trees by hand in tests: the module calls the nodes point to, and adding a
// new node under a parent.
#pragma once

#include "AbstractNode.h"
#include "ModuleInstantiation.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace nodebuilders {

// The calls the nodes point to; they outlive the trees of a test, as in a real run.
class Calls
{
public:
  // modifiers: any of '!', '#', '%'.
  const ModuleInstantiation *make(const std::string &name, const std::string &modifiers = "")
  {
    calls.push_back(std::make_unique<ModuleInstantiation>(name));
    ModuleInstantiation &mi = *calls.back();
    mi.tagRoot = modifiers.find('!') != std::string::npos;
    mi.tagHighlight = modifiers.find('#') != std::string::npos;
    mi.tagBackground = modifiers.find('%') != std::string::npos;
    return &mi;
  }

private:
  std::vector<std::unique_ptr<ModuleInstantiation>> calls;
};

// Appends a new node to parent's children and returns it.
template <class Node, class... Args> Node *add(AbstractNode *parent, Args &&...args)
{
  Node *node = new Node(std::forward<Args>(args)...);
  parent->children.push_back(node);
  return node;
}

} // namespace nodebuilders
