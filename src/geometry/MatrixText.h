// The text of a small vector in the dumps of the geometry types: every number in the
// general form, right-aligned to the widest of them, like a matrix written to a stream.
#pragma once

#include <initializer_list>
#include <string>

// The numbers joined by separator: " " writes a row, "\n" a column.
std::string matrixText(std::initializer_list<double> values, const std::string &separator);
