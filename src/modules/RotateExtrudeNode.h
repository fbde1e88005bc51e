// The node of "rotate_extrude" (and its deprecated keyword "dxf_rotate_extrude"): the
// call's evaluated parameters, read by the geometry evaluator to sweep a 2D profile
// round the z axis; its text is its id and cache key.
#pragma once

#include "AbstractPolyNode.h"
#include "DrawingSource.h"
#include "FragmentResolution.h"

#include <string>

class RotateExtrudeNode : public AbstractPolyNode, public ResolutionFields
{
public:
  explicit RotateExtrudeNode(const ModuleInstantiation *mi);

  VisitResult accept(State &state, Visitor &visitor) const override;
  std::string toString() const override;
  std::string name() const override { return "rotate_extrude"; }

  int convexity = 0;
  double origin_x = 0, origin_y = 0;
  // The scale the drawing is read with in the file form; unused otherwise.
  double scale = 0;
  std::string filename;
  std::string layername;

  // The drawing of the file form.
  DrawingSource drawingSource() const { return {filename, layername, origin_x, origin_y, scale}; }
};
