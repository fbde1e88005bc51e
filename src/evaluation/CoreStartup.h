// The start-up shared by every program that evaluates geometry (brelvane_cli and
// geomcache_trial), so that they cannot drift apart: the builtin registry filled, and
// every hook through which a lower library reaches a higher one during evaluation.
#pragma once

void startEvaluationCore();
