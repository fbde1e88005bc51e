#!/usr/bin/env python3
"""End-to-end checks of prettyprint_launcher, run with its standard output a pipe.

  check_launcher.py --launcher L --unrunnable U --interpreter PY --script S --builddir D

L is the launcher as built; U the same source built with an interpreter that does not
exist. PY, S and D are what the build gave L. Exits 1 after printing what went wrong.
"""
import argparse
import os
import subprocess
import sys

HEADER = "test_pretty_print CTEST_CUSTOM_POST_TEST bug workaround"


def run(program, *args):
    # A pipe, not a terminal: the launcher's lines must survive its replacement.
    return subprocess.run([program, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)


def main():
    parser = argparse.ArgumentParser()
    for name in ("--launcher", "--unrunnable", "--interpreter", "--script", "--builddir"):
        parser.add_argument(name, required=True)
    o = parser.parse_args()
    problems = []

    for path in (o.interpreter, o.script, o.builddir):
        if not os.path.isabs(path):
            problems.append(f"not an absolute path: {path}")

    announced = [HEADER, f"attempting to run: {o.interpreter} {o.script} --builddir={o.builddir}"]
    # Arguments to the launcher are ignored: the check script sees only the fixed two.
    result = run(o.launcher, "ignored", "--builddir=/elsewhere")
    lines = result.stdout.decode().splitlines()
    if lines[:2] != announced:
        problems.append(f"announced lines {lines[:2]!r}, expected {announced!r}")
    started = f"test_pretty_print: started as: {o.script} --builddir={o.builddir}"
    if lines[2:3] != [started]:
        problems.append(f"the check script's first line is {lines[2:3]!r}, expected {started!r}")
    if result.returncode != 0 or lines[-1:] != ["test_pretty_print: all 4 checks passed"]:
        problems.append(f"the check script failed (exit {result.returncode}):\n{result.stdout.decode()}")

    result = run(o.unrunnable)
    lines = result.stdout.decode().splitlines()
    missing = "/nonexistent/python3"
    expected = [HEADER, f"attempting to run: {missing} {o.script} --builddir={o.builddir}"]
    if lines != expected:
        problems.append(f"unrunnable interpreter: stdout {lines!r}, expected {expected!r}")
    if result.stderr.decode() != "execv failed: No such file or directory\n" or result.returncode != 127:
        problems.append(f"unrunnable interpreter: exit {result.returncode}, stderr {result.stderr!r}")

    # The check script itself fails on a folder without the programs.
    empty = os.path.join(o.builddir, "trial-check-empty", "tests")
    os.makedirs(empty, exist_ok=True)
    result = run(o.interpreter, o.script, f"--builddir={empty}")
    if result.returncode != 1 or b"4 of 4 checks failed" not in result.stdout:
        problems.append(f"the check script passed an empty build folder:\n{result.stdout.decode()}")

    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
