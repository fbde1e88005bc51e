// Delivery, capture buffers, deprecation-once and the debug filter.
#include "Messages.h"

#include "CollectedMessages.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace {
// The capture stack and the debug option are globals, so they are cleared on both sides of a test:
// before, against what other tests left, and after, so that a failed test leaves no open buffer
// behind.
class MessagesTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    messageCaptureStack.clear();
    debugOption.clear();
  }
  void TearDown() override
  {
    messageCaptureStack.clear();
    debugOption.clear();
  }
  // Every message delivered while the test runs.
  CollectedMessages collected;
  // A reference to the collector's own list, so a test can also empty it. It must be declared
  // after collected, because members are initialized in the order of their declaration.
  std::vector<std::string> &delivered = collected.lines;
};

TEST_F(MessagesTest, EmptyMessagePrintsNothingAndCapturesNothing)
{
  // The open buffer lets the test check both ways a message can go: to the handler and into the
  // capture.
  pushMessageCapture();
  printMessage("");
  EXPECT_TRUE(delivered.empty());
  EXPECT_EQ(messageCaptureStack.back(), "");
  popMessageCapture();
}

TEST_F(MessagesTest, CaptureJoinsLinesAndStillDeliversThem)
{
  pushMessageCapture();
  printMessage("a");
  printMessage("b");
  EXPECT_EQ(messageCaptureStack.back(), "a\nb");
  EXPECT_EQ(delivered, (std::vector<std::string>{"a", "b"}));
  popMessageCapture();
  EXPECT_TRUE(messageCaptureStack.empty());
  EXPECT_EQ(delivered.size(), 2u); // closing the last buffer prints nothing
}

TEST_F(MessagesTest, NestedBuffersMergeOnClose)
{
  pushMessageCapture();
  printMessage("a");
  pushMessageCapture();
  printMessage("b");
  printMessage("c");
  popMessageCapture();
  // Closing the inner buffer adds its "b\nc" to the outer "a", with one newline between them.
  EXPECT_EQ(messageCaptureStack.back(), "a\nb\nc");
  pushMessageCapture();
  popMessageCapture();
  EXPECT_EQ(messageCaptureStack.back(), "a\nb\nc"); // an empty inner buffer adds no stray newline
  popMessageCapture();

  pushMessageCapture();
  pushMessageCapture();
  printMessage("x");
  popMessageCapture();
  EXPECT_EQ(messageCaptureStack.back(), "x"); // no leading newline in an empty outer buffer
  popMessageCapture();
}

TEST_F(MessagesTest, OutputMessageBypassesCapture)
{
  pushMessageCapture();
  // The message reaches the handler while the open buffer stays empty.
  outputMessage("direct");
  EXPECT_EQ(messageCaptureStack.back(), "");
  EXPECT_EQ(delivered, std::vector<std::string>{"direct"});
  popMessageCapture();
}

TEST_F(MessagesTest, DeprecationOncePerText)
{
  pushMessageCapture();
  // A notice is remembered by its whole text, so these texts must not be used by other tests in
  // the same program, or the first call here would print nothing.
  printDeprecationOnce("DEPRECATED: unit test notice one");
  printDeprecationOnce("DEPRECATED: unit test notice one");
  printDeprecationOnce("DEPRECATED: unit test notice two");
  EXPECT_EQ(delivered,
            (std::vector<std::string>{"DEPRECATED: unit test notice one", "DEPRECATED: unit test notice two"}));
  EXPECT_EQ(messageCaptureStack.back(), "DEPRECATED: unit test notice one\nDEPRECATED: unit test notice two");
  popMessageCapture();
}

TEST_F(MessagesTest, NullHandlerRestoresStandardError)
{
  // This takes the place of the fixture's collector, so nothing more reaches delivered. The empty
  // message below must not even write a blank line.
  setMessageHandler(nullptr, nullptr);
  ::testing::internal::CaptureStderr();
  printMessage("to stderr");
  printMessage("");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "to stderr\n");
  EXPECT_TRUE(delivered.empty());
}

struct DebugCase
{
  const char *option;
  const char *source;
  const char *expected; // empty when nothing is printed
};

TEST_F(MessagesTest, DebugFilter)
{
  // Only the exact option "all" lets every source through. Otherwise the option is sought inside
  // the short name without regard to case: "ALL" finds nothing in ModuleCache but matches
  // smallthings, which contains "all". The printed name keeps its own case, and the part of a path
  // before src/ can be matched too.
  const std::vector<DebugCase> cases = {
      {"", "src/ModuleCache.cc", ""},
      {"all", "src/ModuleCache.cc", "ModuleCache: m"},
      {"all", "src/cgalutils.cc", "cgalutils: m"},
      {"modulecache", "src/ModuleCache.cc", "ModuleCache: m"},
      {"cache", "src/ModuleCache.cc", "ModuleCache: m"},
      {"modulecache", "src/FontCache.cc", ""},
      {"ModuleCacheX", "src/ModuleCache.cc", ""}, // the option must be inside the name, not the reverse
      {"ALL", "src/ModuleCache.cc", ""},
      {"ALL", "src/smallthings.cc", "smallthings: m"},
      {"w/modulecache", "/w/src/ModuleCache.cc", "/w/ModuleCache: m"},
  };
  for (const auto &c : cases) {
    // The list is shared by all cases, so it is emptied before each one.
    delivered.clear();
    debugOption = c.option;
    printDebug(c.source, "m");
    if (*c.expected) EXPECT_EQ(delivered, std::vector<std::string>{c.expected}) << c.option << " " << c.source;
    else EXPECT_TRUE(delivered.empty()) << c.option << " " << c.source;
  }
}

