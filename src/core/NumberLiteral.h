// The value of a number literal of the script language, independent of the process
// locale. A literal beyond the range of a double reads as infinity, one too small for
// the smallest positive double as 0.
#pragma once

#include <cstddef>

// text holds digits, at most one '.', and an optional exponent "e"/"E" with an
// optional sign; never a leading sign.
double numberLiteralValue(const char *text, size_t length);
