// The glyph renderer: shaping, glyph loading, measuring, alignment and the outline walk.
#include "FreetypeRenderer.h"

#include "DrawingCallback.h"
#include "FontCache.h"
#include "GeometryChecks.h"
#include "Messages.h"
#include "NumberFormat.h"

#include <algorithm>
#include <boost/format.hpp>
#include <cmath>
#include <glib.h>
#include <hb-ft.h>
#include <memory>
#include <utility>

namespace {
// FreeType's points are 26.6 fixed point at the size set below; this scale makes one em
// size * 100 / 72 model units.
const double outlineScale = 1000.0;
// HarfBuzz's positions and the control boxes: 26.6 units, divided by 16 once more.
const double shapingScale = 64.0 * 16.0;

// The largest size whose character height, in 26.6 units, still gives FreeType a pixel
// size it can hold (an unsigned 16-bit count at 100 dots per inch); beyond it the
// size FreeType works with wraps around.
const double largestSize = 65535.0 * 64.0 * 72.0 / 100.0 / 1000.0;

Vec2 pointOf(const FT_Vector *v) { return Vec2(v->x / outlineScale, v->y / outlineScale); }

int moveToFunction(const FT_Vector *to, void *user)
{
  static_cast<DrawingCallback *>(user)->moveTo(pointOf(to));
  return 0;
}

int lineToFunction(const FT_Vector *to, void *user)
{
  static_cast<DrawingCallback *>(user)->lineTo(pointOf(to));
  return 0;
}

int conicToFunction(const FT_Vector *control, const FT_Vector *to, void *user)
{
  static_cast<DrawingCallback *>(user)->conicTo(pointOf(control), pointOf(to));
  return 0;
}

int cubicToFunction(const FT_Vector *control1, const FT_Vector *control2, const FT_Vector *to, void *user)
{
  static_cast<DrawingCallback *>(user)->cubicTo(pointOf(control1), pointOf(control2), pointOf(to));
  return 0;
}

// Symbol fonts keep their characters at 0xF000 and above; plain codes are moved there.
void addSymbolText(hb_buffer_t *buffer, const std::string &text)
{
  if (!g_utf8_validate(text.c_str(), static_cast<gssize>(text.size()), nullptr)) {
    printMessage(str(boost::format("Warning: Ignoring text with invalid UTF-8 encoding: \"%s\"") % text));
    return;
  }
  const char *end = text.c_str() + text.size();
  for (const char *p = text.c_str(); p < end; p = g_utf8_next_char(p)) {
    gunichar c = g_utf8_get_char(p);
    if (c <= 0xFF) c += 0xF000;
    char encoded[8];
    const int length = g_unichar_to_utf8(c, encoded);
    hb_buffer_add_utf8(buffer, encoded, length, 0, length);
  }
}
} // namespace

FreetypeRenderer::GlyphArray::~GlyphArray()
{
  for (const GlyphData *data : *this) {
    FT_Done_Glyph(data->glyph);
    delete data;
  }
}

FreetypeRenderer::FreetypeRenderer()
{
  funcs.move_to = moveToFunction;
  funcs.line_to = lineToFunction;
  funcs.conic_to = conicToFunction;
  funcs.cubic_to = cubicToFunction;
  funcs.shift = 0;
  funcs.delta = 0;
}

FreetypeRenderer::~FreetypeRenderer() = default;

double FreetypeRenderer::alignHorizontally(const std::string &halign, double width) const
{
  if (halign == "right") return -width;
  if (halign == "center") return -width / 2.0;
  if (halign != "left") {
    printMessage(str(boost::format("Unknown value for the halign parameter (use \"left\", \"right\" or \"center\"): "
                                   "'%s'") %
                     halign));
  }
  return 0;
}

double FreetypeRenderer::alignVertically(const std::string &valign, double ascent, double descent) const
{
  if (valign == "top") return -ascent;
  if (valign == "center") return descent / 2.0 - ascent / 2.0;
  if (valign == "bottom") return descent;
  if (valign != "baseline") {
    printMessage(str(boost::format("Unknown value for the valign parameter (use \"baseline\", \"bottom\", \"top\" or "
                                   "\"center\"): '%s'") %
                     valign));
  }
  return 0;
}

