// The module of import and of import_stl, import_off and import_dxf, which fix the
// format; it reads the call's parameters, with their corrections and old spellings,
// into an ImportNode.
#pragma once

#include "AbstractModule.h"
#include "ImportNode.h"

class ImportModule : public AbstractModule
{
public:
  explicit ImportModule(ImportType type) : type(type) {}
  ~ImportModule() override;

  AbstractNode *instantiate(const Context *ctx, const ModuleInstantiation *inst,
                            const EvalContext *evalctx) const override;

  const ImportType type;
};
