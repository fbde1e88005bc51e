// The process-wide cache of evaluated exact polyhedra by node id. This library is below
// the CGAL bridge, so the polyhedron type is incomplete here: the cache only holds shared
// pointers, and insert, which needs the memory size, is compiled where the type is known.
#pragma once

#include "IdCache.h"

class CGAL_Nef_polyhedron;

class NefPolyhedronCache : public IdCache<CGAL_Nef_polyhedron>
{
public:
  // A cache of its own, for callers that must not share the process-wide one.
  explicit NefPolyhedronCache(int32_t maxSize = defaultMaxSize) : IdCache(maxSize) {}

  static NefPolyhedronCache *instance();

  // False when the polyhedron costs more than the limit; an earlier entry of the id is
  // gone then as well. An empty pointer is stored with cost 0. Takes any shared pointer
  // to a (const) CGAL_Nef_polyhedron; the type must be complete at the call.
  template <class NefPointer> bool insert(const std::string &id, const NefPointer &N)
  {
    const std::shared_ptr<const CGAL_Nef_polyhedron> held = N;
    return insertWithCost(id, held, N ? cacheCost(N->memorySize()) : 0);
  }

  // The entry count and the total cost, as two messages.
  void print() const;
};