namespace {
// The HarfBuzz objects of one render, freed however the render ends.
struct HbFontDeleter
{
  void operator()(hb_font_t *font) const { hb_font_destroy(font); }
};
struct HbBufferDeleter
{
  void operator()(hb_buffer_t *buffer) const { hb_buffer_destroy(buffer); }
};
using HbFont = std::unique_ptr<hb_font_t, HbFontDeleter>;
using HbBuffer = std::unique_ptr<hb_buffer_t, HbBufferDeleter>;

// The shaped text: the buffer holds the glyphs and their positions. The font is kept
// beside it until the render ends.
struct ShapedText
{
  HbFont font;
  HbBuffer buffer;
};

// The run's extent in model units: along a horizontal run the summed advances, and the
// largest rise above and drop below the baseline; down a vertical one the widest glyph
// and the summed advances.
struct RunExtent
{
  double width = 0;
  double ascent = 0;
  double descent = 0;
};

// False, after the warning, for a size or spacing that cannot be rendered.
bool measuresRenderable(const FreetypeRenderer::Params &params)
{
  // A size that is not a number, or too large, must not reach FreeType's integer sizes.
  if (!std::isfinite(params.size) || std::fabs(params.size) > largestSize) {
    printMessage(str(boost::format("WARNING: text() cannot render the size %s, no geometry made.") %
                     formatGeneralNumber(params.size)));
    return false;
  }
  // A spacing that is not a number would place every glyph but the first nowhere.
  if (!std::isfinite(params.spacing)) {
    GeometryChecks::warnNotFinite("text");
    return false;
  }
  return true;
}

// The font's face from the cache, set to the text's size; null when there is none or
// the size cannot be set.
FT_Face sizedFace(const FreetypeRenderer::Params &params)
{
  FontCache *cache = FontCache::instance();
  if (!cache->ready()) return nullptr;
  FT_Face face = cache->loadFace(params.font);
  if (!face) return nullptr;
  if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(params.size * 1000), 100, 100) != 0) {
    printMessage(str(boost::format("Can't set font size for font %s") % params.font));
    return nullptr;
  }
  return face;
}

// The text shaped on the face in its direction, script and language.
ShapedText shapeText(FT_Face face, const FreetypeRenderer::Params &params)
{
  HbFont font(hb_ft_font_create(face, nullptr));
  HbBuffer buffer(hb_buffer_create());
  const hb_direction_t direction = hb_direction_from_string(params.direction.c_str(), -1);
  hb_buffer_set_direction(buffer.get(), direction);
  hb_buffer_set_script(buffer.get(), hb_script_from_string(params.script.c_str(), -1));
  hb_buffer_set_language(buffer.get(), hb_language_from_string(params.language.c_str(), -1));

  if (FontCache::isWindowsSymbolFont(face)) {
    addSymbolText(buffer.get(), params.text);
  }
  else {
    const int length = static_cast<int>(params.text.size());
    hb_buffer_add_utf8(buffer.get(), params.text.c_str(), length, 0, length);
  }
  // HarfBuzz refuses to shape without a direction; an unknown or empty word leaves it
  // to HarfBuzz to guess from the text.
  if (direction == HB_DIRECTION_INVALID) hb_buffer_guess_segment_properties(buffer.get());

  hb_shape(font.get(), buffer.get(), nullptr, 0);
  return {std::move(font), std::move(buffer)};
}

