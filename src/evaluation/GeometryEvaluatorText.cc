// The evaluator's visit of text nodes, which make their geometry themselves: the glyph
// outlines of the node united into one outline set.
#include "GeometryEvaluator.h"

#include "ClipperUtils.h"
#include "GeometryCache.h"
#include "NodeTree.h"
#include "Polygon2d.h"
#include "State.h"
#include "TextNode.h"

#include <memory>
#include <vector>

VisitResult GeometryEvaluator::visit(State &state, const TextNode &node)
{
  if (state.isPrefix()) {
    std::shared_ptr<const Geometry> geom;
    const std::string &key = idOf(node);
    if (GeometryCache::instance()->contains(key)) {
      geom = GeometryCache::instance()->get(key);
    }
    else {
      std::vector<std::unique_ptr<const Geometry>> owned;
      std::vector<const Polygon2d *> glyphs;
      for (const Geometry *outline : node.glyphOutlines()) {
        owned.emplace_back(outline);
        if (auto *polygon = dynamic_cast<const Polygon2d *>(outline)) glyphs.push_back(polygon);
      }
      // Overlapping glyphs merge and holes open by the non-zero rule; no glyph, no geometry.
      geom.reset(ClipperAdapter::applyUnionOfParts(glyphs));
    }
    passToParent(state, node, geom);
  }
  return VisitResult::Prune;
}
