// The process-wide cache of evaluated meshes and 2D outline sets by node id, so that a
// subtree that occurs again is not evaluated again.
#pragma once

#include "LruCache.h"

#include <cstdint>
#include <memory>
#include <string>

class Geometry;

struct GeometryCacheEntry
{
  std::shared_ptr<const Geometry> geom;
  // What the innermost open capture buffer held when the entry was made.
  std::string msg;
};

class GeometryCache
{
public:
  static constexpr int32_t defaultMaxSize = 104857600;

  // A cache of its own, for callers that must not share the process-wide one.
  explicit GeometryCache(int32_t maxSize = defaultMaxSize) : cache(maxSize) {}

  static GeometryCache *instance();

  bool contains(const std::string &id) const { return cache.contains(id); }
  // The key must be present; the entry becomes the most recent.
  std::shared_ptr<const Geometry> get(const std::string &id);
  // False when the geometry costs more than the limit; an earlier entry of the id is
  // gone then as well. An empty pointer is stored with cost 0.
  bool insert(const std::string &id, const std::shared_ptr<const Geometry> &geom);
  int32_t maxSize() const { return cache.maxCost(); }
  void setMaxSize(int32_t limit) { cache.setMaxCost(limit); }
  int32_t totalCost() const { return cache.totalCost(); }
  size_t size() const { return cache.size(); }
  // The entry count and the total cost, as two messages.
  void print() const;

private:
  LruCache<GeometryCacheEntry> cache;
};
