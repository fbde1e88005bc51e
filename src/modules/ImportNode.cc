// Text, cache key and geometry of the import node.
#include "ImportNode.h"

#include "DxfData.h"
#include "LibraryPath.h"
#include "Messages.h"
#include "NumberFormat.h"
#include "PolySet.h"
#include "Polygon2d.h"
#include "ScriptValue.h"
#include "StlImport.h"
#include "Visitor.h"

#include <boost/format.hpp>
#include <sstream>

namespace {
// Gives an import call its text, its cache key and its geometry. createGeometry picks the reader
// by type, and the OFF reader is reached through offImport, a pointer shared by the whole program
// that setOffImportFunction replaces. It starts as null, and installing a reader affects only the
// OFF imports built afterwards.
OffImportFunction offImport = nullptr;

PolySet *importOff(const std::string &filename)
{
  // The set is made before the reader is looked for, so the caller gets an object to fill in the
  // convexity on even when no reader is installed.
  auto *ps = new PolySet(3);
  if (offImport) offImport(filename, *ps);
  else printMessage("WARNING: OFF import requires CGAL.");
  return ps;
}
} // namespace

void setOffImportFunction(OffImportFunction function) { offImport = function; }

ImportNode::ImportNode(const ModuleInstantiation *mi, ImportType type)
    : LeafNode(mi), ResolutionFields(0, 2, 12), type(type)
{
  NodeBaseLink<ImportNode, LeafNode>::install();
}

VisitResult ImportNode::accept(State &state, Visitor &visitor) const { return visitor.visit(state, *this); }

std::string ImportNode::name() const { return "import"; }

// Layer, origin and scale are written for every format, although only the DXF branch of
// createGeometry reads them.
std::string ImportNode::toString() const
{
  const auto number = formatGeneralNumber;
  std::ostringstream text;
  text << name() << "(file = ";
  writeQuotedRelativePath(text, filename);
  text << ", layer = ";
  writeQuotedString(text, layername);
  text << ", origin = [" << number(origin_x) << ", " << number(origin_y) << "], scale = " << number(scale)
       << ", convexity = " << convexity << ", $fn = " << number(fn) << ", $fa = " << number(fa)
       << ", $fs = " << number(fs) << ")";
  return text.str();
}

std::string ImportNode::cacheKeyText() const
{
  switch (type) {
  case ImportType::Stl: return "[stl]";
  case ImportType::Off: return "[off]";
  case ImportType::Dxf: return "[dxf]";
  case ImportType::Unknown: break;
  }
  // Reached for Unknown, which breaks out of the switch above.
  return "[unknown]";
}

Geometry *ImportNode::createGeometry() const
{
  Geometry *result = nullptr;
  switch (type) {
  case ImportType::Stl: result = importStl(filename); break;
  case ImportType::Off: result = importOff(filename); break;
  case ImportType::Dxf: {
    const DxfData data(drawingSource(), resolution());
    result = data.toPolygon2d();
    // A drawing without paths leaves nothing to set the convexity on, so this return must come
    // before the shared assignment after the switch.
    if (!result) return nullptr;
    break;
  }
  case ImportType::Unknown:
    printMessage(str(boost::format("ERROR: Unsupported file format while trying to import file '%s'") % filename));
    result = new PolySet(0);
    break;
  }
  result->convexity = convexity;
  return result;
}
