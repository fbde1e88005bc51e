// The module of surface: reads the call's file, center, convexity and invert into a
// SurfaceNode. Its children are never instantiated.
#pragma once

#include "AbstractModule.h"

class SurfaceModule : public AbstractModule
{
public:
  ~SurfaceModule() override;

  AbstractNode *instantiate(const Context *ctx, const ModuleInstantiation *inst,
                            const EvalContext *evalctx) const override;
};
