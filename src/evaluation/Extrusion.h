// The meshes of the two extrusions, built straight from a 2D profile as triangles: the
// linear one slice by slice between two transformed copies of the profile, the
// rotational one ring by ring round the z axis. No Boolean operation is involved.
#pragma once

class LinearExtrudeNode;
class RotateExtrudeNode;
class Polygon2d;
class PolySet;

namespace Extrusion {

// A new 3D mesh owned by the caller; empty for a height of 0; null, after the warning
// of non-finite parameters, when a coordinate would leave the double range. The node's
// parameters must be finite (the evaluator refuses the others). Every outline is walked
// in the winding its flag asks for (outer counter-clockwise, holes clockwise), so a
// profile stored the other way round still gives outward walls. A top scaled to a line
// or a point is closed by the walls alone.
PolySet *linearExtrude(const LinearExtrudeNode &node, const Polygon2d &profile);

// A new 3D mesh owned by the caller, or null, after the error, when an outline has
// points on both sides of the axis. An outline at negative x is wound the other way,
// so that its surface faces outward like its mirror image at positive x.
PolySet *rotateExtrude(const RotateExtrudeNode &node, const Polygon2d &profile);

} // namespace Extrusion
