// What the geometry module families share when they read a call: the list of
// parameters a call binds to, the conversion of a script number into an int member, and
// the fragment resolution the call sees.
#pragma once

#include "Assignment.h"
#include "FragmentResolution.h"

#include <initializer_list>

class Context;

// Parameters without defaults, in the order positional arguments bind to them.
AssignmentList parameterList(std::initializer_list<const char *> names);

// Truncation toward zero; NaN, the infinities and values beyond the int range give
// the most negative int, which the members that have a minimum then raise to it.
int truncateToInt(double value);

// $fn, $fs and $fa as the context sees them; a value that is not a number counts as 0.
FragmentResolution readFragmentResolution(const Context &c);
