// The entry point of brelvane_cli.
#include "CommandLineMain.h"

int main(int argc, char **argv) { return brelvaneMain(argc, argv); }
