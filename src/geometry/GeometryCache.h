// The process-wide cache of evaluated meshes and 2D outline sets by node id, so that a
// subtree that occurs again is not evaluated again.
#pragma once

#include "IdCache.h"

class Geometry;

class GeometryCache : public IdCache<Geometry>
{
public:
  // A cache of its own, for callers that must not share the process-wide one.
  explicit GeometryCache(int32_t maxSize = defaultMaxSize) : IdCache(maxSize) {}

  static GeometryCache *instance();

  // False when the geometry costs more than the limit; an earlier entry of the id is
  // gone then as well. An empty pointer is stored with cost 0.
  bool insert(const std::string &id, const std::shared_ptr<const Geometry> &geom);
  // The entry count and the total cost, as two messages.
  void print() const;
};
