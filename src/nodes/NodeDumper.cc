// How a node's text is put together from its own text and its finished children.
#include "NodeDumper.h"

#include "AbstractNode.h"
#include "ModuleInstantiation.h"
#include "NodeCache.h"
#include "State.h"

#include <sstream>

// Each node is visited twice. The prefix visit deepens the indent; the postfix visit joins the
// node's own text with its children's cached texts, stores the result and lists the node under its
// parent's index. A node that already has a text returns early in both phases, which keeps the
// indent balanced.
VisitResult NodeDumper::visit(State &state, const AbstractNode &node)
{
  if (cache.contains(node)) return VisitResult::Prune;

  if (state.isPrefix()) {
    currentIndent += "\t";
  }
  else if (state.isPostfix() && !currentIndent.empty()) {
    // Undone before any text is written, so the root's line has no tab and its children's lines
    // have one.
    currentIndent.pop_back();
  }

  if (state.isPostfix()) {
    std::ostringstream text;
    text << currentIndent;
    if (idPrefix) text << "n" << node.index() << ":";
    text << node.toString();
    auto found = visitedChildren.find(node.index());
    if (found == visitedChildren.end() || found->second.empty()) {
      text << ";";
    }
    else {
      text << " {\n";
      for (const AbstractNode *child : found->second) {
        // Marks land before the child's tabs, since its cached text starts with its indent.
        if (child->modinst && child->modinst->tagBackground) text << "%";
        if (child->modinst && child->modinst->tagHighlight) text << "#";
        text << cache.get(*child) << "\n";
      }
      text << currentIndent << "}";
    }
    cache.insert(node, text.str());
    // Must come after the loop above, which reads these texts.
    if (keepOnly && found != visitedChildren.end()) {
      for (const AbstractNode *child : found->second) {
        if (child != keep) cache.remove(*child);
      }
    }

    if (found != visitedChildren.end()) visitedChildren.erase(found);
    if (state.parent()) visitedChildren[state.parent()->index()].push_back(&node);
  }
  return VisitResult::Continue;
}
