// Text and dispatch of the offset node.
#include "OffsetNode.h"

#include "NumberFormat.h"
#include "Visitor.h"

#include <sstream>

// Writes the offset as text and hands the node to visitors. The zero resolution is a placeholder
// until the module calls setResolution.
OffsetNode::OffsetNode(const ModuleInstantiation *mi) : AbstractPolyNode(mi), ResolutionFields(0, 0, 0)
{
  NodeBaseLink<OffsetNode, AbstractPolyNode>::install();
}

VisitResult OffsetNode::accept(State &state, Visitor &visitor) const { return visitor.visit(state, *this); }

namespace {
// The word is the one the module accepts for join_type, so the text reads like a call.
const char *joinWord(JoinType type)
{
  switch (type) {
  case JoinType::Bevel: return "bevel";
  case JoinType::Round: return "round";
  case JoinType::Miter: return "miter";
  }
  return "miter";
}
} // namespace

std::string OffsetNode::toString() const
{
  std::ostringstream text;
  text << name() << "(delta = " << formatGeneralNumber(delta) << ", join_type = \"" << joinWord(join_type) << "\"";
  // Two round offsets that differ only in miter_limit get the same text and so the same cache key.
  if (join_type == JoinType::Miter) text << ", miter_limit = " << formatGeneralNumber(miter_limit);
  text << ", $fn = " << formatGeneralNumber(fn) << ", $fa = " << formatGeneralNumber(fa)
       << ", $fs = " << formatGeneralNumber(fs) << ")";
  return text.str();
}
