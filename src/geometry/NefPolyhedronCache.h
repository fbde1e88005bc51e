// The process-wide cache of evaluated exact polyhedra by node id. This library is below
// the CGAL bridge, so the polyhedron type is incomplete here: the cache only holds shared
// pointers, and insert, which needs the memory size, is compiled where the type is known.
#pragma once

#include "LruCache.h"

#include <cstdint>
#include <memory>
#include <string>

class CGAL_Nef_polyhedron;

struct NefPolyhedronCacheEntry
{
  std::shared_ptr<const CGAL_Nef_polyhedron> N;
  // What the innermost open capture buffer held when the entry was made.
  std::string msg;
};

class NefPolyhedronCache
{
public:
  static constexpr int32_t defaultMaxSize = 104857600;

  // A cache of its own, for callers that must not share the process-wide one.
  explicit NefPolyhedronCache(int32_t maxSize = defaultMaxSize) : cache(maxSize) {}

  static NefPolyhedronCache *instance();

  bool contains(const std::string &id) const { return cache.contains(id); }
  // The key must be present; the entry becomes the most recent.
  std::shared_ptr<const CGAL_Nef_polyhedron> get(const std::string &id);

  // False when the polyhedron costs more than the limit; an earlier entry of the id is
  // gone then as well. An empty pointer is stored with cost 0. Takes any shared pointer
  // to a (const) CGAL_Nef_polyhedron; the type must be complete at the call.
  template <class NefPointer>
  bool insert(const std::string &id, const NefPointer &N)
  {
    const std::shared_ptr<const CGAL_Nef_polyhedron> held = N;
    return insertWithCost(id, held, N ? cacheCost(N->memorySize()) : 0);
  }

  int32_t maxSize() const { return cache.maxCost(); }
  void setMaxSize(int32_t limit) { cache.setMaxCost(limit); }
  int32_t totalCost() const { return cache.totalCost(); }
  size_t size() const { return cache.size(); }
  void clear() { cache.clear(); }
  // The entry count and the total cost, as two messages.
  void print() const;

private:
  bool insertWithCost(const std::string &id, const std::shared_ptr<const CGAL_Nef_polyhedron> &N, int32_t cost);

  LruCache<NefPolyhedronCacheEntry> cache;
};
