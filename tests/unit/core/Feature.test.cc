// The feature registry: the one "text" feature, enabling by name and the listing.
#include "Feature.h"

#include "CollectedMessages.h"

#include <gtest/gtest.h>

namespace {
// Features live in process-wide state: a list, a map by name and a flag in each feature, with
// enable() finding its target through the map. A Feature object enters the list when it is built
// and leaves it when destroyed. This test relies on the flag still being off, so a test that turns
// it on has to turn it off again.
TEST(Feature, TextIsTheOnlyFeatureAndStartsDisabled)
{
  ASSERT_EQ(Feature::featureList().size(), 1u);
  EXPECT_EQ(Feature::featureMap().at("text"), &Feature::textFeature);
  EXPECT_EQ(Feature::textFeature.getDescription(), "Enable the <code>text()</code> module.");
  EXPECT_FALSE(Feature::textFeature.isEnabled());
  ::testing::internal::CaptureStdout();
  Feature::listAll();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Feature('text') = disabled\n");
}

TEST(Feature, EnableByNameAndUnknownNames)
{
  std::vector<std::string> collected;
  {
    CollectedMessages messages;
    // Asked twice on purpose: an unknown name warns each time, while enabling a known one again is
    // silent.
    Feature::enable("txet", true);
    Feature::enable("txet", true);
    EXPECT_FALSE(Feature::textFeature.isEnabled());
    Feature::enable("text", true);
    Feature::enable("text", true);
    EXPECT_TRUE(Feature::textFeature.isEnabled());
    collected = messages.lines;
  }
  EXPECT_EQ(collected, (std::vector<std::string>{"WARNING: Ignoring request to enable unknown feature 'txet'.",
                                                 "WARNING: Ignoring request to enable unknown feature 'txet'."}));
  ::testing::internal::CaptureStdout();
  Feature::listAll();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Feature('text') = enabled\n");
  Feature::enable("text", false);
  EXPECT_FALSE(Feature::textFeature.isEnabled());
}

TEST(Feature, ALaterFeatureOfTheSameNameTakesTheMapEntry)
{
  {
    // The inner block limits the lifetime of this second feature. The map holds one entry per name
    // and now points to the newer object, while the list keeps both.
    Feature other("text", "another");
    EXPECT_EQ(Feature::featureMap().at("text"), &other);
    EXPECT_EQ(Feature::featureList().size(), 2u);
  }
  // Destroying it must not leave a dangling entry behind.
  EXPECT_EQ(Feature::featureList().size(), 1u);
}
} // namespace
