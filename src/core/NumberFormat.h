// The system's general number form: six significant digits like a default text stream,
// but with an exponent of at least three digits (1e+006) and an unsigned "nan",
// independent of the process locale. Node texts, range texts and the geometry writers use it.
#pragma once

#include <ostream>
#include <string>

std::string formatGeneralNumber(double value);

// Writes formatGeneralNumber(value) to the stream.
std::ostream &writeGeneralNumber(std::ostream &stream, double value);

// Fixed notation with the given number of decimals, exactly rounded, '.' as decimal
// point, no exponent; "inf", "-inf" and "nan" for the special values.
std::string formatFixedNumber(double value, int decimals);
