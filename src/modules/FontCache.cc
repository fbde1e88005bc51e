// The font cache: set-up of fontconfig and FreeType, font registration, and the lookup,
// opening and eviction of faces.
#include "FontCache.h"

#include "BuildInfo.h"
#include "FileModule.h"
#include "LibraryPath.h"
#include "Messages.h"
#include "PlatformServices.h"

#include <boost/algorithm/string/trim.hpp>
#include <boost/filesystem.hpp>
#include <boost/format.hpp>
#include <cstdlib>

namespace fs = boost::filesystem;

// Keeps one process-wide set of font services and a small cache of open faces. The constructor
// loads fontconfig, registers the font folders, records fontconfig's folder list in fontPath and
// then starts FreeType. loadFace is the way in for faces: it answers from the cache, or goes
// through lookupFace and matchFace to find a file, open it and select a character map. When either
// library fails to start, the object still exists but matchFace returns null.
std::vector<std::string> fontPath;

const std::string defaultFont = "Liberation Sans:style=Regular";

namespace {
// The error_code overload makes an unreadable or missing path count as "no" instead of throwing.
bool isFolder(const fs::path &path)
{
  boost::system::error_code ec;
  return fs::is_directory(path, ec);
}

bool isRegularFile(const fs::path &path)
{
  boost::system::error_code ec;
  return fs::is_regular_file(path, ec);
}

// The pointer is valid only while the string lives and is unchanged.
const FcChar8 *fcText(const std::string &text) { return reinterpret_cast<const FcChar8 *>(text.c_str()); }

// FreeType may leave either name null, and a std::string must not be built from a null pointer.
std::string faceName(FT_Face face) { return face->family_name ? face->family_name : ""; }
std::string styleName(FT_Face face) { return face->style_name ? face->style_name : ""; }
} // namespace

#if defined(__SANITIZE_ADDRESS__)
// The cache is never destroyed, and fontconfig keeps its patterns through offsets the
// leak checker cannot follow, so everything it holds would be reported as leaked.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// Without the list of used suppressions at exit, which would join the program's messages.
extern "C" const char *__lsan_default_options() { return "print_suppressions=0"; }
#endif

FontCache *FontCache::instance()
{
  // Made on first use and not deleted, so faces and patterns are not torn down during program
  // exit.
  static FontCache *const cache = new FontCache();
  return cache;
}

void FontCache::installHooks()
{
  // The cache is created only when the first font file arrives. The reader below does not create
  // it, so the list it returns lacks the constructor's entries until then.
  FileModule::fontFileHandler = [](const std::string &path) { FontCache::instance()->addFontFile(path); };
  fontSearchPathReader = []() { return fontPath; };
}

FontCache::FontCache() : initOk(false), config(nullptr), library(nullptr)
{
  config = FcInitLoadConfigAndFonts();
  if (!config) {
    printMessage("Can't initialize fontconfig library, text() objects will not be rendered");
    return;
  }

  for (const std::string &libraryFolder : librarySearchPath) {
    const fs::path folder = fs::path(libraryFolder) / "../fonts";
    if (!isFolder(folder)) continue;
    boost::system::error_code ec;
    const fs::path canonical = fs::canonical(folder, ec);
    // Falls back to the absolute path when the canonical one cannot be found.
    addFontFolder(ec ? fs::absolute(folder).string() : canonical.string());
    const fs::path conf = folder / "fonts.conf";
    if (isRegularFile(conf)) FcConfigParseAndLoad(config, fcText(conf.string()), FcFalse);
  }

  // Either variable may be unset. Folders of other platforms do no harm in this list, since
  // addFontFolder skips those that do not exist.
  const char *home = std::getenv("HOME");
  const char *windows = std::getenv("WinDir");
  addFontFolder("/Library/Fonts");
  addFontFolder("/System/Library/Fonts");
  if (home) addFontFolder(std::string(home) + "/Library/Fonts");
  if (windows) addFontFolder(std::string(windows) + "\\Fonts");
  if (home) addFontFolder(std::string(home) + "/.fonts");

  if (const char *extra = std::getenv("BRELVANE_FONT_PATH")) {
    const std::string list = extra;
    const std::string separator = pathListSeparator();
    size_t start = 0;
    // Splits at each separator and handles the last part before leaving. With ":" as separator,
    // "a::b" gives "a", "" and "b", and the empty part is skipped.
    while (true) {
      const size_t end = list.find(separator, start);
      const std::string part = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!part.empty() && isFolder(part)) addFontFolder(fs::absolute(part).string());
      if (end == std::string::npos) break;
      start = end + separator.size();
    }
  }

  // Read after the fonts.conf files are loaded, because they can add folders to the configuration.
  if (FcStrList *dirs = FcConfigGetFontDirs(config)) {
    while (const FcChar8 *dir = FcStrListNext(dirs)) fontPath.push_back(reinterpret_cast<const char *>(dir));
    FcStrListDone(dirs);
  }

  if (FT_Init_FreeType(&library) == 0) {
    // Set only once both libraries are up; matchFace tests it before using the FreeType handle.
    initOk = true;
  }
  else {
    printMessage("Can't initialize freetype library, text() objects will not be rendered");
  }
}

FontCache::~FontCache() = default;

