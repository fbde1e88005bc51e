// The node of surface: a grid of heights read from a DAT text file or a PNG image,
// made into a closed mesh with walls and a flat bottom below the lowest height.
#pragma once

#include "LeafNode.h"

#include <boost/functional/hash.hpp>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Heights by (line, column); a cell read that is not there reads as 0 and is added.
using HeightData = std::unordered_map<std::pair<int32_t, int32_t>, double, boost::hash<std::pair<int32_t, int32_t>>>;

// At least 8 bytes, starting with the PNG signature.
bool isPngData(const std::vector<unsigned char> &bytes);

class SurfaceNode : public LeafNode
{
public:
  explicit SurfaceNode(const ModuleInstantiation *mi);

  VisitResult accept(State &state, Visitor &visitor) const override;
  std::string toString() const override;
  std::string name() const override;
  // A new 3D PolySet: top triangles, four walls and the bottom polygon.
  Geometry *createGeometry() const override;

  // By the file's first bytes: a PNG image, else DAT text.
  HeightData readHeightData(const std::string &path) const;
  HeightData readDatFile(const std::string &path) const;
  // Luminance of decoded RGBA pixels scaled to 0..100, the image's top row last.
  void convertImage(HeightData &data, const std::vector<unsigned char> &pixels, unsigned width, unsigned height) const;

  std::string filename;
  bool center = false;
  bool invert = false;
  // Not part of the node's text.
  int convexity = 1;
};
