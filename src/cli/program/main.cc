// The entry point of brelvane_cli.
#include "CommandLineMain.h"
#include "RunGuard.h"

int main(int argc, char **argv)
{
  return runGuarded([&] { return brelvaneMain(argc, argv); });
}
