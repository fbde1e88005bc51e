// The module class of "offset", which binds its parameters into an OffsetNode.
#pragma once

#include "AbstractModule.h"

class OffsetModule : public AbstractModule
{
public:
  OffsetModule() = default;
  ~OffsetModule() override;

  AbstractNode *instantiate(const Context *ctx, const ModuleInstantiation *inst,
                            const EvalContext *evalctx) const override;
};
