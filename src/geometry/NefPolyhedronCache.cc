// The exact-polyhedron cache: its singleton and the report.
#include "NefPolyhedronCache.h"

#include "Messages.h"

#include <boost/format.hpp>

NefPolyhedronCache *NefPolyhedronCache::instance()
{
  // Allocated on the first call with the default limit; no destructor runs at exit, so other
  // static objects can still use it then.
  static NefPolyhedronCache *theInstance = new NefPolyhedronCache();
  return theInstance;
}

void NefPolyhedronCache::print() const
{
  printMessage(str(boost::format("CGAL Polyhedrons in cache: %d") % size()));
  printMessage(str(boost::format("CGAL cache size in bytes: %d") % totalCost()));
}
