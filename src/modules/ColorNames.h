// The table of colour names that "color" accepts: the web colour keywords and
// "transparent", keyed by their lower-case names.
#pragma once

#include "Linalg.h"

#include <boost/unordered_map.hpp>
#include <string>

using ColorNameTable = boost::unordered_map<std::string, Rgba>;

// Made on first use and never changed afterwards.
const ColorNameTable &colorNameTable();

// The colour of an exact lower-case name; false when the table has no such name.
bool findColorName(const std::string &name, Rgba &color);
