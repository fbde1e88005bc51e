#!/usr/bin/env python3
"""The pretty-print check that prettyprint_launcher starts: looks at a build's tests folder
(--builddir=DIR) and at the test programs beside it in DIR/../trials, and prints one line
per check. Exit code 0 when every check passed, 1 otherwise.

It first prints the command line it was started with, so that a caller can see what the launcher
handed over. Each cache trial must run, print its usage line and exit with 1 when given
no arguments; the launcher must exist and be executable; DIR must hold CTest's file.
"""
import os
import subprocess
import sys


def main(argv):
    print(f"test_pretty_print: started as: {' '.join([sys.argv[0]] + argv)}")
    folders = [a[len("--builddir="):] for a in argv if a.startswith("--builddir=")]
    if len(folders) != 1:
        print("FAILED: expected one --builddir=DIR argument")
        return 1
    tests_folder = folders[0]
    trials_folder = os.path.join(os.path.dirname(os.path.normpath(tests_folder)), "trials")
    print(f"build folder: {tests_folder}")

    failures = []

    def report(name, problem):
        if problem:
            failures.append(name)
            print(f"FAILED  {name}: {problem}")
        else:
            print(f"ok      {name}")

    ctest_file = os.path.join(tests_folder, "CTestTestfile.cmake")
    report("CTestTestfile.cmake", None if os.path.isfile(ctest_file) else f"{ctest_file} is missing")

    for name in ("geomcache_trial", "modcache_trial"):
        program = os.path.join(trials_folder, name)
        if not os.access(program, os.X_OK):
            report(name, f"{program} is missing or not executable")
            continue
        run = subprocess.run([program], stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        usage = f"Usage: {program} <file.brvl> <output.txt>\n".encode()
        if run.returncode != 1 or run.stderr != usage:
            report(name, f"without arguments: exit {run.returncode}, stderr {run.stderr!r}")
        else:
            report(name, None)

    launcher = os.path.join(trials_folder, "prettyprint_launcher")
    report("prettyprint_launcher", None if os.access(launcher, os.X_OK) else f"{launcher} is missing")

    if failures:
        print(f"test_pretty_print: {len(failures)} of 4 checks failed")
        return 1
    print("test_pretty_print: all 4 checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
