// The cost-limited cache: recency order, the limit, refusals, replacement and trimming.
#include "LruCache.h"

#include "CollectedMessages.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {
struct Value
{
  int number;
};

using Cache = LruCache<Value>;

// Hands the cache sole ownership of a new value and passes on the result of insert, which is false
// when the entry is refused. The number matters only to tests that read the value back.
bool put(Cache &cache, const std::string &key, int32_t cost, int number = 0)
{
  return cache.insert(key, std::make_unique<Value>(Value{number}), cost);
}

// Keys from the most to the least recent.
std::vector<std::string> keys(const Cache &cache)
{
  std::vector<std::string> result;
  // The walk does not count as a read, so tests can list the keys between steps without disturbing
  // the order they check.
  cache.forEachByRecency([&](const std::string &key, const Value &) { result.push_back(key); });
  return result;
}

using Keys = std::vector<std::string>;

TEST(LruCache, NewAndReadEntriesBecomeTheMostRecent)
{
  Cache cache(100);
  put(cache, "A", 10);
  put(cache, "B", 10);
  put(cache, "C", 10);
  EXPECT_EQ(keys(cache), (Keys{"C", "B", "A"}));
  ASSERT_NE(cache.get("A"), nullptr);
  EXPECT_EQ(keys(cache), (Keys{"A", "C", "B"}));
  // Reading the front entry changes nothing; a test of presence does not count as a read.
  cache.get("A");
  EXPECT_TRUE(cache.contains("B"));
  EXPECT_EQ(keys(cache), (Keys{"A", "C", "B"}));
  EXPECT_EQ(cache.get("missing"), nullptr);
}

TEST(LruCache, AFullCacheDropsTheLeastRecentlyUsedFirst)
{
  Cache cache(30);
  put(cache, "A", 10);
  put(cache, "B", 10);
  put(cache, "C", 10);
  cache.get("A");
  // The cache is full at 30, so one entry of 10 must go. The read of A has left B at the back.
  EXPECT_TRUE(put(cache, "D", 10));
  EXPECT_EQ(keys(cache), (Keys{"D", "A", "C"}));
  EXPECT_EQ(cache.totalCost(), 30);
  // Dropping stops as soon as the new entry fits.
  EXPECT_TRUE(put(cache, "E", 15));
  // E needs the total down to 15. Dropping C leaves 20, still too much; dropping A leaves 10, so D
  // stays and the total becomes 10 + 15 = 25.
  EXPECT_EQ(keys(cache), (Keys{"E", "D"}));
  EXPECT_EQ(cache.totalCost(), 25);
}

// An entry costlier than the limit is refused; a refused replacement still removes the
// old entry under its key.
TEST(LruCache, AnEntryCostlierThanTheLimitIsRefused)
{
  struct Case
  {
    const char *key;
    Keys left;
    int32_t cost;
  };
  const Case cases[] = {
      {"big", {"B", "A"}, 20},
      {"A", {"B"}, 10},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.key);
    Cache cache(30);
    put(cache, "A", 10);
    put(cache, "B", 10);
    EXPECT_FALSE(put(cache, c.key, 31));
    EXPECT_FALSE(cache.contains(c.key));
    EXPECT_EQ(keys(cache), c.left);
    EXPECT_EQ(cache.totalCost(), c.cost);
  }
}

TEST(LruCache, AnEntryCostingExactlyTheLimitEmptiesTheRest)
{
  Cache cache(30);
  put(cache, "old", 10);
  // From the back the order is old, free-old, B, free-new. Making room for 30 means reaching a
  // total of 0: old leaves 10, free-old changes nothing, and B brings it to 0.
  put(cache, "free-old", 0);
  put(cache, "B", 10);
  put(cache, "free-new", 0);
  EXPECT_TRUE(put(cache, "all", 30));
  // The trim to 0 stops at the first zero-cost entry more recent than every costly one.
  EXPECT_EQ(keys(cache), (Keys{"all", "free-new"}));
  EXPECT_EQ(cache.totalCost(), 30);
}

TEST(LruCache, ZeroCostEntriesGoWhenTheyAreLessRecentThanOneThatMustGo)
{
  Cache cache(20);
  put(cache, "free", 0);
  put(cache, "A", 10);
  put(cache, "B", 10);
  // The total must fall from 20 to 10. Eviction starts at the back, so free goes first and gains
  // nothing, then A makes the room.
  EXPECT_TRUE(put(cache, "C", 10));
  EXPECT_EQ(keys(cache), (Keys{"C", "B"}));
}

TEST(LruCache, ReplacingAnEntryMovesItToTheFrontAndAdjustsTheTotal)
{
  Cache cache(100);
  put(cache, "A", 10, 1);
  put(cache, "B", 20, 2);
  // The old cost comes off before the new one is added: 30 - 10 + 25 = 45. Adding alone would give
  // 55.
  EXPECT_TRUE(put(cache, "A", 25, 3));
  EXPECT_EQ(keys(cache), (Keys{"A", "B"}));
  EXPECT_EQ(cache.totalCost(), 45);
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.get("A")->number, 3);
}

TEST(LruCache, LoweringTheLimitTrimsAtOnce)
{
  Cache cache(100);
  put(cache, "A", 30);
  put(cache, "B", 30);
  put(cache, "C", 30);
  cache.get("A");
  // The total of 90 has to lose one entry of 30, and after the read of A that is B.
  cache.setMaxCost(60);
  EXPECT_EQ(cache.maxCost(), 60);
  EXPECT_EQ(keys(cache), (Keys{"A", "C"}));
  // This empties the cache because every remaining entry has a cost; a zero-cost entry at the
  // front would survive a trim to 0.
  cache.trim(0);
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.totalCost(), 0);
  // The emptied cache links new entries again.
  put(cache, "D", 5);
  EXPECT_EQ(keys(cache), (Keys{"D"}));
}

TEST(LruCache, ClearEmptiesEverything)
{
  Cache cache(100);
  put(cache, "A", 30);
  put(cache, "B", 30);
  cache.clear();
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.totalCost(), 0);
  EXPECT_FALSE(cache.contains("A"));
  EXPECT_TRUE(keys(cache).empty());
}

TEST(LruCache, CostsBeyondTheSignedRangeAreHeldAtItsTop)
{
  // The low 32 bits of this value are all zero, so plain narrowing would make a huge entry look
  // free. One above the signed maximum would likewise turn negative.
  const size_t huge = size_t(1) << 33;
  EXPECT_EQ(cacheCost(huge), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(cacheCost(size_t(std::numeric_limits<int32_t>::max()) + 1), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(cacheCost(1234), 1234);
}

TEST(LruCache, TheCapturedTextIsTheInnermostOpenBuffer)
{
  // The collector is not a capture buffer itself: with only it open, the captured text is empty.
  CollectedMessages quiet;
  EXPECT_EQ(capturedMessageText(), "");
  pushMessageCapture();
  printMessage("outer");
  pushMessageCapture();
  printMessage("inner");
  EXPECT_EQ(capturedMessageText(), "inner");
  popMessageCapture();
  // Closing the inner capture does not lose its text, which now follows the outer message after a
  // line break.
  EXPECT_EQ(capturedMessageText(), "outer\ninner");
  popMessageCapture();
  EXPECT_EQ(capturedMessageText(), "");
}

} // namespace
