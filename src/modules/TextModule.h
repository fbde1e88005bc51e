// The module class of "text", behind the experimental feature "text": it reads a call's
// string, size, font, spacing, direction, language, script and alignment into a TextNode.
#pragma once

#include "AbstractModule.h"

class TextModule : public AbstractModule
{
public:
  TextModule();
  ~TextModule() override;

  AbstractNode *instantiate(const Context *ctx, const ModuleInstantiation *inst,
                            const EvalContext *evalctx) const override;
};
