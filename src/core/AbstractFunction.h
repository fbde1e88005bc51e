// Anything an expression can call by name: the interface of builtin and user
// functions, with the optional feature that guards an experimental builtin.
#pragma once

#include "ScriptValue.h"

#include <string>

class Context;
class EvalContext;
class Feature;

class AbstractFunction
{
public:
  explicit AbstractFunction(const Feature *feature = nullptr) : feature(feature) {}
  virtual ~AbstractFunction();

  virtual bool hasFeatureGuard() const { return feature != nullptr; }
  virtual bool isAvailable() const;
  // The value of a call; ctx owns the definition, evalctx is the call's context.
  virtual ScriptValue evaluate(const Context *ctx, const EvalContext *evalctx) const;
  virtual std::string dump(const std::string &indent, const std::string &name) const;

  const Feature *feature;
};
