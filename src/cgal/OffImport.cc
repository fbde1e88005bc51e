// OFF files read with CGAL's reader into an exact polyhedron and handed on as polygons.
#include "OffImport.h"
#include "PlatformServices.h"

#include "CGALExact.h"
#include "CGALFailureGuard.h"
#include "Messages.h"
#include "PolySet.h"

#include <CGAL/IO/OFF/File_scanner_OFF.h>
#include <CGAL/IO/scan_OFF.h>
#include <boost/format.hpp>
#include <fstream>

namespace {
// Whether the header's counts could be met by the bytes after it. CGAL's reader reserves
// room for the counts before it reads anything, so a header claiming billions of vertices
// in a small file would exhaust memory; every vertex and facet takes at least one byte,
// so a file failing this test would be refused anyway.
bool headerFitsFile(std::istream &in, std::streamoff fileSize)
{
  CGAL::File_scanner_OFF header(in, false);
  if (!in) return false;
  const std::streamoff position = in.tellg();
  if (position < 0) return false;
  const auto remaining = static_cast<std::size_t>(fileSize - position);
  return header.size_of_vertices() <= remaining && header.size_of_facets() <= remaining;
}
} // namespace

void importOffFile(const std::string &filename, PolySet &result)
{
  std::ifstream in;
  if (isRegularFile(filename)) in.open(filename, std::ios::in | std::ios::binary);
  if (!in.is_open()) {
    printMessage(str(boost::format("WARNING: Can't open import file '%s'.") % filename));
    return;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0);
  CGAL_Polyhedron polyhedron;
  try {
    CGALFailureGuard guard;
    if (!headerFitsFile(in, size)) return;
    in.clear();
    in.seekg(0);
    CGAL::scan_OFF(in, polyhedron, false);
    if (in.fail()) return;
  }
  catch (const CGAL::Failure_exception &) {
    return;
  }
  catch (const std::length_error &) {
    return;
  }
  CGALUtils::polySetFromPolyhedron(polyhedron, result);
}
