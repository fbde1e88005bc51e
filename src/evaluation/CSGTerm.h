// One node of the Boolean expression a preview draws: a leaf object (geometry, the
// transform and colour in force at it, and a label naming its node) or the union,
// intersection or difference of two terms. Terms are shared between parents once the
// normaliser has rewritten them, so they always travel as shared pointers.
#pragma once

#include "Linalg.h"

#include <memory>
#include <string>

class Geometry;

class CSGTerm
{
public:
  // Not the numbering of CsgOperation: the product lists rely on these values.
  enum Type : int { Primitive = 0, Union = 1, Intersection = 2, Difference = 3 };
  // Combined by bitwise OR; the renderers count either of the two lowest bits as a
  // highlight.
  enum Flag : int { None = 0, Highlight = 3 };

  // A leaf. Null or empty geometry is not kept: such a leaf has an empty box, so it
  // vanishes from intersections and leaves differences unchanged.
  CSGTerm(const std::shared_ptr<const Geometry> &geom, const Transform3 &matrix, const Rgba &color,
          const std::string &label);
  // An operation over two operands.
  CSGTerm(Type type, std::shared_ptr<CSGTerm> left, std::shared_ptr<CSGTerm> right);
  // The same, taking ownership of the two operands.
  CSGTerm(Type type, CSGTerm *left, CSGTerm *right);
  CSGTerm(const CSGTerm &) = delete;
  CSGTerm &operator=(const CSGTerm &) = delete;
  ~CSGTerm();

  // The operation over left and right, or whichever operand can stand for it when the
  // other is missing or cannot contribute (boxes apart); null when nothing is left.
  static std::shared_ptr<CSGTerm> combine(Type type, const std::shared_ptr<CSGTerm> &left,
                                          const std::shared_ptr<CSGTerm> &right);
  static std::shared_ptr<CSGTerm> combine(Type type, CSGTerm *left, CSGTerm *right);

  void computeBoundingBox();
  // Infix text such as "((cube1 + sphere2) - cylinder3)".
  std::string dump() const;

  Type type;
  std::shared_ptr<const Geometry> geom;
  std::string label;
  std::shared_ptr<CSGTerm> left;
  std::shared_ptr<CSGTerm> right;
  BoundingBox bbox;
  int flag;
  Transform3 matrix;
  // Components -1 when no colour is in force at the leaf; unused in operation terms.
  Rgba color;
};

// True when the boxes share at least a point; a comparison with NaN counts as sharing,
// an empty box shares nothing.
bool boxesOverlap(const BoundingBox &a, const BoundingBox &b);
