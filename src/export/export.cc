// The file frame shared by every geometry writer: the output opened and completed, and
// the writer chosen by geometry class and format.
#include "export.h"

#include "CGAL_Nef_polyhedron.h"
#include "DrawingExport.h"
#include "Messages.h"
#include "OutputFile.h"
#include "PolySet.h"
#include "Polygon2d.h"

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

bool writeGeometryFile(const Geometry *geometry, ExportFormat format, OutputFile &output)
{
  std::ofstream stream;
  if (!output.open(stream)) return false;
  bool written = false;
  try {
    // A full disk stops the writer at its first failed write, not at the end.
    stream.exceptions(std::ios::badbit | std::ios::failbit);
    written = writeGeometry(geometry, stream, format);
    stream.close();
  }
  catch (const std::ios::failure &) {
    output.discard();
    output.reportWriteFailure();
    return false;
  }
  if (!written) {
    output.discard();
    return false;
  }
  return output.finish(stream);
}
