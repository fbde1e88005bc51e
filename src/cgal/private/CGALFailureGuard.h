// A region in which CGAL's failures are thrown as exceptions instead of aborting the
// program. CGAL's failure behaviour is one process-wide setting: the guard remembers
// the behaviour in force and puts it back however the region is left, so regions nest.
// On a worker thread of a threaded section the guard changes nothing: the section sets
// throwing once, on the thread that starts the workers, for as long as they run, since a
// worker's switch back would reach the other workers' regions too.
#pragma once

#include <CGAL/assertions_behaviour.h>

class CGALFailureGuard
{
public:
  CGALFailureGuard()
      : active(!onWorkerThread()),
        previous(active ? CGAL::set_error_behaviour(CGAL::THROW_EXCEPTION) : CGAL::THROW_EXCEPTION)
  {}
  ~CGALFailureGuard()
  {
    if (active) CGAL::set_error_behaviour(previous);
  }
  CGALFailureGuard(const CGALFailureGuard &) = delete;
  CGALFailureGuard &operator=(const CGALFailureGuard &) = delete;

  // Whether this thread is a worker of a threaded section; the section sets it.
  static bool &onWorkerThread()
  {
    static thread_local bool worker = false;
    return worker;
  }

private:
  bool active;
  CGAL::Failure_behaviour previous;
};
