// The file frame shared by every geometry writer: opening the output, choosing the
// writer by geometry class and format, and reporting files that could not be written.
#include "export.h"

#include "CGAL_Nef_polyhedron.h"
#include "DrawingExport.h"
#include "Messages.h"
#include "PendingFile.h"
#include "PolySet.h"
#include "Polygon2d.h"

#include <boost/format.hpp>
#include <fstream>

namespace {

// A pairing the driver's dimension check rules out: an internal error, not the user's.
bool invariantFailure(const char *what)
{
  printMessage(std::string("ERROR: internal: ") + what);
  return false;
}

} // namespace

bool writeGeometry(const Geometry *geometry, std::ostream &output, ExportFormat format)
{
  if (const auto *nef = dynamic_cast<const CGAL_Nef_polyhedron *>(geometry)) {
    switch (format) {
    case ExportFormat::STL: return writeStlFromNef(*nef, output);
    case ExportFormat::OFF: return writeOff(*nef, output);
    case ExportFormat::AMF: return writeAmf(*nef, output);
    case ExportFormat::DXF: return invariantFailure("Export Nef polyhedron as DXF not supported");
    default: return invariantFailure("Unknown file format");
    }
  }
  if (const auto *ps = dynamic_cast<const PolySet *>(geometry)) {
    switch (format) {
    case ExportFormat::STL: return writeStlFromPolySet(*ps, output);
    case ExportFormat::OFF: return writeOffFromPolySet(*ps, output);
    case ExportFormat::AMF: return writeAmfFromPolySet(*ps, output);
    default: return invariantFailure("Unsupported file format");
    }
  }
  if (const auto *polygon = dynamic_cast<const Polygon2d *>(geometry)) {
    switch (format) {
    case ExportFormat::DXF: writeDxf(*polygon, output); return true;
    case ExportFormat::SVG: writeSvg(*polygon, output); return true;
    default: return invariantFailure("Unsupported file format");
    }
  }
  return invariantFailure("Not implemented");
}

bool writeGeometryFile(const Geometry *geometry, ExportFormat format, const char *fileName,
                       const char *displayName)
{
  // Written beside the target and renamed when complete: a failed write leaves nothing.
  PendingFile pending(fileName);
  std::ofstream output(pending.name(), std::ios::out | std::ios::trunc);
  if (!output.is_open()) {
    printMessage(str(boost::format("Can't open file \"%s\" for export") % displayName));
    return false;
  }
  bool written = false;
  try {
    // Buffered text reaches the disk at the latest when the file is closed, so a full
    // disk may only show there.
    output.exceptions(std::ios::badbit | std::ios::failbit);
    written = writeGeometry(geometry, output, format);
    output.close();
  }
  catch (const std::ios::failure &) {
    printMessage(str(boost::format("ERROR: \"%s\" write error. (Disk full?)") % displayName));
    return false;
  }
  if (!written) return false;
  if (!pending.commit()) {
    printMessage(str(boost::format("ERROR: \"%s\" write error. (Disk full?)") % displayName));
    return false;
  }
  return true;
}
