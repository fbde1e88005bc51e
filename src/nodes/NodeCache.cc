// The index-addressed string cache behind node texts and ids.
#include "NodeCache.h"

#include "AbstractNode.h"

namespace {
const std::string noEntry;
}

bool NodeCache::contains(const AbstractNode &node) const { return !get(node).empty(); }

const std::string &NodeCache::get(const AbstractNode &node) const
{
  // Indices come from a counter that starts at 0 or 1; a negative one has no entry.
  const int index = node.index();
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return noEntry;
  return entries[index];
}

void NodeCache::insert(const AbstractNode &node, const std::string &text)
{
  const int index = node.index();
  if (index < 0) return;
  if (static_cast<size_t>(index) >= entries.size()) entries.resize(index + 1);
  entries[index] = text;
}

void NodeCache::clear() { entries.clear(); }

void NodeCache::remove(const AbstractNode &node)
{
  const int index = node.index();
  if (index >= 0 && static_cast<size_t>(index) < entries.size()) std::string().swap(entries[index]);
}
