// UTF-8 character counting and cutting that never reads past the end of the text:
// a byte that does not start a valid character counts as one character.
#pragma once

#include <cstddef>
#include <string>

// Byte length of the character that starts at offset (at least 1 while offset < size).
size_t utf8CharacterLength(const std::string &text, size_t offset);

size_t utf8Length(const std::string &text);

// The index-th character; false when there is none.
bool utf8CharacterAt(const std::string &text, size_t index, std::string &character);
