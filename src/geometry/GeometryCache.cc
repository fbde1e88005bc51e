// The geometry cache: its singleton, the entry cost and the report.
#include "GeometryCache.h"

#include "Geometry.h"
#include "Messages.h"

#include <boost/format.hpp>

// Supplies the shared cache, which the first call of instance creates and nothing here deletes,
// and charges an entry the cacheCost of its geometry's memorySize. The report goes out through
// printMessage.
GeometryCache *GeometryCache::instance()
{
  static GeometryCache *theInstance = new GeometryCache();
  return theInstance;
}

bool GeometryCache::insert(const std::string &id, const std::shared_ptr<const Geometry> &geom)
{
  return insertWithCost(id, geom, geom ? cacheCost(geom->memorySize()) : 0);
}

void GeometryCache::print() const
{
  printMessage(str(boost::format("Geometries in cache: %d") % size()));
  printMessage(str(boost::format("Geometry cache size in bytes: %d") % totalCost()));
}
