// The module class of "projection", which binds its parameters into a ProjectionNode.
#pragma once

#include "AbstractModule.h"

class ProjectionModule : public AbstractModule
{
public:
  ProjectionModule() = default;
  ~ProjectionModule() override;

  AbstractNode *instantiate(const Context *ctx, const ModuleInstantiation *inst,
                            const EvalContext *evalctx) const override;
};
