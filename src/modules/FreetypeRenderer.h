// The glyph renderer: the outlines of one line of text, shaped by HarfBuzz on a face of
// the font cache, loaded and walked with FreeType, aligned as the text asks, one outline
// set per glyph. Nothing is kept between renders.
#pragma once

#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include <hb.h>

class Geometry;

class FreetypeRenderer
{
public:
  struct Params
  {
    double size;
    double spacing;
    // Straight pieces per curve segment.
    double segments;
    std::string text;
    std::string font;
    std::string direction;
    std::string language;
    std::string script;
    std::string halign;
    std::string valign;
  };

  // One shaped glyph: its own copy of the FreeType glyph and the shaping records,
  // which live in the HarfBuzz buffer.
  struct GlyphData
  {
    FT_Glyph glyph;
    int index;
    const hb_glyph_position_t *position;
    const hb_glyph_info_t *info;
  };

  // Owns its entries and their glyphs.
  class GlyphArray : public std::vector<const GlyphData *>
  {
  public:
    GlyphArray() = default;
    GlyphArray(const GlyphArray &) = delete;
    GlyphArray &operator=(const GlyphArray &) = delete;
    virtual ~GlyphArray();
  };

  FreetypeRenderer();
  virtual ~FreetypeRenderer();

  // New outline sets owned by the caller, in the order of the shaped text; empty when
  // nothing can be rendered.
  std::vector<const Geometry *> render(const Params &params) const;

  // Offsets that place a run of the given width, ascent and descent; an unknown word
  // is reported and places like "left" or "baseline".
  double alignHorizontally(const std::string &halign, double width) const;
  double alignVertically(const std::string &valign, double ascent, double descent) const;

private:
  FT_Outline_Funcs funcs;
};
