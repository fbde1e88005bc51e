// The node of the seven primitive keywords: it carries the call's evaluated parameters
// and builds its own mesh (cube, sphere, cylinder, polyhedron) or 2D outlines (square,
// circle, polygon) when the evaluator asks for them.
#pragma once

#include "FragmentResolution.h"
#include "LeafNode.h"
#include "ScriptValue.h"

enum class PrimitiveType { Cube = 0, Sphere = 1, Cylinder = 2, Polyhedron = 3, Square = 4, Circle = 5, Polygon = 6 };

class PrimitiveNode : public LeafNode, public ResolutionFields
{
public:
  PrimitiveNode(const ModuleInstantiation *mi, PrimitiveType type);

  VisitResult accept(State &state, Visitor &visitor) const override;
  std::string toString() const override;
  std::string name() const override;
  // A new PolySet or Polygon2d, empty for sizes out of range; null after a point that
  // cannot be converted, and for a polygon without outlines.
  Geometry *createGeometry() const override;

  bool center = false;
  // Edge lengths of the cube; the square uses x and y.
  double x = 1, y = 1, z = 1;
  double h = 1;
  // Radius of sphere and circle, bottom radius of the cylinder.
  double r1 = 1;
  double r2 = 1;
  PrimitiveType type;
  int convexity = 1;
  ScriptValue points;
  ScriptValue paths;
  ScriptValue faces;
};