void FontCache::addFontFile(const std::string &path)
{
  if (!config || !FcConfigAppFontAddFile(config, fcText(path))) {
    printMessage(str(boost::format("Can't register font '%s'") % path));
  }
}

void FontCache::addFontFolder(const std::string &path)
{
  // A missing folder is skipped silently; only a folder that exists but is refused gets a message.
  if (!isFolder(path)) return;
  if (!config || !FcConfigAppFontAddDir(config, fcText(path))) {
    printMessage(str(boost::format("Can't register font directory '%s'") % path));
  }
}

// Returns a face the cache keeps owning. A later call with another name may evict and free it, so
// callers must not hold the pointer across such calls. The key is the name as given, before
// trimming.
FT_Face FontCache::loadFace(const std::string &name)
{
  const auto cached = faces.find(name);
  if (cached != faces.end()) {
    cached->second.second = std::time(nullptr);
    return cached->second.first;
  }

  FT_Face face = lookupFace(name);
  // Failures are not cached, so the same name is searched again next time.
  if (!face) return nullptr;

  // Evicts before inserting, so at most three faces stay open. With A last used at 15, B at 12 and
  // C at 11, loading D drops C.
  if (faces.size() > 2) {
    // The least recently used; on equal times the first by name, as the map is ordered.
    auto oldest = faces.begin();
    for (auto it = faces.begin(); it != faces.end(); ++it) {
      if (it->second.second < oldest->second.second) oldest = it;
    }
    FT_Done_Face(oldest->second.first);
    faces.erase(oldest);
  }
  faces[name] = std::make_pair(face, std::time(nullptr));
  return face;
}

FT_Face FontCache::lookupFace(const std::string &name)
{
  const std::string trimmed = boost::algorithm::trim_copy(name);
  // A name that is empty or only blanks gets the default font.
  const std::string lookup = trimmed.empty() ? defaultFont : trimmed;
  PRINTDB("font = \"%s\", lookup = \"%s\"", name, lookup);
  FT_Face face = matchFace(lookup);
  if (face) PRINTDB("result = \"%s\", style = \"%s\"", faceName(face), styleName(face));
  return face;
}

FT_Face FontCache::matchFace(const std::string &lookupName)
{
  if (!config || !initOk) return nullptr;
  FcPattern *pattern = FcNameParse(fcText(lookupName));
  if (!pattern) return nullptr;
  // Asks for scalable outline fonts.
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcDefaultSubstitute(pattern);
  FcConfigSubstitute(config, pattern, FcMatchFont);

  FcResult result = FcResultNoMatch;
  // fontconfig returns its closest match, so an unknown name can still yield a face of another
  // family.
  FcPattern *match = FcFontMatch(config, pattern, &result);
  FT_Face face = nullptr;
  if (match) {
    FcValue file;
    FcValue index;
    if (FcPatternGet(match, FC_FILE, 0, &file) == FcResultMatch && file.type == FcTypeString &&
        FcPatternGet(match, FC_INDEX, 0, &index) == FcResultMatch && index.type == FcTypeInteger) {
      // The file name belongs to the match pattern, so the face must be opened before that pattern
      // is destroyed.
      if (FT_New_Face(library, reinterpret_cast<const char *>(file.u.s), index.u.i, &face) != 0) face = nullptr;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  if (!face) return nullptr;

  for (int i = 0; i < face->num_charmaps; ++i) {
    PRINTDB("charmap = %d: platform = %d, encoding = %d", i, face->charmaps[i]->platform_id,
            face->charmaps[i]->encoding_id);
  }
  selectCharmap(face);
  return face;
}

void FontCache::selectCharmap(FT_Face face)
{
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
    PRINTDB("Successfully selected unicode charmap: %s/%s", faceName(face), styleName(face));
    return;
  }
  // (platform, encoding); -1 takes any encoding of the platform.
  const int pairs[][2] = {{3, 1}, {2, 1}, {0, -1}, {3, 0}, {1, 0}, {2, 2}, {2, 0}};
  for (const auto &pair : pairs) {
    for (int i = 0; i < face->num_charmaps; ++i) {
      FT_CharMap map = face->charmaps[i];
      if (map->platform_id != pair[0]) continue;
      if (pair[1] >= 0 && map->encoding_id != pair[1]) continue;
      if (FT_Set_Charmap(face, map) != 0) continue;
      PRINTDB("Selected charmap: platform_id = %d, encoding_id = %d", map->platform_id, map->encoding_id);
      if (isWindowsSymbolFont(face)) {
        PRINTDB("Detected windows symbol font with character codes in the Private Use Area of Unicode at 0xf000: "
                "%s/%s",
                faceName(face), styleName(face));
      }
      return;
    }
  }
  printMessage(
      str(boost::format("Warning: Could not select a char map for font %s/%s") % faceName(face) % styleName(face)));
}

bool FontCache::isWindowsSymbolFont(const FT_Face &face)
{
  if (!face || !face->charmap) return false;
  if (face->charmap->platform_id != 3 || face->charmap->encoding_id != 0) return false;
  FT_UInt glyphIndex = 0;
  const FT_ULong first = FT_Get_First_Char(face, &glyphIndex);
  // A glyph index of 0 means the map has no characters. A first code of 0xF020 counts as a symbol
  // font, 0x20 does not.
  return glyphIndex != 0 && first > 0xEFFF;
}
