// The import node's OFF branch in a build without the CGAL bridge (this test program
// links no cgal, as modcache_trial does): no file is read, a warning is printed, and
// the result is an empty 3D mesh with the node's convexity.
#include "Dependencies.h"
#include "ImportNode.h"
#include "PolySet.h"
#include "../geometry/TestMessages.h"

#include <boost/filesystem.hpp>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(OffImportWithoutCgal, WarnsAndGivesAnEmptyMeshWithTheNodesConvexity)
{
  // A readable OFF file: nothing of it may be read all the same.
  const boost::filesystem::path file = boost::filesystem::temp_directory_path() /
                                       boost::filesystem::unique_path("brelvane-off-%%%%%%.off");
  std::ofstream(file.string()) << "OFF\n4 4 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n3 0 2 1\n3 0 1 3\n3 0 3 2\n3 1 2 3\n";
  dependencies.clear();

  ImportNode node(nullptr, ImportType::Off);
  node.filename = file.string();
  node.convexity = 7;
  CollectedMessages messages;
  const std::unique_ptr<Geometry> geometry(node.createGeometry());
  boost::filesystem::remove(file);

  EXPECT_EQ(messages.lines, std::vector<std::string>({"WARNING: OFF import requires CGAL."}));
  const auto *mesh = dynamic_cast<const PolySet *>(geometry.get());
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->getDimension(), 3u);
  EXPECT_TRUE(mesh->isEmpty());
  EXPECT_EQ(mesh->convexity, 7);
  EXPECT_TRUE(dependencies.empty());
}

} // namespace
