// The evaluator's visits of the nodes that make new shapes from their children: the two
// extrusions, projection (shadow and cut), offset and the advanced operations (Minkowski
// sum, hull, resize).
#include "GeometryEvaluator.h"

#include "AbstractNode.h"
#include "CGAL_Nef_polyhedron.h"
#include "CgaladvNode.h"
#include "ClipperUtils.h"
#include "CsgOperation.h"
#include "DxfData.h"
#include "Extrusion.h"
#include "GeometryChecks.h"
#include "GeometryHelpers.h"
#include "LinearExtrudeNode.h"
#include "MathConstants.h"
#include "Messages.h"
#include "ModuleInstantiation.h"
#include "OffsetNode.h"
#include "PolySet.h"
#include "PolySetTools.h"
#include "Polygon2d.h"
#include "ProjectionNode.h"
#include "RotateExtrudeNode.h"

#include <cmath>
#include <initializer_list>
#include <memory>

namespace {
// Such values would reach the clipping library, the grid snapper or exact arithmetic,
// none of which can take them: the node is removed instead, as a transform would be.
bool refuseNonFinite(const char *module, std::initializer_list<double> values)
{
  for (double v : values) {
    if (!std::isfinite(v)) {
      GeometryChecks::warnNotFinite(module);
      return true;
    }
  }
  return false;
}

bool isBackground(const AbstractNode &node) { return node.modinst && node.modinst->tagBackground; }

// The children a hull or Minkowski sum takes: those with geometry, background left out.
std::vector<std::shared_ptr<const Geometry>> operands(const ChildList &children)
{
  std::vector<std::shared_ptr<const Geometry>> result;
  for (const auto &item : children) {
    if (item.second && !isBackground(*item.first)) result.push_back(item.second);
  }
  return result;
}

// The hull's corners are its operands' points, which the hull code takes as they are:
// it cannot take one that is not finite.
bool hullPointsFinite(const ChildList &children)
{
  for (const auto &geom : operands(children)) {
    if (!GeometryChecks::hasOnlyFiniteCoordinates(*geom)) return false;
  }
  return true;
}

// The box of a 3D Minkowski sum is the sum of its operands' boxes: where that leaves the
// double range, so do corners of the sum. (2D sums are clamped by the clipping adapter.)
bool minkowskiSumFinite(const ChildList &children)
{
  const auto geoms = operands(children);
  if (geoms.empty() || geoms.front()->getDimension() != 3) return true;
  Vec3 low(0, 0, 0), high(0, 0, 0);
  for (const auto &geom : geoms) {
    if (geom->getDimension() != 3 || geom->isEmpty()) continue;
    const BoundingBox box = geom->getBoundingBox();
    low += box.min();
    high += box.max();
  }
  return low.allFinite() && high.allFinite();
}

// Whether a resize of the geometry has a finite factor on every axis it scales. A new
// size over a tiny extent can give an infinite one, which the mesh and outline resizes
// would take as "no factor" and the Nef resize would skip: the size asked for would
// silently not be met. Zero extents are the resizes' own cases.
bool resizeFactorsFinite(const Geometry &geom, const Vec3 &newsize)
{
  if (geom.isEmpty()) return true;
  const bool nef = dynamic_cast<const CGAL_Nef_polyhedron *>(&geom) != nullptr;
  const BoundingBox box = geom.getBoundingBox();
  for (int i = 0; i < 3; ++i) {
    const double size = newsize[i];
    // The Nef resize also takes negative sizes; the others only positive ones.
    if (!std::isfinite(size) || !(nef ? size != 0 : size > 0)) continue;
    const double extent = box.max()[i] - box.min()[i];
    if (extent != 0 && !std::isfinite(size / extent)) return false;
  }
  return true;
}
// The profile of the file form of an extrusion: the drawing's paths, cleaned; null
// when the drawing gives none. The reader reports its own problems.
Polygon2d *drawingProfile(const DrawingSource &source, const FragmentResolution &resolution)
{
  const DxfData drawing(source, resolution);
  const std::unique_ptr<Polygon2d> paths(drawing.toPolygon2d());
  if (!paths) return nullptr;
  return ClipperAdapter::sanitize(*paths);
}
} // namespace

Polygon2d *GeometryEvaluator::extrusionProfile(const AbstractNode &node)
{
  return combineChildren2D(node, CsgOperation::Union);
}

VisitResult GeometryEvaluator::visit(State &state, const LinearExtrudeNode &node)
{
  return visitOperator(state, node, [&]() -> std::shared_ptr<const Geometry> {
    if (refuseNonFinite("linear_extrude", {node.height, node.scale_x, node.scale_y, node.twist})) return nullptr;
    if (!node.filename.empty() && refuseNonFinite("linear_extrude", {node.origin_x, node.origin_y})) return nullptr;
    const std::unique_ptr<Polygon2d> profile(
        node.filename.empty() ? extrusionProfile(node) : drawingProfile(node.drawingSource(), node.resolution()));
    if (!profile) return nullptr;
    return std::shared_ptr<const Geometry>(Extrusion::linearExtrude(node, *profile));
  });
}

VisitResult GeometryEvaluator::visit(State &state, const RotateExtrudeNode &node)
{
  return visitOperator(state, node, [&]() -> std::shared_ptr<const Geometry> {
    // Origin and scale are read only with a drawing.
    if (!node.filename.empty() && refuseNonFinite("rotate_extrude", {node.origin_x, node.origin_y, node.scale})) {
      return nullptr;
    }
    const std::unique_ptr<Polygon2d> profile(
        node.filename.empty() ? extrusionProfile(node) : drawingProfile(node.drawingSource(), node.resolution()));
    if (!profile) return nullptr;
    return std::shared_ptr<const Geometry>(Extrusion::rotateExtrude(node, *profile));
  });
}

