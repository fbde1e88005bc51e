// A font cache that sees no font of the machine: fontconfig reads a configuration with
// no font folder, HOME is an empty folder, and the one font, copied from an installed
// package, is registered as a file named by a script would be. Made once per process,
// since the cache is.
#pragma once

#include "FontCache.h"
#include "LibraryPath.h"
#include "ScratchFolder.h"

#include <boost/filesystem.hpp>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace fonttest {

// Its family and style are "Liberation Sans" and "Regular".
const char *const installedFont = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

class HermeticFonts
{
public:
  // Layout of the folder: fonts.conf, home/, extra/ (named by BRELVANE_FONT_PATH beside a
  // missing folder and an empty part), lib/ with fonts/ beside it holding its own
  // fonts.conf, which names the empty font folder listed/, a/lib/ with no fonts folder,
  // and Sans.ttf.
  static const HermeticFonts &instance()
  {
    static const HermeticFonts fonts;
    return fonts;
  }

  std::string path(const std::string &name) const { return (scratch.path() / name).string(); }

private:
  HermeticFonts()
  {
    namespace fs = boost::filesystem;
    const std::string emptyConfig = "<?xml version=\"1.0\"?>\n<fontconfig>\n</fontconfig>\n";
    for (const char *sub : {"home", "extra", "lib", "fonts", "a/lib", "listed"}) {
      fs::create_directories(scratch.path() / sub);
    }
    scratch.write("fonts.conf", emptyConfig);
    scratch.write("fonts/fonts.conf",
                  "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>" + path("listed") + "</dir>\n</fontconfig>\n");
    if (!fs::is_regular_file(installedFont)) {
      ADD_FAILURE() << installedFont << " is missing: install fonts-liberation2 (scripts/install-deps.sh)";
    }
    else {
      fs::copy_file(installedFont, scratch.path() / "Sans.ttf");
    }
    setenv("FONTCONFIG_FILE", path("fonts.conf").c_str(), 1);
    setenv("HOME", path("home").c_str(), 1);
    setenv("BRELVANE_FONT_PATH", (path("missing") + ";;" + path("extra")).c_str(), 1);
    librarySearchPath = {path("lib"), path("a/lib")};
    FontCache::instance()->addFontFile(path("Sans.ttf"));
    librarySearchPath.clear();
  }

  ScratchFolder scratch;
};

} // namespace fonttest
