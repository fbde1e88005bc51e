// The module class of "render", which reads one parameter, the convexity hint.
#pragma once

#include "AbstractModule.h"

class RenderModule : public AbstractModule
{
public:
  RenderModule() = default;
  ~RenderModule() override;

  AbstractNode *instantiate(const Context *ctx, const ModuleInstantiation *inst,
                            const EvalContext *evalctx) const override;
};
