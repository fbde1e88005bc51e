// The shape shared by the two caches of evaluated results: shared pointers to results
// by node id in a cost-limited LRU cache, each entry keeping the text of the innermost
// open capture buffer as it was when the entry was made.
#pragma once

#include "LruCache.h"

#include <cstdint>
#include <memory>
#include <string>

template <class Result> class IdCache
{
public:
  static constexpr int32_t defaultMaxSize = 104857600;

  explicit IdCache(int32_t maxSize) : cache(maxSize) {}

  bool contains(const std::string &id) const { return cache.contains(id); }
  // The key must be present; the entry becomes the most recent.
  std::shared_ptr<const Result> get(const std::string &id)
  {
    const Entry *entry = cache.get(id);
    return entry ? entry->result : nullptr;
  }
  int32_t maxSize() const { return cache.maxCost(); }
  void setMaxSize(int32_t limit) { cache.setMaxCost(limit); }
  int32_t totalCost() const { return cache.totalCost(); }
  size_t size() const { return cache.size(); }
  void clear() { cache.clear(); }

protected:
  // False when the cost is above the limit; an earlier entry of the id is gone then too.
  bool insertWithCost(const std::string &id, const std::shared_ptr<const Result> &result, int32_t cost)
  {
    return cache.insert(id, std::make_unique<Entry>(Entry{result, capturedMessageText()}), cost);
  }

private:
  struct Entry
  {
    std::shared_ptr<const Result> result;
    std::string msg;
  };
  LruCache<Entry> cache;
};
