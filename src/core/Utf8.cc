// Safe UTF-8 walking on top of GLib's validating decoder.
#include "Utf8.h"

#include <glib.h>

size_t utf8CharacterLength(const std::string &text, size_t offset)
{
  if (offset >= text.size()) return 0;
  const gchar *p = text.data() + offset;
  const gssize remaining = static_cast<gssize>(text.size() - offset);
  const gunichar c = g_utf8_get_char_validated(p, remaining);
  // (gunichar)-1 is an invalid sequence, -2 one cut short by the end of the text.
  if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) return 1;
  if (c == 0) return 1; // an embedded NUL byte
  return static_cast<size_t>(g_utf8_next_char(p) - p);
}

size_t utf8Length(const std::string &text)
{
  size_t count = 0;
  for (size_t offset = 0; offset < text.size(); offset += utf8CharacterLength(text, offset)) ++count;
  return count;
}

bool utf8CharacterAt(const std::string &text, size_t index, std::string &character)
{
  size_t offset = 0;
  for (size_t i = 0; offset < text.size(); ++i) {
    const size_t length = utf8CharacterLength(text, offset);
    if (i == index) {
      character = text.substr(offset, length);
      return true;
    }
    offset += length;
  }
  return false;
}
