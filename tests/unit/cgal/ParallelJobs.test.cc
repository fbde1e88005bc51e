// The threaded section: what jobs print comes out in job order, CGAL's failures on the
// workers are exceptions whatever guards the jobs open, and a job's exception reaches
// the caller.
#include "CgalTestSupport.h"

#include "ParallelJobs.h"

#include <CGAL/assertions.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

const auto *const environment = ::testing::AddGlobalTestEnvironment(new cgaltest::AbortOutsideGuards);

// Later jobs finish first: without the hold their lines would come out of order.
TEST(ParallelJobs, MessagesComeInJobOrder)
{
  CollectedMessages messages;
  const size_t n = 40;
  CGALUtils::runInParallel(n, [&](size_t i) {
    printMessage("job " + std::to_string(i) + " begins");
    std::this_thread::sleep_for(std::chrono::microseconds(200 * (n - i)));
    printMessage("job " + std::to_string(i) + " ends");
  });
  std::vector<std::string> expected;
  for (size_t i = 0; i < n; ++i) {
    expected.push_back("job " + std::to_string(i) + " begins");
    expected.push_back("job " + std::to_string(i) + " ends");
  }
  EXPECT_EQ(messages.lines, expected);
}

// Every job opens its own guard and fails inside it, at the same time as the others
// open and close theirs; outside the section the program aborts on a failure. A worker
// guard that put back the behaviour it found could end the test process, and one that
// wrote the process-wide setting at all is a race the thread sanitizer build reports.
TEST(ParallelJobs, FailuresOnWorkersAreExceptions)
{
  const size_t n = 400;
  std::vector<int> caught(n, 0);
  CGALUtils::runInParallel(n, [&](size_t i) {
    for (int round = 0; round < 20; ++round) {
      CGALFailureGuard guard;
      try {
        CGAL_error_msg("a failure on a worker");
      }
      catch (const CGAL::Failure_exception &) {
        ++caught[i];
      }
    }
  });
  EXPECT_EQ(std::count(caught.begin(), caught.end(), 20), long(n));
  // The section put the program's behaviour back.
  EXPECT_EQ(CGAL::set_error_behaviour(CGAL::ABORT), CGAL::ABORT);
}

TEST(ParallelJobs, AFailureWithoutAGuardReachesTheCaller)
{
  CollectedMessages messages;
  try {
    CGALUtils::runInParallel(8, [&](size_t i) {
      printMessage("job " + std::to_string(i));
      if (i == 5) CGAL_error_msg("job 5 failed");
      if (i == 3) throw std::runtime_error("job 3 failed");
    });
    ADD_FAILURE() << "no exception reached the caller";
  }
  catch (const std::runtime_error &e) {
    EXPECT_STREQ(e.what(), "job 3 failed"); // the first by job order, not by time
  }
  // All jobs ran and said what they had to say.
  EXPECT_EQ(messages.lines.size(), 8u);
  EXPECT_EQ(CGAL::set_error_behaviour(CGAL::ABORT), CGAL::ABORT);
}

} // namespace
