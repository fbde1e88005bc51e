// Output kinds by suffix.
#include "OutputKind.h"

#include <algorithm>
#include <cctype>

namespace {
struct KindSuffix
{
  OutputKind kind;
  const char *suffix;
};
// The table is read in both directions. Names are lowered before they are compared, so a suffix
// here must be lower case and include its dot.
const KindSuffix kindSuffixes[] = {
    {OutputKind::STL, ".stl"},   {OutputKind::OFF, ".off"},   {OutputKind::AMF, ".amf"}, {OutputKind::DXF, ".dxf"},
    {OutputKind::SVG, ".svg"},   {OutputKind::CSG, ".csg"},   {OutputKind::PNG, ".png"}, {OutputKind::AST, ".ast"},
    {OutputKind::TERM, ".term"}, {OutputKind::ECHO, ".echo"},
};
} // namespace

std::string fileSuffix(const std::string &fileName)
{
  // Cutting at the last slash first keeps a dot in a directory name from counting: "out.d/model"
  // gives an empty suffix, not ".d/model".
  const auto slash = fileName.find_last_of('/');
  const std::string lastComponent = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  const auto dot = lastComponent.find_last_of('.');
  return dot == std::string::npos ? std::string() : lastComponent.substr(dot);
}

std::optional<OutputKind> outputKindForFile(const std::string &fileName)
{
  std::string suffix = fileSuffix(fileName);
  // Going through unsigned char matters because tolower is undefined for negative values, which
  // bytes outside ASCII can be as plain char.
  std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const KindSuffix &entry : kindSuffixes) {
    if (suffix == entry.suffix) return entry.kind;
  }
  return std::nullopt;
}

const char *outputKindSuffix(OutputKind kind)
{
  for (const KindSuffix &entry : kindSuffixes) {
    if (entry.kind == kind) return entry.suffix;
  }
  // Reached only for a kind that has no row in the table.
  return "";
}
