// Lazy dumping of the tree into its text cache, and the ids made from the texts.
#include "NodeTree.h"

#include "AbstractNode.h"
#include "NodeDumper.h"
#include "Traverser.h"

namespace {
// Quoted strings are written with \t \n \r \" \\ escaped by a backslash, so inside one a
// backslash takes the next character with it and an unescaped double quote ends it.
std::string removeLayoutWhitespace(const std::string &text)
{
  std::string result;
  result.reserve(text.size());
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      result += c;
      if (c == '\\' && i + 1 < text.size()) {
        result += text[++i];
      }
      else if (c == '"') {
        inString = false;
      }
    }
    else if (c == '"') {
      inString = true;
      result += c;
    }
    else if (c != '\n' && c != ' ' && c != '\t' && c != '\r') {
      result += c;
    }
  }
  return result;
}
} // namespace

void NodeTree::setRoot(const AbstractNode *root)
{
  rootNode = root;
  nodeCache.clear();
}

const std::string &NodeTree::getString(const AbstractNode &node)
{
  if (nodeCache.contains(node)) return nodeCache.get(node);

  nodeCache.clear();
  idCache.clear();
  if (rootNode) {
    NodeDumper dumper(nodeCache, false);
    Traverser traverser(dumper, *rootNode, TraversalOrder::PreAndPostOrder);
    traverser.run();
  }
  return nodeCache.get(node);
}

const std::string &NodeTree::getIdString(const AbstractNode &node)
{
  if (idCache.contains(node)) return idCache.get(node);

  idCache.insert(node, removeLayoutWhitespace(getString(node)));
  return idCache.get(node);
}
