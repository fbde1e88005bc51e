// The node of import and its three older keywords: the resolved file, the DXF reading
// parameters, and the reader chosen by type when the evaluator asks for the geometry.
#pragma once

#include "DrawingSource.h"
#include "FragmentResolution.h"
#include "LeafNode.h"

#include <string>

class PolySet;

enum class ImportType { Unknown = 0, Stl = 1, Off = 2, Dxf = 3 };

// Reads an OFF file into the set. This library has no CGAL; a program that links it
// installs the reader (see setOffImportFunction).
using OffImportFunction = void (*)(const std::string &filename, PolySet &result);

// Installs the OFF reader; null takes it away again. Without one, OFF imports warn and
// give an empty mesh.
void setOffImportFunction(OffImportFunction function);

class ImportNode : public LeafNode, public ResolutionFields
{
public:
  ImportNode(const ModuleInstantiation *mi, ImportType type);

  VisitResult accept(State &state, Visitor &visitor) const override;
  std::string toString() const override;
  std::string name() const override;
  // The text does not name the format, but import_stl and import read one file
  // differently, so the cache key does.
  std::string cacheKeyText() const override;
  // A 3D PolySet for STL, OFF and an unknown format (dimension 0 there), a Polygon2d
  // for DXF, or null for a drawing without paths.
  Geometry *createGeometry() const override;

  ImportType type;
  std::string filename;
  std::string layername;
  int convexity = 1;
  double origin_x = 0, origin_y = 0;
  double scale = 1;

  // The DXF reader's file, layer, origin and scale.
  DrawingSource drawingSource() const { return {filename, layername, origin_x, origin_y, scale}; }
};
