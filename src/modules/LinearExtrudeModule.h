// The module class of "linear_extrude" and "dxf_linear_extrude": one object per keyword, both
// binding the same parameter list into a LinearExtrudeNode.
#pragma once

#include "AbstractModule.h"

class LinearExtrudeModule : public AbstractModule
{
public:
  LinearExtrudeModule() = default;
  ~LinearExtrudeModule() override;

  AbstractNode *instantiate(const Context *ctx, const ModuleInstantiation *inst,
                            const EvalContext *evalctx) const override;
};
