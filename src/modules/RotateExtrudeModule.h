// The module class of "rotate_extrude" and "dxf_rotate_extrude": one object per keyword, both
// binding the same parameter list into a RotateExtrudeNode.
#pragma once

#include "AbstractModule.h"

class RotateExtrudeModule : public AbstractModule
{
public:
  RotateExtrudeModule() = default;
  ~RotateExtrudeModule() override;

  AbstractNode *instantiate(const Context *ctx, const ModuleInstantiation *inst,
                            const EvalContext *evalctx) const override;
};
