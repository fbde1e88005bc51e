// The node of "linear_extrude" (and its deprecated keyword "dxf_linear_extrude"): the
// call's evaluated parameters, read by the geometry evaluator to sweep a 2D profile
// upward, optionally twisting and scaling it; its text is its id and cache key.
#pragma once

#include "AbstractPolyNode.h"
#include "DrawingSource.h"
#include "FragmentResolution.h"

#include <string>

class LinearExtrudeNode : public AbstractPolyNode, public ResolutionFields
{
public:
  explicit LinearExtrudeNode(const ModuleInstantiation *mi);

  VisitResult accept(State &state, Visitor &visitor) const override;
  std::string toString() const override;
  std::string name() const override { return "linear_extrude"; }

  int convexity = 0;
  int slices = 0;
  double height = 100;
  double twist = 0;
  double origin_x = 0, origin_y = 0;
  double scale_x = 1, scale_y = 1;
  bool center = false;
  bool has_twist = false;
  // Set only in the file form; the profile is then read from the drawing.
  std::string filename;
  std::string layername;

  // The drawing of the file form; the scale of the top is also the scale it is read with.
  DrawingSource drawingSource() const { return {filename, layername, origin_x, origin_y, scale_x}; }
};
