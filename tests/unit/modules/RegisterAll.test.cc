// The filled registry: each geometry keyword under its module class with the kind
// number its family gives it, none but text behind a feature, beside the lower layers'
// builtins and the deprecation table.
#include "BuiltinRegistry.h"

#include "AbstractModule.h"
#include "ColorModule.h"
#include "ImportModule.h"
#include "Feature.h"
#include "CsgModule.h"
#include "LinearExtrudeModule.h"
#include "OffsetModule.h"
#include "ProjectionModule.h"
#include "RotateExtrudeModule.h"
#include "PrimitiveModule.h"
#include "RenderModule.h"
#include "TextModule.h"
#include "TransformModule.h"

#include <gtest/gtest.h>

namespace {
// Fills the program's registry once and then checks, keyword by keyword, the module class, the
// kind number and the feature guard. Every test reaches the registry through registry(), whose
// static initialiser calls registerAll() on first use, so the tests can run alone or in any order
// without registering twice. moduleAs() joins the lookup with the class check for keywords that
// need no feature. The size checks apply to the whole filled registry, so a new builtin function
// or deprecation changes them.
BuiltinRegistry &registry()
{
  static BuiltinRegistry *filled = [] {
    BuiltinRegistry *made = BuiltinRegistry::instance();
    made->registerAll();
    return made;
  }();
  return *filled;
}

const Scope &builtins() { return registry().globalScope; }

// Gives null both for an unknown keyword and for a module of another class, so a single null check
// in the caller covers both. The module stays with the registry; the caller must not delete it.
template <class Module> const Module *moduleAs(const char *name)
{
  const auto found = builtins().modules.find(name);
  if (found == builtins().modules.end()) return nullptr;
  // Fails for a keyword behind a feature, which is why the text test does its own lookup.
  EXPECT_FALSE(found->second->hasFeatureGuard()) << name;
  return dynamic_cast<const Module *>(found->second);
}

TEST(RegisterAll, CsgOperationsCarryTheirOperation)
{
  const std::pair<const char *, CsgOperation> rows[] = {{"union", CsgOperation::Union},
                                                        {"difference", CsgOperation::Difference},
                                                        {"intersection", CsgOperation::Intersection}};
  for (const auto &row : rows) {
    const auto *module = moduleAs<CsgModule>(row.first);
    ASSERT_NE(module, nullptr) << row.first;
    EXPECT_EQ(module->type, row.second) << row.first;
  }
  // The table compares enumerators and would still pass if they were renumbered; these two lines
  // pin the numbers, in which intersection comes before difference.
  EXPECT_EQ(static_cast<int>(CsgOperation::Difference), 2);
  EXPECT_EQ(static_cast<int>(CsgOperation::Intersection), 1);
}

TEST(RegisterAll, TransformsAndPrimitivesCarryTheirType)
{
  // Plain numbers in place of enumerators, so that reordering the enum fails the test.
  const std::pair<const char *, int> transforms[] = {
      {"scale", 0}, {"rotate", 1}, {"mirror", 2}, {"translate", 3}, {"multmatrix", 4}};
  for (const auto &row : transforms) {
    const auto *module = moduleAs<TransformModule>(row.first);
    ASSERT_NE(module, nullptr) << row.first;
    EXPECT_EQ(static_cast<int>(module->type), row.second) << row.first;
  }
  const std::pair<const char *, int> primitives[] = {{"cube", 0},   {"sphere", 1}, {"cylinder", 2}, {"polyhedron", 3},
                                                     {"square", 4}, {"circle", 5}, {"polygon", 6}};
  for (const auto &row : primitives) {
    const auto *module = moduleAs<PrimitiveModule>(row.first);
    ASSERT_NE(module, nullptr) << row.first;
    EXPECT_EQ(static_cast<int>(module->type), row.second) << row.first;
  }
}

TEST(RegisterAll, ImportKeywordsCarryTheirFormat)
{
  // The three older keywords name their format; plain import carries Unknown, since the keyword
  // alone does not tell the format.
  const std::pair<const char *, ImportType> rows[] = {{"import_stl", ImportType::Stl},
                                                      {"import_off", ImportType::Off},
                                                      {"import_dxf", ImportType::Dxf},
                                                      {"import", ImportType::Unknown}};
  for (const auto &row : rows) {
    const auto *module = moduleAs<ImportModule>(row.first);
    ASSERT_NE(module, nullptr) << row.first;
    EXPECT_EQ(module->type, row.second) << row.first;
  }
}

TEST(RegisterAll, ColorRenderAndTheLowerFamiliesAreThere)
{
  EXPECT_NE(moduleAs<ColorModule>("color"), nullptr);
  EXPECT_NE(moduleAs<RenderModule>("render"), nullptr);
  for (const char *name : {"group", "children", "echo", "for", "if"})
    EXPECT_NE(moduleAs<AbstractModule>(name), nullptr);
  // group, the seven control modules and the forty geometry keywords.
  EXPECT_EQ(builtins().modules.size(), 1u + 7u + 3u + 5u + 1u + 7u + 1u + 1u + 4u + 5u + 1u + 1u + 2u + 2u + 1u);
  EXPECT_EQ(builtins().functions.size(), 32u);
}

TEST(RegisterAll, TextIsBehindItsFeature)
{
  const auto found = builtins().modules.find("text");
  // The lookup must succeed before found is dereferenced below, so this check ends the test on
  // failure.
  ASSERT_NE(found, builtins().modules.end());
  EXPECT_NE(dynamic_cast<const TextModule *>(found->second), nullptr);
  // Compares addresses: the module must point at the one shared feature object, not at an equal
  // copy.
  EXPECT_EQ(found->second->feature, &Feature::textFeature);
}

TEST(RegisterAll, ShapeOperationsAndTheirOldKeywordsAreThere)
{
  EXPECT_NE(moduleAs<ProjectionModule>("projection"), nullptr);
  EXPECT_NE(moduleAs<OffsetModule>("offset"), nullptr);
  // The old keyword is served by the same class as the new one; only the deprecation table tells
  // them apart here.
  for (const char *name : {"linear_extrude", "dxf_linear_extrude"})
    EXPECT_NE(moduleAs<LinearExtrudeModule>(name), nullptr);
  for (const char *name : {"rotate_extrude", "dxf_rotate_extrude"})
    EXPECT_NE(moduleAs<RotateExtrudeModule>(name), nullptr);
}

TEST(RegisterAll, FillsTheDeprecationTable)
{
  // An empty replacement means that the keyword is not deprecated.
  const std::pair<const char *, const char *> rows[] = {{"dxf_linear_extrude", "linear_extrude"},
                                                        {"dxf_rotate_extrude", "rotate_extrude"},
                                                        {"import_stl", "import"},
                                                        {"import_off", "import"},
                                                        {"import_dxf", "import"},
                                                        {"cube", ""},
                                                        {"translate", ""}};
  for (const auto &row : rows) EXPECT_EQ(registry().deprecationReplacement(row.first), row.second) << row.first;
  // Five entries match the five rows with a replacement. As the count comes after the lookups, it
  // also shows that asking for cube and translate added no entries.
  EXPECT_EQ(registry().deprecations.size(), 5u);
}
} // namespace
