// Where a 2D drawing is read from and how it is placed: the file, the layer, the origin
// and the scale. The import node and the file forms of both extrusions hand theirs to
// the DXF reader (DxfData), as do dxf_dim and dxf_cross.
#pragma once

#include <string>

struct DrawingSource
{
  // The resolved path of the drawing.
  std::string filename;
  // Only this layer is read; empty reads every layer.
  std::string layername;
  // The drawing's point that becomes (0, 0), and the factor applied after that shift
  // (see the DxfData constructor for the BLOCKS section).
  double originX = 0, originY = 0;
  double scale = 1;
};
