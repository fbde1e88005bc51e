// The kinds of output file, told apart by the output file name's suffix.
#pragma once

#include <optional>
#include <string>

enum class OutputKind { STL, OFF, AMF, DXF, SVG, CSG, PNG, AST, TERM, ECHO };

// The text from the last "." of the name's last path component on, or empty.
std::string fileSuffix(const std::string &fileName);
// The kind whose suffix the name has, ignoring case; none for any other suffix.
std::optional<OutputKind> outputKindForFile(const std::string &fileName);
// The suffix of a kind in lower case, such as ".stl".
const char *outputKindSuffix(OutputKind kind);
