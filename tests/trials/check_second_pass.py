#!/usr/bin/env python3
"""modcache_trial when the script breaks between the two passes.

  check_second_pass.py PROGRAM

The script is a named pipe. Opening it for reading waits for a writer, so the check
serves a valid script to the first pass, and a broken one only once the program has
said "Second parse", when the first pass has closed the pipe. The second parse fails and
must say so. Exits 1 on a difference.
"""
import os
import subprocess
import sys
import tempfile

EXPECTED = ('ECHO: "first"\n'
            "Second parse\n"
            "Parser error in line 1: syntax error\n\n"
            "Error: Unable to parse second time\n")


def serve(script, text):
    with open(script, "w") as pipe:  # waits until the program opens it
        pipe.write(text)


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        script = os.path.join(folder, "input.brvl")
        os.mkfifo(script)
        run = subprocess.Popen(["modcache_trial", "input.brvl", "out.txt"], executable=program, cwd=folder,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        serve(script, 'echo("first");\n')
        lines = []
        while not lines or lines[-1] not in ("Second parse\n", ""):
            lines.append(run.stderr.readline().decode())
        if lines[-1] == "Second parse\n":
            serve(script, "a = ;\n")
        lines.append(run.stderr.read().decode())
        code = run.wait(timeout=60)
        stderr = "".join(lines)
        if code != 1 or stderr != EXPECTED or os.path.exists(os.path.join(folder, "out.txt")):
            print(f"exit {code}, expected 1\n--- stderr:\n{stderr}--- expected:\n{EXPECTED}")
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
