// The index-addressed cache: growth, replacement, empty entries and clearing.
#include "NodeCache.h"
#include "TestNodes.h"

#include <gtest/gtest.h>

using namespace testnodes;

namespace {
// Places nodes at chosen indices and follows one NodeCache through lookups, inserts, a replacement
// and a clear. Lookups of absent nodes come first, while the cache is still empty, and must give
// false or an empty text.
TEST(NodeCache, EntriesByIndex)
{
  // Each node takes the current nextIndex and advances it, so these two get 5 and 6.
  AbstractNode::nextIndex = 5;
  AbstractNode five(nullptr);
  AbstractNode six(nullptr);
  AbstractNode::nextIndex = 0;
  AbstractNode zero(nullptr);
  AbstractNode::nextIndex = 1000;
  AbstractNode far(nullptr);

  NodeCache cache;
  EXPECT_FALSE(cache.contains(five));
  EXPECT_EQ(cache.get(far), "");

  cache.insert(six, "six");
  EXPECT_TRUE(cache.contains(six));
  EXPECT_FALSE(cache.contains(five));
  EXPECT_FALSE(cache.contains(zero));
  EXPECT_FALSE(cache.contains(far));
  EXPECT_EQ(cache.get(six), "six");

  cache.insert(zero, "zero");
  cache.insert(six, "again");
  EXPECT_EQ(cache.get(zero), "zero");
  EXPECT_EQ(cache.get(six), "again");

  // An empty text counts as no text.
  cache.insert(six, "");
  EXPECT_FALSE(cache.contains(six));

  cache.insert(far, "far");
  cache.clear();
  EXPECT_FALSE(cache.contains(zero));
  EXPECT_FALSE(cache.contains(far));
  EXPECT_EQ(cache.get(far), "");
}
} // namespace
