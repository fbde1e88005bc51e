// The process-wide owner of the font configuration and of the opened font faces: it
// sets fontconfig up with the system's configuration and the extra font folders, starts
// FreeType, registers the font files that scripts name with use, and turns a fontconfig
// font name into an opened face with a usable character map, keeping the three most
// recently used faces open.
#pragma once

#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

// The font folders of the configuration, filled once when the cache is made; the build
// report prints them, so it lists none before the first text or font file of the run.
extern std::vector<std::string> fontPath;

// Used for an empty or blank font name.
extern const std::string defaultFont;

class FontCache
{
public:
  // The one cache, made on the first call and never destroyed.
  static FontCache *instance();
  virtual ~FontCache();

  // Both libraries started; without that no text is rendered.
  bool ready() const { return initOk; }

  // Registers one font file, or one folder of fonts, with the configuration. A path
  // that names no folder is ignored without a word.
  void addFontFile(const std::string &path);
  void addFontFolder(const std::string &path);

  // The face for a fontconfig name ("Family:style=Style"), or null. It stays owned by
  // the cache and may be closed by a later call, so callers use it at once.
  FT_Face loadFace(const std::string &name);

  // A face whose selected map is Microsoft symbol and whose characters start in the
  // private range at 0xF000.
  static bool isWindowsSymbolFont(const FT_Face &face);

  // Gives the build report and the file modules their ways to this cache.
  static void installHooks();

private:
  FontCache();
  FontCache(const FontCache &) = delete;
  FontCache &operator=(const FontCache &) = delete;

  FT_Face lookupFace(const std::string &name);
  FT_Face matchFace(const std::string &lookupName);
  // Picks a character map; the face is kept even when none fits.
  static void selectCharmap(FT_Face face);

  bool initOk;
  std::map<std::string, std::pair<FT_Face, time_t>> faces;
  FcConfig *config;
  FT_Library library;
};
