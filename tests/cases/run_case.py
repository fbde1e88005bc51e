#!/usr/bin/env python3
"""Runs one end-to-end case folder through brelvane_cli (or the program given with --cli
and named with --name, as for the test programs' cases) and compares what it wrote.

A case folder tests/cases/<kind>/<name>/ is copied to a scratch folder, where the
program runs with the arguments of the file `cmd` (one line, split like a shell) or,
without it, `input.brvl -o out.<kind>`. The file `exit` holds the expected exit code
(0 when absent). Every file `X.expected` is compared byte for byte with the file X
the run left in the scratch folder; `stdout.expected` and `stderr.expected` with the
streams. `X.includes` lists lines that must all appear, in this order, among the lines
of X (or of the stream), for output that also holds lines no case can fix, such as a
build date; a listed line ending in "..." stands for any line that begins with the text
before the dots. `X.unordered` lists exactly the lines of X in any order, for output
whose order comes from a hash set, such as the files of a dependency file; a trailing
line continuation " \\" is ignored, since it marks every line but the last. The file
`env` holds extra environment lines NAME=value, where {scratch} stands for the scratch
folder. `X.absent` asserts that the run did not create X. The file `memory-limit` caps
the run's address space, in MiB, for cases that exhaust memory. The file `check` lists
properties of a written drawing, checked by check_drawing.py, or, for the kinds stl and
off, of a written mesh, checked by check_mesh.py, or, for the kind png, of a written
image, checked by check_image.py. The file `copy` holds lines SOURCE DEST: each
installed file SOURCE (an absolute path, such as a font of a system package, which the
case must not carry itself) is copied to DEST in the scratch folder before the run; a
SOURCE that is missing fails the case. With the file `merge-stderr` standard error goes
into standard output, so that `stdout.expected` shows the order of the lines of both
streams. The file `generate` is a Python program run in the scratch folder before the
run, for input too large to keep as files (a chain of thousands of libraries). The file
`no-sanitizer` holds the reason why a case cannot run in the sanitizer build, which
then leaves it out.
"""
import argparse
import difflib
import os
import resource
import shlex
import shutil
import subprocess
import sys
import tempfile

SPECIAL = {"cmd", "exit", "env", "memory-limit", "check", "copy", "merge-stderr", "generate", "no-sanitizer"}


def show_difference(name, expected, actual):
    print(f"--- {name}: expected and actual differ")
    try:
        exp = expected.decode("utf-8").splitlines(keepends=True)
        act = actual.decode("utf-8").splitlines(keepends=True)
        sys.stdout.writelines(difflib.unified_diff(exp, act, "expected", "actual"))
    except UnicodeDecodeError:
        print(f"expected {expected!r}\nactual   {actual!r}")
    print()


