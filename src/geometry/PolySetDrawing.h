// How a mesh is drawn: which triangles, lines and normals, in which order, sent to a
// drawing sink. PolySet::drawFaces and PolySet::drawEdges send them to OpenGL.
#pragma once

#include "DrawSink.h"

class PolySet;

// One triangle with its face normal; z is added to every vertex. Mirrored reverses
// the winding (second and third vertex swapped) but not the normal.
void drawTriangle(DrawSink &sink, const Vec3 &p0, const Vec3 &p1, const Vec3 &p2, double z, bool mirrored);

// The faces: a 3D set's polygons, or a 2D set as a closed slab centred on z = 0, 1
// thick, or 2.6 when bit 16 of csgmode is set.
void drawPolySetFaces(const PolySet &ps, DrawSink &sink, int csgmode, bool mirrored);

// The edges with lighting off: a 3D set's polygons as line loops; a 2D set's outlines
// flat at z = -0.1 for csgmode 0, else at both faces of the slab joined by verticals.
void drawPolySetEdges(const PolySet &ps, DrawSink &sink, int csgmode);
