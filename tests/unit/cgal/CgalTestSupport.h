// What the bridge's tests share: CGAL aborting outside the guarded regions as in the
// program, the operation numbers, child lists of meshes, and the shared mesh checker
// and message collector.
#pragma once

#include "../export/TestShapes.h"
#include "CGALUtils.h"
#include "CGAL_Nef_polyhedron.h"
#include "CollectedMessages.h"
#include "MeshCheck.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace cgaltest {

const CsgOperation Union = CsgOperation(0);
const CsgOperation Intersection = CsgOperation(1);
const CsgOperation Difference = CsgOperation(2);
const CsgOperation Minkowski = CsgOperation(3);
const CsgOperation Hull = CsgOperation(4);

inline ChildList children(const std::vector<std::shared_ptr<const Geometry>> &geometries)
{
  ChildList list;
  for (const auto &g : geometries) list.emplace_back(nullptr, g);
  return list;
}

inline std::shared_ptr<CGAL_Nef_polyhedron> combine(CsgOperation op,
                                                    const std::vector<std::shared_ptr<const Geometry>> &geometries)
{
  auto result = std::make_shared<CGAL_Nef_polyhedron>();
  CGALUtils::applyOperation(children(geometries), *result, op);
  return result;
}

inline std::shared_ptr<CGAL_Nef_polyhedron> nefOf(const PolySet &ps)
{
  return std::shared_ptr<CGAL_Nef_polyhedron>(CGALUtils::nefFromPolySet(ps));
}

// The surface of a Nef polyhedron as a checker mesh, through its conversion to triangles.
inline meshcheck::Mesh surfaceOf(const CGAL_Nef_polyhedron &nef)
{
  std::unique_ptr<PolySet> ps(nef.toPolySet());
  EXPECT_TRUE(ps) << "the conversion to a mesh failed";
  return ps ? meshcheck::meshOf(*ps) : meshcheck::Mesh();
}

inline bool contains(const std::vector<std::string> &lines, const std::string &prefix)
{
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string &line) { return line.compare(0, prefix.size(), prefix) == 0; });
}

// The program aborts on CGAL failures outside the guarded regions; so do the tests.
class AbortOutsideGuards : public ::testing::Environment
{
public:
  void SetUp() override { CGALUtils::abortOnFailure(); }
};

} // namespace cgaltest
