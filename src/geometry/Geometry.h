// The abstract base of every evaluation result: 2D outline sets, meshes and exact
// polyhedra travel through the evaluator and the caches as pointers to this.
#pragma once

#include "Linalg.h"

#include <cstddef>
#include <string>

class Geometry
{
public:
  Geometry() = default;
  Geometry(const Geometry &) = default;
  Geometry &operator=(const Geometry &) = default;
  virtual ~Geometry();

  // Estimated bytes held; the geometry caches use it as the cost of an entry.
  virtual size_t memorySize() const = 0;
  virtual BoundingBox getBoundingBox() const = 0;
  // A text for diagnostics.
  virtual std::string dump() const = 0;
  // 2 or 3.
  virtual unsigned int getDimension() const = 0;
  virtual bool isEmpty() const = 0;
  // A new heap copy that the caller owns.
  virtual Geometry *copy() const = 0;

  // The convexity hint handed on to the renderers.
  int convexity = 1;
};
