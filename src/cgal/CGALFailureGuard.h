// A region in which CGAL's failures are thrown as exceptions instead of aborting the
// program. CGAL's failure behaviour is one process-wide setting: the guard remembers
// the behaviour in force and puts it back however the region is left, so regions nest.
#pragma once

#include <CGAL/assertions_behaviour.h>

class CGALFailureGuard
{
public:
  CGALFailureGuard() : previous(CGAL::set_error_behaviour(CGAL::THROW_EXCEPTION)) {}
  ~CGALFailureGuard() { CGAL::set_error_behaviour(previous); }
  CGALFailureGuard(const CGALFailureGuard &) = delete;
  CGALFailureGuard &operator=(const CGALFailureGuard &) = delete;

private:
  CGAL::Failure_behaviour previous;
};
