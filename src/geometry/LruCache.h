// A string-keyed cache with a cost per entry and a cost limit: inserting drops the least
// recently used entries until the new one fits. The geometry caches are made from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

// A memory size as a signed 32-bit cost; sizes beyond its range cost the largest value,
// so that they are refused instead of wrapping to a negative cost.
int32_t cacheCost(size_t memorySize);

// The text of the innermost open message capture buffer, which the geometry caches keep
// with each new entry; empty when no buffer is open.
std::string capturedMessageText();

template <class Entry> class LruCache
{
public:
  explicit LruCache(int32_t maxCost) : maxCostValue(maxCost) { records.max_load_factor(1.0f); }
  LruCache(const LruCache &) = delete;
  LruCache &operator=(const LruCache &) = delete;
  ~LruCache() { clear(); }

  bool contains(const std::string &key) const { return records.count(key) != 0; }

  // Null when the key is absent; otherwise the entry, which becomes the most recent.
  const Entry *get(const std::string &key)
  {
    auto found = records.find(key);
    if (found == records.end()) return nullptr;
    Node *node = &*found;
    if (node != front) {
      unlink(node);
      linkAtFront(node);
    }
    return node->second.entry.get();
  }

  // Takes ownership of the entry. An earlier entry of the key goes first, even when the
  // new one is then refused for costing more than the limit (false).
  bool insert(const std::string &key, std::unique_ptr<Entry> entry, int32_t cost)
  {
    auto old = records.find(key);
    if (old != records.end()) remove(&*old);
    if (cost > maxCostValue) return false;
    trim(maxCostValue - cost);
    auto inserted = records.emplace(key, Record{std::move(entry), cost, nullptr, nullptr});
    totalCostValue += cost;
    linkAtFront(&*inserted.first);
    return true;
  }

  int32_t maxCost() const { return maxCostValue; }
  void setMaxCost(int32_t limit)
  {
    maxCostValue = limit;
    trim(limit);
  }
  int32_t totalCost() const { return totalCostValue; }
  size_t size() const { return records.size(); }

  // Drops entries from the least recently used on, until the total fits the limit.
  void trim(int32_t limit)
  {
    Node *current = back;
    while (current && totalCostValue > limit) {
      Node *moreRecent = current->second.newer;
      remove(current);
      current = moreRecent;
    }
  }

  void clear()
  {
    records.clear();
    front = back = nullptr;
    totalCostValue = 0;
  }

  // The keys from the most recent to the least recent; for reports and tests.
  template <class Function> void forEachByRecency(Function function) const
  {
    for (const Node *node = front; node; node = node->second.older) function(node->first, *node->second.entry);
  }

private:
  struct Record;
  using Node = std::pair<const std::string, Record>;
  struct Record
  {
    std::unique_ptr<Entry> entry;
    int32_t cost;
    Node *newer;
    Node *older;
  };

  void unlink(Node *node)
  {
    Record &record = node->second;
    if (record.newer) record.newer->second.older = record.older;
    else front = record.older;
    if (record.older) record.older->second.newer = record.newer;
    else back = record.newer;
    record.newer = record.older = nullptr;
  }

  void linkAtFront(Node *node)
  {
    node->second.newer = nullptr;
    node->second.older = front;
    if (front) front->second.newer = node;
    front = node;
    if (!back) back = node;
  }

  void remove(Node *node)
  {
    unlink(node);
    totalCostValue -= node->second.cost;
    // By iterator: erasing by a key that lives in the erased element is not safe.
    records.erase(records.find(node->first));
  }

  // Elements of an unordered map keep their addresses, so the recency list can link them.
  std::unordered_map<std::string, Record> records;
  Node *front = nullptr;
  Node *back = nullptr;
  int32_t maxCostValue;
  int32_t totalCostValue = 0;
};
