// The vertices, edges and facets of an exact polyhedron in doubles, for the renderer
// that draws it with OpenGL and must not include CGAL.
#pragma once

#include "Linalg.h"

#include <cstddef>
#include <vector>

class CGAL_Nef_polyhedron;

namespace NefDrawing {

struct Vertex
{
  Vec3 point;
  bool mark;
};

struct Edge
{
  Vec3 source;
  Vec3 target;
  bool mark;
};

// The cycles of one facet side, one after the other in coordinates: cycle k begins at
// cycleStarts[k] and ends where the next begins, or at the end.
struct Facet
{
  std::vector<Vec3> coordinates;
  std::vector<size_t> cycleStarts;
  Vec3 normal; // unit length
  bool mark;
};

struct Lists
{
  std::vector<Vertex> vertices;
  std::vector<Edge> edges;
  std::vector<Facet> facets;
};

// Every vertex; every edge once; every facet side facing an unmarked volume (so a solid
// gives the outer side of each boundary facet), with its cycles of sphere halfedges.
// Nothing for an empty object.
void collect(const CGAL_Nef_polyhedron &N, Lists &lists);

} // namespace NefDrawing
