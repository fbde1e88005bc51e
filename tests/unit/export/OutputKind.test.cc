// Output kinds by suffix: the last component's last ".", compared ignoring case.
#include "OutputKind.h"

#include <gtest/gtest.h>

namespace {
TEST(OutputKind, SuffixOfTheLastComponent)
{
  // A dot in a directory name does not count, so "a.b/model" has no suffix, while a leading dot in
  // the last component does: "dir.d/.ast" gives ".ast". A trailing dot is a suffix by itself, and
  // the case is kept as written (".E").
  const std::pair<const char *, const char *> rows[] = {
      {"out.stl", ".stl"}, {"dir/x.tar.gz", ".gz"}, {"a.b/model", ""}, {"model", ""},
      {"x.", "."},         {"dir.d/.ast", ".ast"},  {"", ""},          {"a/b.c/d.E", ".E"},
  };
  for (const auto &row : rows) EXPECT_EQ(fileSuffix(row.first), row.second) << row.first;
}

TEST(OutputKind, KindsBySuffixIgnoringCase)
{
  const std::pair<const char *, OutputKind> rows[] = {
      {"out.stl", OutputKind::STL},     {"OUT.STL", OutputKind::STL},   {"m.Off", OutputKind::OFF},
      {"m.amf", OutputKind::AMF},       {"m.dxf", OutputKind::DXF},     {"m.svg", OutputKind::SVG},
      {"dir.d/m.csg", OutputKind::CSG}, {"model.PNG", OutputKind::PNG}, {"m.ast", OutputKind::AST},
      {"m.TERM", OutputKind::TERM},     {"m.echo", OutputKind::ECHO},   {"x.stl/y.ast", OutputKind::AST},
  };
  for (const auto &row : rows) {
    const std::optional<OutputKind> kind = outputKindForFile(row.first);
    // Has to be an ASSERT, because dereferencing an empty optional below is undefined.
    ASSERT_TRUE(kind.has_value()) << row.first;
    EXPECT_EQ(*kind, row.second) << row.first;
  }
}

TEST(OutputKind, NamesWithoutAKnownSuffix)
{
  // Near misses: "out.st" is a shortened suffix, "out.ste" has the right length, "stl" lacks the
  // dot and "out.stl.bak" has its known suffix in the wrong place.
  for (const char *name : {"out", "out.txt", "a.b/model", "out.st", "out.stl.bak", "out.", "", "stl", "out.ste"}) {
    EXPECT_FALSE(outputKindForFile(name).has_value()) << name;
  }
}

TEST(OutputKind, SuffixOfEachKind)
{
  for (const char *suffix : {".stl", ".off", ".amf", ".dxf", ".svg", ".csg", ".png", ".ast", ".term", ".echo"}) {
    const std::optional<OutputKind> kind = outputKindForFile(std::string("x") + suffix);
    ASSERT_TRUE(kind.has_value()) << suffix;
    // EXPECT_STREQ compares characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(outputKindSuffix(*kind), suffix);
  }
}
} // namespace
