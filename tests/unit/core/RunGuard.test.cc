// The programs' outermost frame: an escaped exception becomes a message on standard
// error and exit code 1, also when a message handler is installed.
#include "Messages.h"
#include "RunGuard.h"

#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <string>

namespace {

void toNowhere(const std::string &, void *) {}

struct Case
{
  const char *name;
  std::function<int()> body;
  int code;
  std::string stderrText;
};

TEST(RunGuard, EscapedExceptionsEndWithAMessageAndExitCodeOne)
{
  const Case cases[] = {
      {"finished body", [] { return 3; }, 3, ""},
      {"exhausted memory", []() -> int { throw std::bad_alloc(); }, 1, "ERROR: Out of memory; the run was stopped.\n"},
      // CGAL's failures are logic errors.
      {"library failure", []() -> int { throw std::logic_error("CGAL ERROR: assertion violation!"); }, 1,
       "ERROR: CGAL ERROR: assertion violation!\nERROR: The run was stopped.\n"},
      {"anything else", []() -> int { throw 42; }, 1, "ERROR: Unknown failure; the run was stopped.\n"},
  };
  for (const Case &c : cases) {
    // The handler (an echo file, say) may be what failed: the report must bypass it.
    setMessageHandler(&toNowhere, nullptr);
    testing::internal::CaptureStderr();
    const int code = runGuarded(c.body);
    const std::string text = testing::internal::GetCapturedStderr();
    setMessageHandler(nullptr, nullptr);
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(text, c.stderrText) << c.name;
  }
}

} // namespace
