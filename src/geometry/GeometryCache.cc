// The geometry cache: its singleton, the entry cost and the report.
#include "GeometryCache.h"

#include "Geometry.h"
#include "Messages.h"

#include <boost/format.hpp>

GeometryCache *GeometryCache::instance()
{
  static GeometryCache *theInstance = new GeometryCache();
  return theInstance;
}

std::shared_ptr<const Geometry> GeometryCache::get(const std::string &id)
{
  const GeometryCacheEntry *entry = cache.get(id);
  return entry ? entry->geom : nullptr;
}

bool GeometryCache::insert(const std::string &id, const std::shared_ptr<const Geometry> &geom)
{
  const int32_t cost = geom ? cacheCost(geom->memorySize()) : 0;
  return cache.insert(id, std::make_unique<GeometryCacheEntry>(GeometryCacheEntry{geom, capturedMessageText()}),
                      cost);
}

void GeometryCache::print() const
{
  printMessage(str(boost::format("Geometries in cache: %d") % cache.size()));
  printMessage(str(boost::format("Geometry cache size in bytes: %d") % cache.totalCost()));
}
