// The font cache: which folders it takes, what it says while looking fonts up, how it
// keeps three faces, and its registration failures.
#include "FontCache.h"

#include "BuildInfo.h"
#include "FontTestSupport.h"
#include "MeshChecks.h"
#include "Messages.h"

#include <algorithm>
#include <ctime>
#include <gtest/gtest.h>

namespace {
// Debug lines of the cache while it lives.
class CacheDebugLines
{
public:
  CacheDebugLines() { debugOption = "FontCache"; }
  ~CacheDebugLines() { debugOption.clear(); }
  meshchecks::Messages messages;
};

bool contains(const std::vector<std::string> &lines, const std::string &line)
{
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(FontCache, ListsTheFoldersOfItsConfigurationForTheReport)
{
  const auto &fonts = fonttest::HermeticFonts::instance();
  EXPECT_TRUE(FontCache::instance()->ready());
  // The folder that the library folder's ../fonts/fonts.conf names; the folders added as
  // application font folders are fontconfig's own and not in its list.
  EXPECT_EQ(fontPath, std::vector<std::string>{fonts.path("listed")});
  FontCache::installHooks();
  const std::string report = buildInfo();
  const std::string tail = "\nBrelvane font path:\n  " + fonts.path("listed") + "\n";
  EXPECT_EQ(report.substr(report.size() - std::min(report.size(), tail.size())), tail) << report;
}

TEST(FontCache, BlankNamesLookUpTheDefaultFont)
{
  fonttest::HermeticFonts::instance();
  CacheDebugLines debug;
  FT_Face empty = FontCache::instance()->loadFace("");
  FT_Face blanks = FontCache::instance()->loadFace("  ");
  ASSERT_NE(empty, nullptr);
  ASSERT_NE(blanks, nullptr);
  // Two entries, one face opened for each name.
  EXPECT_NE(empty, blanks);
  EXPECT_STREQ(empty->family_name, "Liberation Sans");
  const auto &lines = debug.messages.lines;
  EXPECT_TRUE(contains(lines, "FontCache: font = \"\", lookup = \"Liberation Sans:style=Regular\""));
  EXPECT_TRUE(contains(lines, "FontCache: font = \"  \", lookup = \"Liberation Sans:style=Regular\""));
  EXPECT_TRUE(contains(lines, "FontCache: Successfully selected unicode charmap: Liberation Sans/Regular"));
  EXPECT_TRUE(contains(lines, "FontCache: result = \"Liberation Sans\", style = \"Regular\""));
  EXPECT_FALSE(FontCache::isWindowsSymbolFont(empty));

  // A name already open is not looked up again.
  const size_t before = lines.size();
  EXPECT_EQ(FontCache::instance()->loadFace(""), empty);
  EXPECT_EQ(lines.size(), before);
}

TEST(FontCache, KeepsThreeFacesAndEvictsTheFirstNameAmongEqualTimes)
{
  fonttest::HermeticFonts::instance();
  FontCache *cache = FontCache::instance();
  const auto lookedUp = [](const CacheDebugLines &debug, const std::string &name) {
    return contains(debug.messages.lines, "FontCache: font = \"" + name + "\", lookup = \"" + name + "\"");
  };
  // Four loads within one second; a tick of the clock in between spoils a round, so
  // take another with fresh names.
  for (int round = 0; round < 5; ++round) {
    // Names of earlier rounds and tests sort first, so they leave the cache first.
    const std::string r = "z" + std::to_string(round);
    const std::string c = r + "c", b = r + "b", a = r + "a", d = r + "d";
    const time_t start = std::time(nullptr);
    for (const std::string &name : {c, b, a, d}) ASSERT_NE(cache->loadFace(name), nullptr);
    if (std::time(nullptr) != start) continue;
    CacheDebugLines debug;
    // d evicted a (first by name), not c (loaded first): c is still open, a is not.
    cache->loadFace(c);
    EXPECT_FALSE(lookedUp(debug, c));
    cache->loadFace(a);
    EXPECT_TRUE(lookedUp(debug, a));
    return;
  }
  ADD_FAILURE() << "the clock ticked during every round";
}

TEST(FontCache, RegistrationFailures)
{
  const auto &fonts = fonttest::HermeticFonts::instance();
  meshchecks::Messages messages;
  FontCache::instance()->addFontFile(fonts.path("fonts.conf"));
  FontCache::instance()->addFontFolder(fonts.path("missing"));
  FontCache::instance()->addFontFolder(fonts.path("fonts.conf"));
  EXPECT_EQ(messages.lines, std::vector<std::string>{"Can't register font '" + fonts.path("fonts.conf") + "'"});
}
} // namespace
