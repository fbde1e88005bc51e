// The entry point of brelvane_cli.
#include "CommandLineMain.h"
#include "Messages.h"

#include <new>
#include <stdexcept>

int main(int argc, char **argv)
{
  // A script can ask for more than the machine has (a huge rands() count, a vast
  // comprehension, a fragment count whose mesh no memory could hold); end with a message
  // instead of an abort.
  try {
    return brelvaneMain(argc, argv);
  }
  catch (const std::bad_alloc &) {
  }
  catch (const std::length_error &) {
  }
  setMessageHandler(nullptr, nullptr);
  printMessage("ERROR: Out of memory; the run was stopped.");
  return 1;
}
