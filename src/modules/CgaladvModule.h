// The module class of "minkowski", "glide", "subdiv", "hull" and "resize": one object
// per keyword, each binding its own parameter list into a CgaladvNode.
#pragma once

#include "AbstractModule.h"
#include "CgaladvNode.h"

class CgaladvModule : public AbstractModule
{
public:
  explicit CgaladvModule(CgaladvType type) : type(type) {}
  ~CgaladvModule() override;

  AbstractNode *instantiate(const Context *ctx, const ModuleInstantiation *inst,
                            const EvalContext *evalctx) const override;

  const CgaladvType type;
};