// A copy of each shaped glyph's FreeType glyph, in order; a glyph FreeType cannot load
// or copy is reported and left out.
void loadGlyphs(FT_Face face, const FreetypeRenderer::Params &params, hb_buffer_t *buffer,
                FreetypeRenderer::GlyphArray &glyphs)
{
  unsigned int count = 0;
  const hb_glyph_info_t *infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t *positions = hb_buffer_get_glyph_positions(buffer, &count);
  for (unsigned int i = 0; i < count; ++i) {
    const FT_UInt glyphIndex = infos[i].codepoint;
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT) != 0) {
      printMessage(str(boost::format("Could not load glyph %u for char at index %u in text '%s'") % glyphIndex % i %
                       params.text));
      continue;
    }
    FT_Glyph glyph;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) {
      printMessage(str(boost::format("Could not get glyph %u for char at index %u in text '%s'") % glyphIndex % i %
                       params.text));
      continue;
    }
    glyphs.push_back(new FreetypeRenderer::GlyphData{glyph, static_cast<int>(i), &positions[i], &infos[i]});
  }
}

RunExtent measureRun(const FreetypeRenderer::GlyphArray &glyphs, bool horizontal, double spacing)
{
  RunExtent extent;
  for (const FreetypeRenderer::GlyphData *data : glyphs) {
    FT_BBox box;
    FT_Glyph_Get_CBox(data->glyph, FT_GLYPH_BBOX_GRIDFIT, &box);
    if (horizontal) {
      extent.width += spacing * data->position->x_advance / shapingScale;
      extent.ascent = std::max(extent.ascent, std::max(box.yMax / shapingScale, 0.0));
      extent.descent = std::max(extent.descent, std::max(-box.yMin / shapingScale, 0.0));
    }
    else {
      extent.width = std::max(extent.width, (box.xMax - box.xMin) / shapingScale);
      extent.ascent += spacing * data->position->y_advance / shapingScale;
    }
  }
  return extent;
}

// Walks each glyph's outline into the callback, the run placed at (x, y).
void drawGlyphs(const FreetypeRenderer::GlyphArray &glyphs, double x, double y, double spacing,
                const FT_Outline_Funcs &funcs, DrawingCallback &callback)
{
  for (const FreetypeRenderer::GlyphData *data : glyphs) {
    callback.startGlyph();
    callback.setGlyphOffset(x + data->position->x_offset / shapingScale, y + data->position->y_offset / shapingScale);
    // Only outline glyphs have contours to walk; the cache asks for scalable fonts.
    if (data->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
      FT_Outline outline = reinterpret_cast<FT_OutlineGlyph>(data->glyph)->outline;
      FT_Outline_Decompose(&outline, &funcs, &callback);
    }
    callback.addGlyphAdvance(spacing * data->position->x_advance / shapingScale,
                             spacing * data->position->y_advance / shapingScale);
    callback.finishGlyph();
  }
}

// Finite parameters can still place glyphs past the largest double (a huge spacing
// times the advances, or a run centred on a width that overflowed); like a transform
// that does so, that removes the whole text rather than the glyphs out of range.
std::vector<const Geometry *> keepIfPlaced(std::vector<const Geometry *> glyphs)
{
  const bool placed = std::all_of(glyphs.begin(), glyphs.end(), [](const Geometry *glyph) {
    return GeometryChecks::hasOnlyFiniteCoordinates(*glyph);
  });
  if (placed) return glyphs;
  for (const Geometry *glyph : glyphs) delete glyph;
  GeometryChecks::warnNotFinite("text");
  return {};
}
} // namespace

std::vector<const Geometry *> FreetypeRenderer::render(const Params &params) const
{
  if (!measuresRenderable(params)) return {};
  FT_Face face = sizedFace(params);
  if (!face) return {};

  const ShapedText shaped = shapeText(face, params);
  // Its entries point into the shaped buffer: made after it, freed before it.
  GlyphArray glyphs;
  loadGlyphs(face, params, shaped.buffer.get(), glyphs);

  const bool horizontal = HB_DIRECTION_IS_HORIZONTAL(hb_buffer_get_direction(shaped.buffer.get()));
  const RunExtent extent = measureRun(glyphs, horizontal, params.spacing);
  const double x = alignHorizontally(params.halign, extent.width);
  const double y = alignVertically(params.valign, extent.ascent, extent.descent);

  DrawingCallback callback(params.segments >= 1 ? static_cast<unsigned int>(params.segments) : 0);
  drawGlyphs(glyphs, x, y, params.spacing, funcs, callback);
  return keepIfPlaced(callback.result());
}
