// The module class of "color": a colour given as numbers or by name, and an alpha.
#pragma once

#include "AbstractModule.h"

class ColorModule : public AbstractModule
{
public:
  ColorModule() = default;
  ~ColorModule() override;

  AbstractNode *instantiate(const Context *ctx, const ModuleInstantiation *inst,
                            const EvalContext *evalctx) const override;
};

// The page that lists the colour names, named after an unknown name's warning.
extern const char *const colorNamesPage;
