// One closed outline of a 2D outline set: its vertices (the last joins the first, which
// is not repeated) and whether it bounds filled area or a hole.
#pragma once

#include "Linalg.h"

#include <vector>

struct PolygonOutline
{
  std::vector<Vec2> vertices;
  // True for an outer outline, false for a hole. The vertex order is not checked
  // against it; the clipping code decides orientation by the vertices.
  bool positive = true;
};
