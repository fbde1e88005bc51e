// Anything a script can call to make nodes: the interface of builtin modules, user
// modules and file modules, with the optional feature that guards an experimental
// builtin.
#pragma once

#include <string>

class Feature;

class AbstractModule
{
public:
  explicit AbstractModule(const Feature *feature = nullptr) : feature(feature) {}
  virtual ~AbstractModule();

  virtual bool hasFeatureGuard() const { return feature != nullptr; }
  virtual bool isAvailable() const;
  virtual std::string dump(const std::string &indent, const std::string &name) const;

  const Feature *feature;
};
