// Lazy dumping of the tree into its text cache, and the ids made from the texts.
#include "NodeTree.h"

#include "AbstractNode.h"
#include "ModuleInstantiation.h"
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

// The id of a node is its text with the layout removed, which is the node's own text
// without layout, then ";" or "{", each child's modifier marks and id, and "}". Building
// it that way never holds the indented texts: those grow with the square of the depth
// for every node, so a deeply nested model would need gigabytes just for its keys.
void NodeTree::buildIds(const AbstractNode &node)
{
  std::string id = removeLayoutWhitespace(node.toString()) + node.cacheKeyText();
  if (node.children.empty()) {
    id += ";";
  }
  else {
    id += "{";
    for (const AbstractNode *child : node.children) {
      if (!child) continue;
      buildIds(*child);
      if (child->modinst && child->modinst->tagBackground) id += "%";
      if (child->modinst && child->modinst->tagHighlight) id += "#";
      id += idCache.get(*child);
    }
    id += "}";
  }
  idCache.insert(node, id);
}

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
    NodeDumper dumper(nodeCache, &node);
    Traverser traverser(dumper, *rootNode, TraversalOrder::PreAndPostOrder);
    traverser.run();
  }
  return nodeCache.get(node);
}

const std::string &NodeTree::getIdString(const AbstractNode &node)
{
  if (idCache.contains(node)) return idCache.get(node);

  if (rootNode) buildIds(*rootNode);
  return idCache.get(node);
}
