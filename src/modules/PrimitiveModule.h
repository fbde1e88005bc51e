// The module class of the seven primitive keywords: one object per keyword, each
// reading its own parameters into a PrimitiveNode. A primitive's children are never
// instantiated.
#pragma once

#include "AbstractModule.h"
#include "PrimitiveNode.h"

#include <string>

class Context;
class ScriptValue;

class PrimitiveModule : public AbstractModule
{
public:
  explicit PrimitiveModule(PrimitiveType type) : type(type) {}
  ~PrimitiveModule() override;

  AbstractNode *instantiate(const Context *ctx, const ModuleInstantiation *inst,
                            const EvalContext *evalctx) const override;

  const PrimitiveType type;
};

// A radius given directly or as a diameter, both looked up silently: half the diameter
// when that is a number (with a warning when the radius is one too), else the radius
// when it is a number, else undef.
ScriptValue lookupRadius(const Context &ctx, const std::string &diameterName, const std::string &radiusName);
