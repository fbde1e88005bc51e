// Leaf terms over boxes for the tests of CSG terms, product lists and the normaliser,
// and a walk that finds operation terms with a missing operand.
#pragma once

#include "CSGTerm.h"
#include "PolySet.h"

#include <memory>
#include <string>

namespace csgtest {

using Term = std::shared_ptr<CSGTerm>;

// A closed box surface, enough for a bounding box.
inline std::shared_ptr<const Geometry> boxGeometry(const Vec3 &low, const Vec3 &high)
{
  auto ps = std::make_shared<PolySet>(3);
  const Vec3 c[8] = {{low.x(), low.y(), low.z()},    {high.x(), low.y(), low.z()}, {high.x(), high.y(), low.z()},
                     {low.x(), high.y(), low.z()},   {low.x(), low.y(), high.z()}, {high.x(), low.y(), high.z()},
                     {high.x(), high.y(), high.z()}, {low.x(), high.y(), high.z()}};
  const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  for (const auto &f : faces) {
    ps->beginPolygon();
    for (int i : f) ps->addVertex(c[i]);
  }
  return ps;
}

inline Term prim(const std::string &label, const Vec3 &low, const Vec3 &high,
                 const Transform3 &matrix = Transform3::Identity())
{
  return std::make_shared<CSGTerm>(boxGeometry(low, high), matrix, Rgba(-1, -1, -1, -1), label);
}

// The unit cube moved along x.
inline Term prim(const std::string &label, double x = 0) { return prim(label, Vec3(x, 0, 0), Vec3(x + 1, 1, 1)); }

inline Term emptyPrim(const std::string &label)
{
  return std::make_shared<CSGTerm>(std::make_shared<PolySet>(3), Transform3::Identity(), Rgba(-1, -1, -1, -1), label);
}

// Operation terms made directly, without the pruning of combine.
inline Term op(CSGTerm::Type type, const Term &left, const Term &right)
{
  return std::make_shared<CSGTerm>(type, left, right);
}
inline Term U(const Term &l, const Term &r) { return op(CSGTerm::Union, l, r); }
inline Term I(const Term &l, const Term &r) { return op(CSGTerm::Intersection, l, r); }
inline Term D(const Term &l, const Term &r) { return op(CSGTerm::Difference, l, r); }

inline bool hasMissingOperand(const Term &term)
{
  if (!term || term->type == CSGTerm::Primitive) return false;
  if (!term->left || !term->right) return true;
  return hasMissingOperand(term->left) || hasMissingOperand(term->right);
}

inline std::string dumpOrNull(const Term &term) { return term ? term->dump() : "null"; }

} // namespace csgtest
