// The exact-polyhedron cache: its singleton, its stores and the report.
#include "NefPolyhedronCache.h"

#include "Messages.h"

#include <boost/format.hpp>

NefPolyhedronCache *NefPolyhedronCache::instance()
{
  static NefPolyhedronCache *theInstance = new NefPolyhedronCache();
  return theInstance;
}

std::shared_ptr<const CGAL_Nef_polyhedron> NefPolyhedronCache::get(const std::string &id)
{
  const NefPolyhedronCacheEntry *entry = cache.get(id);
  return entry ? entry->N : nullptr;
}

bool NefPolyhedronCache::insertWithCost(const std::string &id, const std::shared_ptr<const CGAL_Nef_polyhedron> &N,
                                        int32_t cost)
{
  return cache.insert(id, std::make_unique<NefPolyhedronCacheEntry>(NefPolyhedronCacheEntry{N, capturedMessageText()}),
                      cost);
}

void NefPolyhedronCache::print() const
{
  printMessage(str(boost::format("CGAL Polyhedrons in cache: %d") % cache.size()));
  printMessage(str(boost::format("CGAL cache size in bytes: %d") % cache.totalCost()));
}
