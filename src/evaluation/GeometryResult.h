// The result of combining a node's children: either a new geometry that the visit may
// change in place, or a shared one (a child's result passed through, a cached object)
// that must be copied before it is changed.
#pragma once

#include "Geometry.h"

#include <memory>

class GeometryResult
{
public:
  // Empty: constant, with no geometry.
  GeometryResult() = default;
  explicit GeometryResult(std::shared_ptr<Geometry> geometry) : isConstValue(false), mutablePtr(std::move(geometry)) {}
  explicit GeometryResult(std::shared_ptr<const Geometry> geometry) : constPtr(std::move(geometry)) {}

  bool isConst() const { return isConstValue; }
  // Set only for a new geometry.
  const std::shared_ptr<Geometry> &ptr() const { return mutablePtr; }
  std::shared_ptr<const Geometry> constptr() const
  {
    return isConstValue ? constPtr : std::shared_ptr<const Geometry>(mutablePtr);
  }
  // The geometry itself when it is new, else a copy of the shared one; null for none.
  std::shared_ptr<Geometry> editable() const
  {
    if (!isConstValue) return mutablePtr;
    return constPtr ? std::shared_ptr<Geometry>(constPtr->copy()) : nullptr;
  }

private:
  bool isConstValue = true;
  std::shared_ptr<Geometry> mutablePtr;
  std::shared_ptr<const Geometry> constPtr;
};
