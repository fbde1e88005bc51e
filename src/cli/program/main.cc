// The entry point of brelvane_cli.
#include "CommandLineMain.h"
#include "Messages.h"

#include <new>

int main(int argc, char **argv)
{
  // A script can ask for more than the machine has (a huge rands() count, a vast
  // comprehension); end with a message instead of an abort.
  try {
    return brelvaneMain(argc, argv);
  }
  catch (const std::bad_alloc &) {
    setMessageHandler(nullptr, nullptr);
    printMessage("ERROR: Out of memory; the run was stopped.");
    return 1;
  }
}
