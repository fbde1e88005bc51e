// The module class of "union", "difference" and "intersection". It binds no
// parameters, so the arguments of such a call are never evaluated.
#pragma once

#include "AbstractModule.h"
#include "CsgOperation.h"

class CsgModule : public AbstractModule
{
public:
  explicit CsgModule(CsgOperation type) : type(type) {}
  ~CsgModule() override;

  AbstractNode *instantiate(const Context *ctx, const ModuleInstantiation *inst,
                            const EvalContext *evalctx) const override;

  const CsgOperation type;
};
