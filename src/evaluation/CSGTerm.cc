// Building CSG terms: their boxes, the pruning rules of combine, and the infix text.
#include "CSGTerm.h"

#include "Geometry.h"
#include "GeometryHelpers.h"

#include <vector>

CSGTerm::CSGTerm(const std::shared_ptr<const Geometry> &geom, const Transform3 &matrix, const Rgba &color,
                 const std::string &label)
    : type(Primitive), label(label), flag(None), matrix(matrix), color(color)
{
  if (geom && !geom->isEmpty()) this->geom = geom;
  computeBoundingBox();
}

CSGTerm::CSGTerm(Type type, std::shared_ptr<CSGTerm> left, std::shared_ptr<CSGTerm> right)
    : type(type), left(std::move(left)), right(std::move(right)), flag(None), matrix(Transform3::Identity()),
      color(-1.0f, -1.0f, -1.0f, -1.0f)
{
  computeBoundingBox();
}

CSGTerm::CSGTerm(Type type, CSGTerm *left, CSGTerm *right)
    : CSGTerm(type, std::shared_ptr<CSGTerm>(left), std::shared_ptr<CSGTerm>(right))
{}

CSGTerm::~CSGTerm()
{
  // A chain of many operands (a union of thousands of children is one) would be freed
  // by as many nested destructor calls; operands held only here are moved to a list and
  // released one by one instead.
  std::vector<std::shared_ptr<CSGTerm>> pending;
  auto take = [&pending](std::shared_ptr<CSGTerm> &operand) {
    if (operand && operand.use_count() == 1) pending.push_back(std::move(operand));
    operand.reset();
  };
  take(right);
  take(left);
  while (!pending.empty()) {
    std::shared_ptr<CSGTerm> term = std::move(pending.back());
    pending.pop_back();
    take(term->right);
    take(term->left);
  }
}

void CSGTerm::computeBoundingBox()
{
  BoundingBox box;
  switch (type) {
  case Primitive:
    if (geom) box = geom->getBoundingBox();
    bbox = transformBoundingBox(matrix, box);
    return;
  case Union:
    box.min() = left->bbox.min().cwiseMin(right->bbox.min());
    box.max() = left->bbox.max().cwiseMax(right->bbox.max());
    break;
  case Intersection:
    // May come out empty, minimum above maximum.
    box.min() = left->bbox.min().cwiseMax(right->bbox.min());
    box.max() = left->bbox.max().cwiseMin(right->bbox.max());
    break;
  case Difference: box = left->bbox; break;
  }
  // An operation's own matrix is the identity, so its box stands as it is.
  bbox = box;
}

bool boxesOverlap(const BoundingBox &a, const BoundingBox &b)
{
  if (a.isEmpty() || b.isEmpty()) return false;
  // Apart when, on some axis, one box starts beyond the other's end; a comparison
  // with NaN is false, so it counts as overlapping.
  for (int i = 0; i < 3; ++i) {
    if (a.min()[i] > b.max()[i] || b.min()[i] > a.max()[i]) return false;
  }
  return true;
}

std::shared_ptr<CSGTerm> CSGTerm::combine(Type type, const std::shared_ptr<CSGTerm> &left,
                                          const std::shared_ptr<CSGTerm> &right)
{
  if (!right) return type == Intersection ? nullptr : left;
  if (!left) return type == Union ? right : nullptr;
  if (type == Intersection && !boxesOverlap(left->bbox, right->bbox)) return nullptr;
  if (type == Difference && !boxesOverlap(left->bbox, right->bbox)) return left;
  return std::make_shared<CSGTerm>(type, left, right);
}

std::shared_ptr<CSGTerm> CSGTerm::combine(Type type, CSGTerm *left, CSGTerm *right)
{
  return combine(type, std::shared_ptr<CSGTerm>(left), std::shared_ptr<CSGTerm>(right));
}

std::string CSGTerm::dump() const
{
  // Written with a list of pending pieces instead of nested calls: the chain of a union
  // of many thousand children is as deep as it has children.
  struct Piece
  {
    const CSGTerm *term;
    const char *text; // written as it is when set
  };
  std::string out;
  std::vector<Piece> pending{{this, nullptr}};
  while (!pending.empty()) {
    const Piece piece = pending.back();
    pending.pop_back();
    if (piece.text) {
      out += piece.text;
      continue;
    }
    // A missing operand writes nothing.
    if (!piece.term) continue;
    const CSGTerm &t = *piece.term;
    const char *op = nullptr;
    switch (t.type) {
    case Union: op = " + "; break;
    case Intersection: op = " * "; break;
    case Difference: op = " - "; break;
    default: out += t.label; continue;
    }
    out += "(";
    pending.push_back({nullptr, ")"});
    pending.push_back({t.right.get(), nullptr});
    pending.push_back({nullptr, op});
    pending.push_back({t.left.get(), nullptr});
  }
  return out;
}
