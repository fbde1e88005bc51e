// What main() of brelvane_cli does, kept in the library so that it can be tested.
#pragma once

// The process exit code. Usage, version, info and option errors end the process here.
int brelvaneMain(int argc, char **argv);