VisitResult GeometryEvaluator::visit(State &state, const OffsetNode &node)
{
  return visitOperator(state, node, [&]() -> std::shared_ptr<const Geometry> {
    if (refuseNonFinite("offset", {node.delta})) return nullptr;
    const std::unique_ptr<Polygon2d> combined(combineChildren2D(node, CsgOperation::Union));
    if (!combined) return nullptr;
    // The round joins follow the circle of radius 10, whatever the delta.
    const int n = fragmentCountForRadius(10, node.resolution());
    const double arcTolerance = std::fabs(node.delta) * (1 - std::cos(MathConstants::pi / n));
    return std::shared_ptr<const Geometry>(ClipperAdapter::applyOffset(
        *combined, node.delta, ClipperLib::JoinType(static_cast<int>(node.join_type)), node.miter_limit, arcTolerance));
  });
}

VisitResult GeometryEvaluator::visit(State &state, const ProjectionNode &node)
{
  return visitOperator(state, node, [&]() -> std::shared_ptr<const Geometry> {
    return node.cut ? cutProjection(node) : shadowProjection(node);
  });
}

std::shared_ptr<const Geometry> GeometryEvaluator::cutProjection(const ProjectionNode &node)
{
  const GeometryResult combined = combineChildren3D(node, CsgOperation::Union);
  const std::shared_ptr<const Geometry> geom = combined.constptr();
  if (!geom) return nullptr;
  std::shared_ptr<const CGAL_Nef_polyhedron> nef = std::dynamic_pointer_cast<const CGAL_Nef_polyhedron>(geom);
  if (!nef) nef.reset(CGALUtils::nefFromGeometry(*geom));
  if (!nef || nef->isEmpty()) return nullptr;
  std::unique_ptr<Polygon2d> section(CGALUtils::project(*nef, true));
  if (!section) return nullptr;
  section->convexity = node.convexity;
  return std::shared_ptr<const Geometry>(section.release());
}

std::shared_ptr<const Geometry> GeometryEvaluator::shadowProjection(const ProjectionNode &node)
{
  // One union for all children; their results are not cached on this path.
  ClipperLib::Clipper sumclipper;
  for (const auto &item : visitedchildren[node.index()]) {
    const AbstractNode &child = *item.first;
    if (child.modinst && child.modinst->tagBackground) continue;
    if (!item.second) continue;
    std::shared_ptr<const PolySet> ps = std::dynamic_pointer_cast<const PolySet>(item.second);
    if (!ps) {
      const auto nef = std::dynamic_pointer_cast<const CGAL_Nef_polyhedron>(item.second);
      if (!nef) continue;
      ps.reset(nef->toPolySet());
      if (!ps) continue;
    }
    const std::unique_ptr<Polygon2d> flat(PolySetTools::projectToPolygon2d(*ps));
    const ClipperLib::Paths merged =
        ClipperAdapter::execute(ClipperAdapter::fromPolygon2d(*flat), ClipperLib::ctUnion, ClipperLib::pftNonZero);
    sumclipper.AddPaths(merged, ClipperLib::ptSubject, true);
  }
  ClipperLib::PolyTree tree;
  try {
    sumclipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  }
  catch (const ClipperLib::clipperException &e) {
    printMessage(std::string("ERROR: 2D union failed: ") + e.what());
    return nullptr;
  }
  if (tree.Total() == 0) return nullptr;
  return std::shared_ptr<const Geometry>(ClipperAdapter::toPolygon2d(tree));
}

VisitResult GeometryEvaluator::visit(State &state, const CgaladvNode &node)
{
  return visitOperator(state, node, [&]() -> std::shared_ptr<const Geometry> {
    switch (node.type) {
    case CgaladvType::Minkowski:
      if (!minkowskiSumFinite(visitedchildren[node.index()])) {
        GeometryChecks::warnNotFinite("minkowski", "coordinates");
        return nullptr;
      }
      return combineChildren(node, CsgOperation::Minkowski).constptr();
    case CgaladvType::Hull:
      if (!hullPointsFinite(visitedchildren[node.index()])) {
        GeometryChecks::warnNotFinite("hull", "coordinates");
        return nullptr;
      }
      return combineChildren(node, CsgOperation::Hull).constptr();
    case CgaladvType::Glide:
    case CgaladvType::Subdiv: return nullptr;
    case CgaladvType::Resize: break;
    }
    const GeometryResult result = combineChildren(node, CsgOperation::Union);
    if (!result.constptr()) return nullptr;
    if (!resizeFactorsFinite(*result.constptr(), node.newsize)) {
      GeometryChecks::warnNotFinite("resize");
      return nullptr;
    }
    const std::shared_ptr<Geometry> editable = result.editable();
    if (auto *nef = dynamic_cast<CGAL_Nef_polyhedron *>(editable.get())) {
      nef->resize(node.newsize, node.autosize);
    }
    else if (auto *polygon = dynamic_cast<Polygon2d *>(editable.get())) {
      polygon->resize(Vec2(node.newsize[0], node.newsize[1]),
                      Eigen::Matrix<bool, 2, 1>(node.autosize[0], node.autosize[1]));
    }
    else if (auto *mesh = dynamic_cast<PolySet *>(editable.get())) {
      mesh->resize(node.newsize, node.autosize);
    }
    // Finite factors still carry far corners past the largest double; as after a
    // transform, nothing further on can take those.
    if (!GeometryChecks::hasOnlyFiniteCoordinates(*editable)) {
      GeometryChecks::warnNotFinite("resize");
      return nullptr;
    }
    return editable;
  });
}
