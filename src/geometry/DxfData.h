// The 2D line work of a DXF drawing (its text form): lines, polylines, circles, arcs,
// ellipses and inserted blocks turned into straight segments, chained into open and
// closed paths, and the drawing's dimension entities kept as records.
#pragma once

#include "DrawingSource.h"
#include "FragmentResolution.h"
#include "Linalg.h"

#include <array>
#include <string>
#include <vector>

class Polygon2d;

struct DxfPath
{
  // Indices into DxfData::points, in path order. A closed path repeats its start: its
  // last index denotes a point with the coordinates of its first.
  std::vector<int> indices;
  bool is_closed = false;
  bool is_inner = false;
};

struct DxfDimension
{
  // Group 70: the low three bits choose the kind of dimension.
  int type = 0;
  // Pair k holds groups 10 + k (x) and 20 + k (y).
  std::array<std::array<double, 2>, 7> coords{};
  double angle = 0;
  double length = 0;
  std::string name;
};

class DxfData
{
public:
  DxfData() = default;
  // Reads the source's file; every problem is reported as a warning and reading goes on
  // or ends with what was read so far. Coordinates outside the BLOCKS section are
  // shifted by the origin and then scaled; a non-empty layer name keeps only that layer.
  // Circles, arcs and ellipses are cut into segments at the resolution.
  DxfData(const DrawingSource &source, const FragmentResolution &resolution);
  // The same with each value on its own.
  DxfData(double fn, double fs, double fa, const std::string &filename, const std::string &layername, double xorigin,
          double yorigin, double scale);

  // One positive outline per path, not sanitized; null when there are no paths.
  Polygon2d *toPolygon2d() const;
  int addPoint(double x, double y);
  // Marks the closed paths inner and turns them to one orientation; does nothing when
  // the first path is open.
  void orientPaths();
  std::string dump() const;

  std::vector<Vec2> points;
  std::vector<DxfPath> paths;
  std::vector<DxfDimension> dims;
};
