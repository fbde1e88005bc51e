// Names, text and dispatch of the advanced operation node.
#include "CgaladvNode.h"

#include "NumberFormat.h"
#include "Visitor.h"

#include <sstream>

CgaladvNode::CgaladvNode(const ModuleInstantiation *mi, CgaladvType type) : AbstractNode(mi), type(type)
{
  NodeBaseLink<CgaladvNode, AbstractNode>::install();
}

VisitResult CgaladvNode::accept(State &state, Visitor &visitor) const { return visitor.visit(state, *this); }

std::string CgaladvNode::toString() const
{
  std::ostringstream text;
  text << name();
  switch (type) {
  case CgaladvType::Minkowski: text << "(convexity = " << convexity << ")"; break;
  case CgaladvType::Glide: text << "(path = " << path << ", convexity = " << convexity << ")"; break;
  // The subdivision type is left out of the text on purpose: only the level names it.
  case CgaladvType::Subdiv: text << "(level = " << level << ", convexity = " << convexity << ")"; break;
  case CgaladvType::Hull: text << "()"; break;
  case CgaladvType::Resize:
    // Bare "," separators and digit flags: this text differs from the other nodes' lists.
    text << "(newsize = [" << formatGeneralNumber(newsize[0]) << "," << formatGeneralNumber(newsize[1]) << ","
         << formatGeneralNumber(newsize[2]) << "], auto = [" << int(autosize[0]) << "," << int(autosize[1]) << ","
         << int(autosize[2]) << "])";
    break;
  }
  return text.str();
}

std::string CgaladvNode::name() const
{
  switch (type) {
  case CgaladvType::Minkowski: return "minkowski";
  case CgaladvType::Glide: return "glide";
  case CgaladvType::Subdiv: return "subdiv";
  case CgaladvType::Hull: return "hull";
  case CgaladvType::Resize: return "resize";
  }
  return "minkowski";
}
