// The module class of "scale", "rotate", "mirror", "translate" and "multmatrix": one
// object per keyword, each turning its arguments into the matrix of a TransformNode.
#pragma once

#include "AbstractModule.h"
#include "Linalg.h"

class ScriptValue;

enum class TransformType { Scale = 0, Rotate = 1, Mirror = 2, Translate = 3, Multmatrix = 4 };

class TransformModule : public AbstractModule
{
public:
  explicit TransformModule(TransformType type) : type(type) {}
  ~TransformModule() override;

  AbstractNode *instantiate(const Context *ctx, const ModuleInstantiation *inst,
                            const EvalContext *evalctx) const override;

  const TransformType type;
};

// The matrices of the keywords, from their arguments as bound; each is the identity
// when its arguments give nothing usable.
Transform3 scaleMatrix(const ScriptValue &v);
Transform3 rotateMatrix(const ScriptValue &a, const ScriptValue &v);
Transform3 mirrorMatrix(const ScriptValue &v);
Transform3 translateMatrix(const ScriptValue &v);
Transform3 multmatrixMatrix(const ScriptValue &m);