TEST_F(MessagesTest, DebugLinesAreNeverCaptured)
{
  debugOption = "all";
  pushMessageCapture();
  printDebug("src/Thing.cc", "hidden");
  EXPECT_EQ(messageCaptureStack.back(), "");
  EXPECT_EQ(delivered, std::vector<std::string>{"Thing: hidden"});
  popMessageCapture();
}

TEST_F(MessagesTest, PrintdbFormatsUnderTheCallersSourceName)
{
  debugOption = "all";
  printDebugFormatted("src/ModuleCache.cc", "%s has %d", "lib", 3);
  // Too few arguments, and on the next line too many, give a fixed text under the same source
  // name, so a wrong debug call does not end the program.
  printDebugFormatted("src/ModuleCache.cc", "%s and %s", "one");
  printDebugFormatted("src/ModuleCache.cc", "%s", "one", "two");
  EXPECT_EQ(delivered, (std::vector<std::string>{"ModuleCache: lib has 3", "ModuleCache: bad PRINTDB usage",
                                                 "ModuleCache: bad PRINTDB usage"}));
}

// What a thread prints while a hold is open comes out only when it is delivered, in the
// order printed and through the same paths: capture buffers, the once-only notices and
// the debug filter (applied when printed).
TEST_F(MessagesTest, HeldMessagesComeOutWhenDelivered)
{
  debugOption = "modulecache";
  MessageHold::List held;
  {
    // The hold lasts for this block only. Its end stops the collecting but delivers nothing; the
    // messages wait in held.
    MessageHold hold(held);
    printMessage("WARNING: one");
    printDeprecationOnce("DEPRECATED: held notice");
    printDeprecationOnce("DEPRECATED: held notice");
    printDebug("src/ModuleCache.cc", "shown");
    // The filter is applied now and not at delivery, so this line never enters the list.
    printDebug("src/Other.cc", "filtered");
    printMessage("ECHO: two");
  }
  EXPECT_TRUE(delivered.empty());
  // Printed after the held messages but delivered before them, since the hold is closed and they
  // still wait.
  printMessage("before");
  // The buffer is opened after the messages were printed and still receives them, because capture
  // takes place at delivery. The debug line goes to the handler but not into the buffer.
  pushMessageCapture();
  MessageHold::deliver(held);
  EXPECT_EQ(delivered, (std::vector<std::string>{"before", "WARNING: one", "DEPRECATED: held notice",
                                                 "ModuleCache: shown", "ECHO: two"}));
  EXPECT_EQ(messageCaptureStack.back(), "WARNING: one\nDEPRECATED: held notice\nECHO: two");
  popMessageCapture();
  printDeprecationOnce("DEPRECATED: held notice"); // delivered once already
  // Still five: the delivery of the held notice counted as its one showing.
  EXPECT_EQ(delivered.size(), 5u);
}

TEST_F(MessagesTest, HoldsNestAndBelongToOneThread)
{
  MessageHold::List outer, inner, other;
  {
    MessageHold a(outer);
    printMessage("a");
    {
      // The inner hold takes over until its block ends; then the outer one collects again, so "c"
      // goes to outer and not to inner.
      MessageHold b(inner);
      printMessage("b");
    }
    printMessage("c");
    // The thread has no hold of its own, so its message is delivered at once even though this
    // thread is holding. Joining it here makes sure that happens before the lists are checked.
    std::thread([&] { printMessage("from another thread"); }).join();
  }
  ASSERT_EQ(outer.size(), 2u);
  EXPECT_EQ(outer[0].text, "a");
  EXPECT_EQ(outer[1].text, "c");
  ASSERT_EQ(inner.size(), 1u);
  EXPECT_EQ(inner[0].text, "b");
  EXPECT_EQ(delivered, std::vector<std::string>{"from another thread"});
  printMessage("d");
  EXPECT_EQ(delivered.back(), "d");
}

TEST(DebugShortName, StripsFirstSrcAndExtension)
{
  EXPECT_EQ(debugShortName("src/ModuleCache.cc"), "ModuleCache");
  EXPECT_EQ(debugShortName("src/ModuleCache"), "ModuleCache");
  EXPECT_EQ(debugShortName("/w/src/ModuleCache.cc"), "/w/ModuleCache");
  // The dot belongs to a folder, not to the file name, so nothing is cut off as an extension.
  EXPECT_EQ(debugShortName("src/a.b/file"), "a.b/file");
}

TEST(Echostream, WritesOneLinePerMessage)
{
  const std::string path = ::testing::TempDir() + "/messages_echo_test.echo";
  {
    Echostream stream(path);
    // The handler keeps a plain pointer to the stream, so it is reset below before the stream goes
    // out of scope. The block also ends the stream before the file is read back.
    setMessageHandler(&Echostream::writeLine, &stream);
    printMessage("ECHO: 1");
    printMessage("WARNING: two");
    setMessageHandler(nullptr, nullptr);
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "ECHO: 1\nWARNING: two\n");
  std::remove(path.c_str());
}
} // namespace
