// The geometry cache: costs from the geometry's memory size, empty results, the limit,
// the singleton's default and the report.
#include "GeometryCache.h"

#include "CollectedMessages.h"
#include "Polygon2d.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
// Stores small polygons in a GeometryCache under text keys and checks what an entry costs, when it
// is refused and which one is dropped first. Expected costs come from memorySize of the same
// geometry, so the tests hold whatever size a polygon has on the platform.
std::shared_ptr<const Geometry> square(double side)
{
  auto polygon = std::make_shared<Polygon2d>();
  PolygonOutline outline;
  outline.vertices = {{0, 0}, {side, 0}, {side, side}, {0, side}};
  polygon->addOutline(outline);
  return polygon;
}

TEST(GeometryCache, EntriesCostTheirMemorySize)
{
  GeometryCache cache;
  const auto geom = square(1);
  EXPECT_TRUE(cache.insert("square();", geom));
  EXPECT_EQ(cache.totalCost(), static_cast<int32_t>(geom->memorySize()));
  EXPECT_EQ(cache.get("square();"), geom);
}

TEST(GeometryCache, AnEmptyResultIsStoredAtNoCost)
{
  GeometryCache cache;
  // get answers null here, so contains is what shows that the empty result was really stored.
  EXPECT_TRUE(cache.insert("group();", nullptr));
  EXPECT_TRUE(cache.contains("group();"));
  EXPECT_EQ(cache.get("group();"), nullptr);
  EXPECT_EQ(cache.totalCost(), 0);
}

TEST(GeometryCache, AGeometryLargerThanTheLimitIsRefused)
{
  const auto geom = square(1);
  // One byte below the cost refuses the entry and leaves nothing behind; a limit equal to the cost
  // accepts it.
  GeometryCache cache(static_cast<int32_t>(geom->memorySize()) - 1);
  EXPECT_FALSE(cache.insert("square();", geom));
  EXPECT_FALSE(cache.contains("square();"));
  GeometryCache exact(static_cast<int32_t>(geom->memorySize()));
  EXPECT_TRUE(exact.insert("square();", geom));
}

TEST(GeometryCache, TheEntryKeepsTheCapturedMessages)
{
  // What it keeps is not returned; the store must still work inside a capture.
  GeometryCache cache;
  pushMessageCapture();
  printMessage("while compiling");
  // EXPECT rather than ASSERT, so the capture is still popped if the insert fails.
  EXPECT_TRUE(cache.insert("a", square(1)));
  popMessageCapture();
  EXPECT_TRUE(cache.contains("a"));
}

TEST(GeometryCache, TheProcessWideCacheHoldsAHundredMebibytes)
{
  EXPECT_EQ(GeometryCache::instance(), GeometryCache::instance());
  // 100 * 1024 * 1024 bytes.
  EXPECT_EQ(GeometryCache::instance()->maxSize(), 104857600);
}

TEST(GeometryCache, PrintReportsCountAndSize)
{
  GeometryCache cache;
  {
    CollectedMessages messages;
    cache.print();
    EXPECT_EQ(messages.lines, (std::vector<std::string>{"Geometries in cache: 0", "Geometry cache size in bytes: 0"}));
  }
  const auto geom = square(2);
  cache.insert("a", geom);
  // The null entry raises the count to 2 but adds no bytes.
  cache.insert("b", nullptr);
  CollectedMessages messages;
  cache.print();
  EXPECT_EQ(messages.lines,
            (std::vector<std::string>{"Geometries in cache: 2",
                                      "Geometry cache size in bytes: " + std::to_string(geom->memorySize())}));
}

TEST(GeometryCache, SetMaxSizeTrimsFromTheLeastRecent)
{
  const auto geom = square(1);
  const int32_t cost = static_cast<int32_t>(geom->memorySize());
  GeometryCache cache(10 * cost);
  cache.insert("a", geom);
  cache.insert("b", geom);
  cache.insert("c", geom);
  // Reading "a" makes "b" the least recently used. The entries share one geometry but each is
  // charged in full, so a limit of two costs drops one.
  cache.get("a");
  cache.setMaxSize(2 * cost);
  EXPECT_TRUE(cache.contains("a"));
  EXPECT_FALSE(cache.contains("b"));
  EXPECT_TRUE(cache.contains("c"));
  EXPECT_EQ(cache.maxSize(), 2 * cost);
}
} // namespace
