// Flattening a term into product entries, the preview's box, and the list's text.
#include "CSGProductList.h"

#include "Geometry.h"
#include "GeometryHelpers.h"
#include "MatrixText.h"
#include "NumberFormat.h"

#include <algorithm>
#include <vector>

namespace {
// Four rows of four numbers, each right-aligned to the widest of the sixteen.
std::string matrixRows(const Transform3 &matrix)
{
  std::string texts[16];
  size_t width = 0;
  for (int i = 0; i < 16; ++i) {
    texts[i] = formatGeneralNumber(matrix.matrix()(i / 4, i % 4));
    width = std::max(width, texts[i].size());
  }
  std::string out;
  for (int i = 0; i < 16; ++i) {
    if (i % 4 != 0) out += " ";
    else if (i > 0) out += "\n";
    out += std::string(width - texts[i].size(), ' ') + texts[i];
  }
  return out;
}
} // namespace

void CSGProductList::importTerm(const std::shared_ptr<CSGTerm> &term, CSGTerm::Type type, int flag)
{
  // Left-deep chains (a union of many children, a product of many factors) are walked
  // along their left operands in a loop, so only right operands nest calls.
  struct Pending
  {
    const CSGTerm *term;
    CSGTerm::Type type;
    int flag;
  };
  std::vector<Pending> rights;
  const CSGTerm *t = term.get();
  while (true) {
    if (t) {
      flag |= t->flag;
      if (t->type == CSGTerm::Primitive) {
        products.push_back({t->geom, t->matrix, t->color, type, t->label, flag});
      }
      else {
        rights.push_back({t->right.get(), t->type, flag});
        t = t->left.get();
        continue;
      }
    }
    if (rights.empty()) return;
    t = rights.back().term;
    type = rights.back().type;
    flag = rights.back().flag;
    rights.pop_back();
  }
}

BoundingBox CSGProductList::getBoundingBox() const
{
  BoundingBox box;
  for (const auto &entry : products) {
    if (entry.type == CSGTerm::Difference || !entry.geom) continue;
    const BoundingBox own = entry.geom->getBoundingBox();
    if (own.isEmpty()) continue;
    box.extend(transformBoundingBox(entry.matrix, own));
  }
  return box;
}

std::string CSGProductList::dump(bool full) const
{
  std::string out;
  bool first = true;
  for (const auto &entry : products) {
    switch (entry.type) {
    case CSGTerm::Union:
      if (!first) out += "\n";
      out += "+";
      break;
    case CSGTerm::Difference: out += " -"; break;
    case CSGTerm::Intersection: out += " *"; break;
    default: break;
    }
    first = false;
    out += entry.label;
    if (full) {
      out += " polyset: \n" + (entry.geom ? entry.geom->dump() : std::string("(no geometry)")) + "\n";
      out += " matrix: \n" + matrixRows(entry.matrix) + "\n";
      out += " color: \n" + matrixText({entry.color[0], entry.color[1], entry.color[2], entry.color[3]}, "\n") + "\n";
    }
  }
  return out + "\n";
}
