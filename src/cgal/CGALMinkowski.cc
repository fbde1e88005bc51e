// The 3D Minkowski sum. The fast way splits both operands into convex parts, sums each
// pair of parts as the convex hull of all pairwise vertex sums (in doubles) and unites
// the results exactly; anything that goes wrong on that way falls back to CGAL's exact
// Nef sum. Timings and decisions go to the "cgalutils" debug channel.

// Over the lazy kernel, GCC takes a hash map that CGAL's convex decomposition sets up
// before use for one that may be read uninitialized.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "CGALConvexity.h"
#include "CGALFailureGuard.h"
#include "CGALUtils.h"
#include "CGAL_Nef3_workaround.h"
#include "ConvexHull.h"
#include "ExactMesh.h"
#include "MeshUnion.h"
#include "Messages.h"
#include "PolySetToNef.h"

#include <CGAL/Timer.h>
#include <CGAL/convex_decomposition_3.h>
#include <CGAL/convex_hull_3.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

namespace CGALUtils {

namespace {

const char *const debugSource = "src/cgalutils";

// An operand the fast way cannot take; caught with every other failure below.
struct UnsupportedOperand : std::runtime_error
{
  UnsupportedOperand() : std::runtime_error("unsupported Minkowski operand") {}
};

std::vector<CGAL_Polyhedron> convexParts(const Geometry *geom, int index)
{
  std::vector<CGAL_Polyhedron> parts;
  std::unique_ptr<CGAL_Nef_polyhedron> decompose;
  if (const auto *ps = dynamic_cast<const PolySet *>(geom)) {
    CGAL_Polyhedron p;
    createPolyhedronFromPolySet(*ps, p);
    if (ps->isConvex()) {
      printDebugFormatted(debugSource, "Minkowski: child %d is convex and %s", index, "PolySet");
      parts.push_back(p);
      return parts;
    }
    printDebugFormatted(debugSource, "Minkowski: child %d is nonconvex PolySet, transforming to Nef and decomposing...",
                        index);
    decompose.reset(nefFromGeometry(*ps));
    if (!decompose || decompose->isEmpty()) throw UnsupportedOperand();
  }
  else if (const auto *nef = dynamic_cast<const CGAL_Nef_polyhedron *>(geom)) {
    if (nef->isEmpty()) throw UnsupportedOperand();
    nef->makeNef();
    if (!nef->nef->is_simple()) throw UnsupportedOperand();
    CGAL_Polyhedron p;
    nefworkaround::convert_to_Polyhedron(*nef->nef, p);
    if (isWeaklyConvex(p)) {
      printDebugFormatted(debugSource, "Minkowski: child %d is convex and %s", index, "Nef");
      parts.push_back(p);
      return parts;
    }
    printDebugFormatted(debugSource, "Minkowski: child %d is nonconvex Nef, decomposing...", index);
    decompose = std::make_unique<CGAL_Nef_polyhedron>(*nef);
  }
  else {
    throw UnsupportedOperand();
  }

  CGAL_Nef_polyhedron3 &N = *decompose->nef;
  CGAL::convex_decomposition_3(N);
  // The first volume is the outer one; every marked volume after it is one convex part.
  auto volume = N.volumes_begin();
  if (volume != N.volumes_end()) ++volume;
  for (; volume != N.volumes_end(); ++volume) {
    if (!volume->mark()) continue;
    CGAL_Polyhedron p;
    N.convert_inner_shell_to_polyhedron(volume->shells_begin(), p);
    parts.push_back(p);
  }
  // The decomposition's volumes come in an order that follows memory addresses; the
  // sums and their union follow the parts' order, so they go by their sorted corners
  // (two convex parts with the same corners are the same part).
  const auto pointLess = [](const CGAL_Point_3 &a, const CGAL_Point_3 &b) {
    return CGAL::compare_xyz(a, b) == CGAL::SMALLER;
  };
  std::vector<std::pair<std::vector<CGAL_Point_3>, size_t>> keys;
  for (size_t k = 0; k < parts.size(); ++k) {
    std::vector<CGAL_Point_3> corners;
    for (auto v = parts[k].vertices_begin(); v != parts[k].vertices_end(); ++v) corners.push_back(v->point());
    std::sort(corners.begin(), corners.end(), pointLess);
    keys.emplace_back(std::move(corners), k);
  }
  std::sort(keys.begin(), keys.end(), [&](const auto &a, const auto &b) {
    return std::lexicographical_compare(a.first.begin(), a.first.end(), b.first.begin(), b.first.end(), pointLess);
  });
  std::vector<CGAL_Polyhedron> ordered;
  for (const auto &key : keys) ordered.push_back(std::move(parts[key.second]));
  printDebugFormatted(debugSource, "Minkowski: decomposed into %d convex parts", ordered.size());
  return ordered;
}

std::vector<InexactPoint> inexactVertices(const CGAL_Polyhedron &p)
{
  std::vector<InexactPoint> points;
  for (auto v = p.vertices_begin(); v != p.vertices_end(); ++v) {
    points.emplace_back(CGALUtils::toDouble(v->point().x()), CGALUtils::toDouble(v->point().y()),
                        CGALUtils::toDouble(v->point().z()));
  }
  return points;
}

// A hull vertex is a corner unless it lies in the plane of all its neighbours or on a
// line through two of them; only corners go into the final hull.
bool isCorner(const InexactPolyhedron::Vertex &v)
{
  std::vector<InexactPoint> around;
  auto h = v.vertex_begin();
  do {
    around.push_back(h->opposite()->vertex()->point());
  } while (++h != v.vertex_begin());
  const size_t m = around.size();
  if (m < 3) return false;
  const InexactPoint &p = v.point();
  size_t first = m;
  for (size_t k = 0; k < m; ++k) {
    if (!CGAL::coplanar(p, around[k], around[(k + 1) % m], around[(k + 2) % m])) {
      first = k;
      break;
    }
  }
  if (first == m) return false;
  for (size_t step = 0; step < m; ++step) {
    const InexactPoint &q = around[(first + step) % m];
    const InexactPoint &r = around[(first + step + 1) % m];
    if (q != r && CGAL::collinear(p, q, r)) return false;
  }
  return true;
}

// Convex sums are united this many at a time: the convex meshes of all pairs held at
// once took 1.1 GB for a cube less a sphere of $fn = 64 summed with one of $fn = 32;
// a batch of 1024 holds that under 0.7 GB at a fifth more time.
const size_t batchSize = 1024;

// A convex sum as an exact mesh: its hull facets (convex, outward) as fans. A sum that
// is no solid (all its points in one plane) becomes a Nef polyhedron, as any mesh the
// exact mesh conversion refuses.
CGAL_Nef_polyhedron meshOfHull(const HullFaces &hull)
{
  auto mesh = std::make_shared<ExactMesh>();
  ExactSurfaceMesh &m = mesh->surface;
  std::vector<ExactSurfaceMesh::Vertex_index> vertices;
  for (const auto &p : hull.vertices) vertices.push_back(m.add_vertex(CGAL_Point_3(p.x(), p.y(), p.z())));
  bool closed = true;
  for (const auto &face : hull.faces) {
    for (size_t i = 1; i + 1 < face.size() && closed; ++i) {
      closed = m.add_face(vertices[face[0]], vertices[face[i]], vertices[face[i + 1]]) != ExactSurfaceMesh::null_face();
    }
  }
  if (!closed || !CGAL::is_closed(m)) {
    PolySet ps(3, true);
    appendHull(hull, ps);
    std::unique_ptr<CGAL_Nef_polyhedron> nef(nefFromGeometry(ps));
    return *nef;
  }
  mesh->marks();
  return CGAL_Nef_polyhedron(std::shared_ptr<const ExactMesh>(mesh));
}

} // namespace

Geometry *minkowski(const ChildList &children)
{
  CGAL::Timer total, phase;
  total.start();
  // CGAL's timer refuses a start while it runs.
  auto restartPhase = [&phase] {
    if (phase.is_running()) phase.stop();
    phase.reset();
    phase.start();
  };
  // The running result: the first child's geometry, then a result of this call.
  const Geometry *operand0 = children.empty() ? nullptr : children.front().second.get();
  std::unique_ptr<Geometry> owned;
  try {
    CGALFailureGuard guard;
    for (size_t c = 1; c < children.size(); ++c) {
      const std::vector<CGAL_Polyhedron> parts0 = convexParts(operand0, 0);
      const std::vector<CGAL_Polyhedron> parts1 = convexParts(children[c].second.get(), 1);

      // The sums go into the union in batches, each united as it fills, so that the
      // convex meshes of all pairs are never held at once.
      size_t sums = 0;
      HullFaces first;
      std::vector<CGAL_Nef_polyhedron> batch, partials;
      auto addSum = [&](const HullFaces &sum) {
        batch.emplace_back(meshOfHull(sum));
        if (batch.size() == batchSize) {
          partials.push_back(uniteAll(batch));
          batch.clear();
        }
      };
      for (const CGAL_Polyhedron &a : parts0) {
        for (const CGAL_Polyhedron &b : parts1) {
          restartPhase();
          const std::vector<InexactPoint> pa = inexactVertices(a), pb = inexactVertices(b);
          std::vector<InexactPoint> cloud;
          cloud.reserve(pa.size() * pb.size());
          for (const InexactPoint &p : pa) {
            for (const InexactPoint &q : pb) cloud.emplace_back(p.x() + q.x(), p.y() + q.y(), p.z() + q.z());
          }
          if (cloud.size() <= 3) {
            phase.stop();
            continue;
          }
          printDebugFormatted(debugSource, "Minkowski: Point cloud creation (%d ⨉ %d -> %d) took %f ms", pa.size(),
                              pb.size(), cloud.size(), phase.time() * 1000);
          restartPhase();

          InexactPolyhedron hull;
          CGAL::convex_hull_3(cloud.begin(), cloud.end(), hull);
          std::vector<InexactPoint> corners;
          for (auto v = hull.vertices_begin(); v != hull.vertices_end(); ++v) {
            if (isCorner(*v)) corners.push_back(v->point());
          }
          HullFaces sum;
          convexHull(std::move(corners), sum);
          printDebugFormatted(debugSource, "Minkowski: Computing convex hull took %f s", phase.time());
          // The first is kept too: a single sum is handed on as the convex mesh it is.
          if (sums == 0) first = sum;
          addSum(sum);
          ++sums;
        }
      }

      if (sums == 0) return nullptr;
      if (sums == 1) {
        auto ps = std::make_unique<PolySet>(3, true);
        appendHull(first, *ps);
        owned = std::move(ps);
        operand0 = owned.get();
        continue;
      }
      restartPhase();
      printDebugFormatted(debugSource, "Minkowski: Computing union of %d parts", sums);
      if (!batch.empty()) partials.push_back(uniteAll(batch));
      batch.clear();
      auto united = std::make_unique<CGAL_Nef_polyhedron>(uniteAll(partials));
      printDebugFormatted(debugSource, "Minkowski: Union done: %f s", phase.time());
      owned = std::move(united);
      operand0 = owned.get();
    }
  }
  catch (...) {
    printDebugFormatted(debugSource, "Minkowski: Falling back to Nef Minkowski");
    auto *N = new CGAL_Nef_polyhedron();
    applyOperation(children, *N, CsgOperation::Minkowski);
    return N;
  }
  printDebugFormatted(debugSource, "Minkowski: Total execution time %f s", total.time());
  if (owned) return owned.release();
  // Fewer than two children: the caller still gets an object of its own.
  return operand0 ? operand0->copy() : nullptr;
}

bool isWeaklyConvex(const CGAL_Polyhedron &p)
{
  using Plane = CGAL_Kernel3::Plane_3;
  for (auto e = p.edges_begin(); e != p.edges_end(); ++e) {
    const auto h = e;
    const Plane plane(h->opposite()->vertex()->point(), h->vertex()->point(), h->next()->vertex()->point());
    const CGAL_Point_3 &test = h->opposite()->next()->vertex()->point();
    if (plane.has_on_positive_side(test) && CGAL::squared_distance(plane, test) > CGAL_FT(1e-8)) return false;
  }
  std::set<const void *> reached;
  std::deque<CGAL_Polyhedron::Facet_const_handle> queue;
  if (p.facets_begin() != p.facets_end()) {
    queue.push_back(p.facets_begin());
    reached.insert(&*p.facets_begin());
  }
  while (!queue.empty()) {
    const auto f = queue.front();
    queue.pop_front();
    auto h = f->facet_begin();
    do {
      const auto opposite = h->opposite();
      if (!opposite->is_border()) {
        const auto g = opposite->facet();
        if (reached.insert(&*g).second) queue.push_back(g);
      }
    } while (++h != f->facet_begin());
  }
  return reached.size() == p.size_of_facets();
}

} // namespace CGALUtils
