// A CSG term flattened for the preview renderers: its leaves in order, each saying how
// it joins the entries before it. A Union entry starts a new product; the Intersection
// and Difference entries after it cut that product down.
#pragma once

#include "CSGTerm.h"
#include "Linalg.h"

#include <memory>
#include <string>
#include <vector>

class Geometry;

struct CSGProductEntry
{
  // Null for a leaf whose geometry was null or empty.
  std::shared_ptr<const Geometry> geom;
  Transform3 matrix;
  // A component below 0: no colour given.
  Rgba color;
  CSGTerm::Type type;
  std::string label;
  // The OR of the flags of the leaf and of every term above it.
  int flag;
};

class CSGProductList
{
public:
  // Appends the leaves of term, left before right: the left operand joins with the
  // type handed down, the right one with its operation's type. Nothing for null.
  void importTerm(const std::shared_ptr<CSGTerm> &term, CSGTerm::Type type, int flag);

  // The box of every entry with geometry that is not subtracted, each transformed by
  // its entry's matrix; empty when there is none.
  BoundingBox getBoundingBox() const;

  // One line per product: "+a *b -c"; with full, every entry's geometry, matrix and
  // colour as well.
  std::string dump(bool full) const;

  size_t size() const { return products.size(); }

  std::vector<CSGProductEntry> products;
};
