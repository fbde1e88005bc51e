// The exact-polyhedron cache with real polyhedra: costs from their memory size, the
// limit, empty pointers, the report and the singleton's default.
#include "NefPolyhedronCache.h"

#include "CGALUtils.h"
#include "CGAL_Nef_polyhedron.h"
#include "EvaluatorTestNodes.h"

#include <gtest/gtest.h>
#include <memory>

using namespace evaltest;

namespace {
// Builds a unit cube as an exact polyhedron and uses its memory size as the unit for the cache
// limits, so the tests hold no fixed byte counts for it. Most checks run on caches local to a
// test, and only the last test reads the shared instance. The entries point to one and the same
// polyhedron, yet each key is charged its full cost.
std::shared_ptr<const CGAL_Nef_polyhedron> cubeNef()
{
  std::unique_ptr<Geometry> mesh(box(0, 0, 0, 1, 1, 1)());
  return std::shared_ptr<const CGAL_Nef_polyhedron>(CGALUtils::nefFromGeometry(*mesh));
}

TEST(NefPolyhedronCache, EntriesCostTheirMemorySizeAndTooLargeOnesAreRefused)
{
  const auto nef = cubeNef();
  ASSERT_TRUE(nef && !nef->isEmpty());
  const auto cost = static_cast<int32_t>(nef->memorySize());
  ASSERT_GT(cost, 0);

  // The limit equals the cost, so an entry that exactly fills the cache is still accepted.
  NefPolyhedronCache cache(cost);
  EXPECT_TRUE(cache.insert("cube", nef));
  EXPECT_EQ(cache.totalCost(), cost);
  EXPECT_EQ(cache.get("cube"), nef);
  // A second one only fits once the first is gone.
  EXPECT_TRUE(cache.insert("other", nef));
  EXPECT_FALSE(cache.contains("cube"));

  // One byte short of the cost: insert returns false and leaves no entry behind.
  NefPolyhedronCache small(cost - 1);
  EXPECT_FALSE(small.insert("cube", nef));
  EXPECT_FALSE(small.contains("cube"));
}

TEST(NefPolyhedronCache, EmptyPointersCostNothingAndClearEmptiesTheCache)
{
  NefPolyhedronCache cache;
  EXPECT_TRUE(cache.insert("none", std::shared_ptr<const CGAL_Nef_polyhedron>()));
  EXPECT_TRUE(cache.contains("none"));
  // The stored value is itself null, so contains is what shows that the key is present.
  EXPECT_EQ(cache.get("none"), nullptr);
  EXPECT_EQ(cache.totalCost(), 0);
  // A mutable pointer is taken as well.
  EXPECT_TRUE(cache.insert("made", std::make_shared<CGAL_Nef_polyhedron>()));
  cache.clear();
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_FALSE(cache.contains("none"));
}

TEST(NefPolyhedronCache, SetMaxSizeTrimsAndPrintReportsCountAndSize)
{
  const auto nef = cubeNef();
  const auto cost = static_cast<int32_t>(nef->memorySize());
  // With room for four, both entries are still held when the limit drops to one, so it is
  // setMaxSize that drops "a", the one inserted first.
  NefPolyhedronCache cache(4 * cost);
  cache.insert("a", nef);
  cache.insert("b", nef);
  cache.setMaxSize(cost);
  EXPECT_EQ(cache.maxSize(), cost);
  EXPECT_FALSE(cache.contains("a"));
  EXPECT_TRUE(cache.contains("b"));

  CollectedMessages messages;
  cache.print();
  EXPECT_EQ(messages.lines,
            (Lines{"CGAL Polyhedrons in cache: 1", "CGAL cache size in bytes: " + std::to_string(cost)}));
}

TEST(NefPolyhedronCache, TheProcessWideCacheHoldsAHundredMebibytes)
{
  EXPECT_EQ(NefPolyhedronCache::instance(), NefPolyhedronCache::instance());
  // Holds only while nothing else in the same process has changed the shared limit.
  EXPECT_EQ(NefPolyhedronCache::instance()->maxSize(), 104857600);
}
} // namespace
