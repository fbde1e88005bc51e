// The outermost frame of the programs.
#include "RunGuard.h"

#include "Messages.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

int runGuarded(const std::function<int()> &body)
{
  try {
    return body();
  }
  // A script can ask for more than the machine has (a huge rands() count, a vast
  // comprehension, a fragment count whose mesh no memory could hold).
  catch (const std::bad_alloc &) {
    setMessageHandler(nullptr, nullptr);
    printMessage("ERROR: Out of memory; the run was stopped.");
  }
  catch (const std::length_error &) {
    setMessageHandler(nullptr, nullptr);
    printMessage("ERROR: Out of memory; the run was stopped.");
  }
  // CGAL's failures outside the guarded operations arrive here as well.
  catch (const std::exception &error) {
    setMessageHandler(nullptr, nullptr);
    printMessage(std::string("ERROR: ") + error.what() + "\nERROR: The run was stopped.");
  }
  catch (...) {
    setMessageHandler(nullptr, nullptr);
    printMessage("ERROR: Unknown failure; the run was stopped.");
  }
  return 1;
}
