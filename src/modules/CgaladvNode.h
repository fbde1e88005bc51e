// The node of "minkowski", "glide", "subdiv", "hull" and "resize": one class for the
// five keywords, holding every parameter any of them reads; the geometry evaluator
// picks the operation by type.
#pragma once

#include "AbstractNode.h"
#include "Linalg.h"
#include "ScriptValue.h"

#include <Eigen/Core>
#include <string>

enum class CgaladvType { Minkowski = 0, Glide = 1, Subdiv = 2, Hull = 3, Resize = 4 };

class CgaladvNode : public AbstractNode
{
public:
  CgaladvNode(const ModuleInstantiation *mi, CgaladvType type);

  VisitResult accept(State &state, Visitor &visitor) const override;
  std::string toString() const override;
  std::string name() const override;

  // Members a keyword does not read keep these defaults.
  ScriptValue path;
  std::string subdiv_type = "undef";
  int convexity = 0;
  int level = 1;
  Vec3 newsize = Vec3(0, 0, 0);
  Eigen::Matrix<bool, 3, 1> autosize = Eigen::Matrix<bool, 3, 1>(false, false, false);
  CgaladvType type;
};
