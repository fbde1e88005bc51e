// Anything a script can call to make nodes: the interface of builtin modules, user
// modules and file modules, with the optional feature that guards an experimental
// builtin.
#pragma once

#include <string>

class AbstractNode;
class Context;
class EvalContext;
class Feature;
class ModuleInstantiation;

class AbstractModule
{
public:
  explicit AbstractModule(const Feature *feature = nullptr) : feature(feature) {}
  virtual ~AbstractModule();

  virtual bool hasFeatureGuard() const { return feature != nullptr; }
  virtual bool isAvailable() const;
  // A new node for the call, owned by the caller, or null. ctx is the context that owns
  // the definition. The base makes a plain group node of the call's children.
  virtual AbstractNode *instantiate(const Context *ctx, const ModuleInstantiation *inst,
                                    const EvalContext *evalctx) const;
  virtual std::string dump(const std::string &indent, const std::string &name) const;
  // Silent lookups of optional values: the number, or the string's text, when the value
  // has that kind, else the default.
  virtual double lookupNumberOrDefault(const Context *ctx, const std::string &name, double defaultValue) const;
  virtual std::string lookupStringOrDefault(const Context *ctx, const std::string &name,
                                            const std::string &defaultValue) const;

  const Feature *feature;
};