def unordered_lines(text):
    return sorted(line[:-2] if line.endswith(b" \\") else line for line in text.splitlines())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--case", required=True)
    parser.add_argument("--name", default="brelvane_cli")
    options = parser.parse_args()

    case = os.path.abspath(options.case)
    kind = os.path.basename(os.path.dirname(case))
    scratch = tempfile.mkdtemp(prefix="brelvane-case-")
    try:
        expectations = {}
        inclusions = {}
        unordered = {}
        absent = []
        for root, _dirs, files in os.walk(case):
            rel_root = os.path.relpath(root, case)
            for f in files:
                rel = os.path.normpath(os.path.join(rel_root, f))
                src = os.path.join(root, f)
                if rel.endswith(".expected"):
                    with open(src, "rb") as fh:
                        expectations[rel[: -len(".expected")]] = fh.read()
                elif rel.endswith(".includes"):
                    with open(src, "rb") as fh:
                        inclusions[rel[: -len(".includes")]] = fh.read()
                elif rel.endswith(".unordered"):
                    with open(src, "rb") as fh:
                        unordered[rel[: -len(".unordered")]] = fh.read()
                elif rel.endswith(".absent"):
                    absent.append(rel[: -len(".absent")])
                elif rel in SPECIAL:
                    continue
                else:
                    dst = os.path.join(scratch, rel)
                    os.makedirs(os.path.dirname(dst), exist_ok=True)
                    shutil.copy2(src, dst)

        def read_special(name):
            path = os.path.join(case, name)
            if os.path.exists(path):
                with open(path, encoding="utf-8") as fh:
                    return fh.read()
            return None

        copies = read_special("copy")
        if copies:
            for line in copies.splitlines():
                if not line.strip():
                    continue
                source, dest = shlex.split(line)
                if not os.path.isfile(source):
                    print(f"--- copy: {source} is not installed")
                    return 1
                target = os.path.join(scratch, dest)
                os.makedirs(os.path.dirname(target), exist_ok=True)
                shutil.copyfile(source, target)

        generator = read_special("generate")
        if generator:
            subprocess.run([sys.executable, "-c", generator], cwd=scratch, check=True)

        cmd = read_special("cmd")
        args = shlex.split(cmd) if cmd is not None else ["input.brvl", "-o", f"out.{kind}"]
        expected_exit = int((read_special("exit") or "0").strip())
        env = dict(os.environ)
        env.pop("BRELVANEPATH", None)
        extra_env = read_special("env")
        if extra_env:
            for line in extra_env.splitlines():
                if "=" in line:
                    key, value = line.split("=", 1)
                    env[key] = value.replace("{scratch}", scratch)

        limit = read_special("memory-limit")
        preexec = None
        if limit:
            size = int(limit.strip()) * 1024 * 1024
            preexec = lambda: resource.setrlimit(resource.RLIMIT_AS, (size, size))
        merged = os.path.exists(os.path.join(case, "merge-stderr"))
        # The program sees itself by its plain name, so usage texts do not depend on the build folder.
        run = subprocess.run([options.name] + args, executable=options.cli, cwd=scratch, env=env, preexec_fn=preexec,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT if merged else subprocess.PIPE,
                             timeout=600)
        failed = False

        def produced(name):
            if name == "stdout":
                return run.stdout
            if name == "stderr":
                return run.stderr
            path = os.path.join(scratch, name)
            if not os.path.exists(path):
                return None
            with open(path, "rb") as fh:
                return fh.read()

        if run.returncode != expected_exit:
            print(f"exit code {run.returncode}, expected {expected_exit}")
            failed = True
        for name, expected in sorted(expectations.items()):
            actual = produced(name)
            if actual is None:
                print(f"--- {name}: the run did not write it")
                failed = True
                continue
            if actual != expected:
                show_difference(name, expected, actual)
                failed = True
        for name, wanted in sorted(inclusions.items()):
            actual = produced(name)
            if actual is None:
                print(f"--- {name}: the run did not write it")
                failed = True
                continue
            lines = iter(actual.splitlines())
            for line in wanted.splitlines():
                if line.endswith(b"..."):
                    matches = lambda candidate: candidate.startswith(line[:-3])
                else:
                    matches = lambda candidate: candidate == line
                if not any(matches(candidate) for candidate in lines):
                    print(f"--- {name}: missing, or out of order: {line!r}")
                    print(actual.decode("utf-8", "replace"))
                    failed = True
                    break
        for name, wanted in sorted(unordered.items()):
            actual = produced(name)
            if actual is None:
                print(f"--- {name}: the run did not write it")
                failed = True
            elif unordered_lines(actual) != unordered_lines(wanted):
                print(f"--- {name}: the lines differ (in any order)")
                print(actual.decode("utf-8", "replace"))
                failed = True
        for name in absent:
            if os.path.exists(os.path.join(scratch, name)):
                print(f"--- {name}: the run wrote it, but it must not exist")
                failed = True
        if os.path.exists(os.path.join(case, "check")):
            script = {"stl": "check_mesh.py", "off": "check_mesh.py", "png": "check_image.py"}.get(kind, "check_drawing.py")
            checker = os.path.join(os.path.dirname(os.path.abspath(__file__)), script)
            checked = subprocess.run([sys.executable, checker, os.path.join(case, "check"), scratch])
            failed = failed or checked.returncode != 0
        if failed:
            print("--- stderr of the run:")
            sys.stdout.write((run.stderr or b"").decode("utf-8", "replace"))
            return 1
        return 0
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
