// The operands the geometry evaluator hands the bridge's 3D operations: a node's
// children with their results. CGAL-free, for the evaluator and the bridge alike.
#pragma once

#include "Geometry.h"

#include <memory>
#include <utility>
#include <vector>

class AbstractNode;

// In child order; the node may be null.
using ChildList = std::vector<std::pair<const AbstractNode *, std::shared_ptr<const Geometry>>>;
