// The parameter lists, number conversions and fragment resolution of the geometry modules.
#include "ModuleArguments.h"

#include "Context.h"
#include "ScriptValue.h"

#include <climits>
#include <cmath>

// Helpers with which the geometry modules build parameter lists and read numbers from a call.
AssignmentList parameterList(std::initializer_list<const char *> names)
{
  AssignmentList list;
  for (const char *name : names) list.emplace_back(name);
  return list;
}

// The range is tested before the cast because casting an out-of-range double to int is undefined.
// So -2.7 gives -2, and 3e9 gives INT_MIN.
int truncateToInt(double value)
{
  // Both range comparisons are false for a NaN, so it needs its own test.
  if (std::isnan(value)) return INT_MIN;
  const double truncated = std::trunc(value);
  if (truncated < static_cast<double>(INT_MIN) || truncated > static_cast<double>(INT_MAX)) return INT_MIN;
  return static_cast<int>(truncated);
}

FragmentResolution readFragmentResolution(const Context &c)
{
  FragmentResolution resolution;
  resolution.fn = c.lookup_variable("$fn").toDouble();
  resolution.fs = c.lookup_variable("$fs").toDouble();
  resolution.fa = c.lookup_variable("$fa").toDouble();
  return resolution;
}
