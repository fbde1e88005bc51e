// Names, text, dispatch and rendering of the text node.
#include "TextNode.h"

#include "NumberFormat.h"
#include "Visitor.h"

#include <sstream>

// Holds one call's text parameters, starting from a size, spacing and segment count that the
// module later replaces. The node's text and its outlines both come from those parameters, and
// each rendering uses a renderer that lives for that call alone.
TextNode::TextNode(const ModuleInstantiation *mi) : AbstractPolyNode(mi)
{
  NodeBaseLink<TextNode, AbstractPolyNode>::install();
  params.size = 10;
  params.spacing = 1;
  params.segments = 2;
}

VisitResult TextNode::accept(State &state, Visitor &visitor) const { return visitor.visit(state, *this); }

std::string TextNode::toString() const
{
  // The strings stand between their quotes as they are: nothing is escaped.
  const auto quoted = [](const std::string &text) { return "\"" + text + "\""; };
  std::ostringstream text;
  // The last number is the segment count, not the call's own $fn: 30 fragments give 30 / 6 + 2 =
  // 7, and 31 give the same.
  text << name() << "(text = " << quoted(params.text) << ", size = " << formatGeneralNumber(params.size)
       << ", spacing = " << formatGeneralNumber(params.spacing) << ", font = " << quoted(params.font)
       << ", direction = " << quoted(params.direction) << ", language = " << quoted(params.language)
       << ", script = " << quoted(params.script) << ", halign = " << quoted(params.halign)
       << ", valign = " << quoted(params.valign) << ", $fn = " << formatGeneralNumber(params.segments) << ")";
  return text.str();
}

std::string TextNode::name() const { return "text"; }

std::vector<const Geometry *> TextNode::glyphOutlines() const
{
  FreetypeRenderer renderer;
  return renderer.render(parameters());
}

FreetypeRenderer::Params TextNode::parameters() const { return params; }
