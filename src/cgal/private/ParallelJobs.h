// The one threaded section of the bridge: independent jobs run on the processors the
// process may use. Internal to the bridge: it includes CGAL.
#pragma once

#include "CGALFailureGuard.h"
#include "Messages.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace CGALUtils {

// The number of workers a section of n jobs starts: the processors the process may use
// (its affinity and its CPU quota), at most n, at least 1.
size_t workerCount(size_t n);

// Runs job(0) to job(n - 1), with CGAL's failures thrown. Each job writes only its own
// results, and what it prints is held and delivered in job order once all have ended;
// a job's exception is rethrown then, the first by job order. So nothing that comes out
// depends on how many workers there are or which one finishes first.
template <typename Job> void runInParallel(size_t n, const Job &job)
{
  std::vector<MessageHold::List> messages(n);
  std::vector<std::exception_ptr> failures(n);
  auto run = [&](size_t i) {
    MessageHold hold(messages[i]);
    try {
      job(i);
    }
    catch (...) {
      failures[i] = std::current_exception();
    }
  };
  {
    CGALFailureGuard guard;
    const size_t workers = workerCount(n);
    if (workers <= 1) {
      for (size_t i = 0; i < n; ++i) run(i);
    }
    else {
      std::atomic<size_t> next{0};
      std::vector<std::thread> threads;
      for (size_t w = 0; w < workers; ++w) {
        threads.emplace_back([&] {
          CGALFailureGuard::onWorkerThread() = true;
          for (size_t i = next++; i < n; i = next++) run(i);
        });
      }
      for (auto &t : threads) t.join();
    }
  }
  for (size_t i = 0; i < n; ++i) MessageHold::deliver(messages[i]);
  for (const auto &failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

} // namespace CGALUtils
