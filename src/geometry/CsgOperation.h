// The Boolean and combining operations that a node can ask the evaluators for. The
// numbers are fixed: the evaluators and the node texts of other families rely on them.
#pragma once

enum class CsgOperation { Union = 0, Intersection = 1, Difference = 2, Minkowski = 3, Hull = 4 };
