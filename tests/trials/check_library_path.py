#!/usr/bin/env python3
"""The library folders of the cache trials: beside BRELVANEPATH, the folder "libraries"
inside the program's folder and the one next to it, with the folder taken as written.

  check_library_path.py PROGRAM EXPECTED

PROGRAM is copied to SCRATCH/bin and started from SCRATCH as bin/<name>; one library
lies in SCRATCH/bin/libraries and one in SCRATCH/libraries. EXPECTED is the program's
standard output and standard error together, with {name} standing for its name.
Exits 1 on a difference.
"""
import os
import shutil
import subprocess
import sys
import tempfile

SCRIPT = """use <inner.brvl>
use <beside.brvl>
inner();
beside();
"""


def main():
    program, expected = sys.argv[1], sys.argv[2].encode().decode("unicode_escape")
    name = os.path.basename(program)
    with tempfile.TemporaryDirectory() as scratch:
        os.makedirs(os.path.join(scratch, "bin", "libraries"))
        os.makedirs(os.path.join(scratch, "libraries"))
        shutil.copy2(program, os.path.join(scratch, "bin", name))
        with open(os.path.join(scratch, "bin", "libraries", "inner.brvl"), "w") as f:
            f.write('module inner() { echo("inside the program folder"); }\n')
        with open(os.path.join(scratch, "libraries", "beside.brvl"), "w") as f:
            f.write('module beside() { echo("next to the program folder"); }\n')
        with open(os.path.join(scratch, "input.brvl"), "w") as f:
            f.write(SCRIPT)
        env = dict(os.environ)
        env.pop("BRELVANEPATH", None)
        run = subprocess.run([f"bin/{name}", "input.brvl", "out.txt"], cwd=scratch, env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
        actual = run.stdout.decode()
        wanted = expected.replace("{name}", name)
        if run.returncode != 0 or actual != wanted:
            print(f"exit {run.returncode}\n--- output:\n{actual}--- expected:\n{wanted}")
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
