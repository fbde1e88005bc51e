#!/usr/bin/env python3
"""Times brelvane_cli on every benchmark model in bench/models (best of three runs).

Usage: bench/run.py [--peers] [--repeat N] [--timeout S] [--skip MODEL]... [path/to/brelvane_cli]

Models whose first line starts with "// A 2D" are written as DXF, the others as STL; a
comment line "// options: ..." at a model's head gives it extra command-line options.

--peers also times the peer libraries of bench/peers (run `npm ci` there first) on the
models they know, in the same run, and prints one Markdown table instead of the list: for
every model our best time, our peak memory (largest resident set of one run), whether our
STL is closed (every edge used exactly twice, once each way), the same for each peer, and our
time divided by the peer's; then the volumes, to see that all computed the same solid.
--repeat sets the runs per model (best of them, default 3), --timeout stops a run after S
seconds (it then counts as slower than S), --skip leaves a model out (name without .brvl).
"""
import argparse
import importlib.util
import json
import os
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
peers_dir = os.path.join(here, "peers")
peer_names = [("manifold", "Manifold"), ("jscad", "JSCAD")]


class Run:
    """The best of several runs of one command: time, peak memory, exit, the last stdout."""

    def __init__(self):
        self.seconds = None
        self.peak_kib = 0
        self.returncode = 0
        self.timed_out = False
        self.stdout = ""


# Runs one command and writes "seconds peak-KiB exit-code" to its last argument. The
# measured program is forked from this small interpreter, not from run.py: a forked child
# starts with its parent's resident size as its peak, and run.py grows as it reads meshes.
LAUNCHER = r"""
import os, sys, time
status_path, command = sys.argv[1], sys.argv[2:]
start = time.perf_counter()
pid = os.fork()
if pid == 0:
    try:
        os.execvp(command[0], command)
    finally:
        os._exit(127)
_, status, usage = os.wait4(pid, 0)
elapsed = time.perf_counter() - start
with open(status_path, "w") as fh:
    fh.write(f"{elapsed} {usage.ru_maxrss} {os.waitstatus_to_exitcode(status)}")
"""


def timed_runs(command, repeat, timeout, cwd=None):
    run = Run()
    for _ in range(repeat):
        with tempfile.TemporaryFile() as out, tempfile.NamedTemporaryFile("r") as status:
            child = subprocess.Popen([sys.executable, "-c", LAUNCHER, status.name] + command, cwd=cwd, stdout=out,
                                     stderr=subprocess.DEVNULL, start_new_session=True)
            try:
                child.wait(timeout=timeout or None)
            except subprocess.TimeoutExpired:
                os.killpg(child.pid, 9)
                child.wait()
                # A run that finished before keeps the best time; a stopped one tells only a bound.
                if run.seconds is None:
                    run.timed_out = True
                    run.seconds = timeout
                break
            out.seek(0)
            run.stdout = out.read().decode("utf-8", "replace")
            seconds, peak_kib, returncode = status.read().split()
        run.peak_kib = max(run.peak_kib, int(peak_kib))
        run.returncode = int(returncode)
        run.seconds = float(seconds) if run.seconds is None else min(run.seconds, float(seconds))
    return run


def model_suffix(path):
    with open(path, encoding="utf-8") as fh:
        return "dxf" if fh.readline().startswith("// A 2D") else "stl"


def model_options(path):
    """The command-line options a model asks for on a line "// options: ..." at its head."""
    with open(path, encoding="utf-8") as fh:
        for line in fh:
            if not line.startswith("//"):
                break
            if line.startswith("// options:"):
                return line[len("// options:"):].split()
    return []


def load_mesh_checks():
    path = os.path.join(here, "..", "tests", "cases", "check_mesh.py")
    sys.dont_write_bytecode = True  # leave no cache folder in the source tree
    spec = importlib.util.spec_from_file_location("check_mesh", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def stl_facts(check_mesh, path):
    """(closed, volume) of a written STL, or (None, None) when there is none to read."""
    if not os.path.exists(path):
        return None, None
    try:
        facets = check_mesh.read_stl(open(path, encoding="utf-8").read())
    except (check_mesh.Failure, ValueError):
        return None, None
    counts = check_mesh.edge_counts(facets)
    closed = all(n == 1 and counts.get((b, a), 0) == 1 for (a, b), n in counts.items())
    return closed, check_mesh.volume(facets)


def time_text(run):
    if run is None:
        return "-"
    if getattr(run, "label", None):
        return run.label
    if run.timed_out:
        return f"> {run.seconds:g} s"
    text = f"{run.seconds:.3f} s"
    return text if run.returncode == 0 else f"{text} (exit {run.returncode})"


def memory_text(run):
    if run is None:
        return "-"
    return ("at least " if run.timed_out else "") + f"{run.peak_kib / 1024:.0f} MB"


def yes_no(value):
    return "-" if value is None else ("yes" if value else "no")


def ratio_text(ours, theirs):
    if ours is None or theirs is None or theirs.seconds is None or theirs.timed_out or ours.seconds is None:
        return "-"
    if theirs.returncode != 0 or ours.returncode != 0:
        return "-"
    ratio = ours.seconds / theirs.seconds
    return f"> {ratio:.1f}x" if ours.timed_out else f"{ratio:.1f}x"


def plain(models, args):
    with tempfile.TemporaryDirectory() as out:
        for model, path in models:
            target = os.path.join(out, model + "." + model_suffix(path))
            run = timed_runs([args.cli, *model_options(path), path, "-o", target], args.repeat, args.timeout)
            if run.timed_out:
                status = f"  (stopped after {args.timeout:g} s)"
            else:
                status = "" if run.returncode == 0 else f"  (exit {run.returncode})"
            print(f"{model:<20} {run.seconds:8.3f} s{status}")


def peer_workloads():
    if not os.path.isdir(os.path.join(peers_dir, "node_modules")):
        sys.exit("bench/run.py: bench/peers has no node_modules: run `npm ci` there first")
    listed = subprocess.run(["node", "peers.mjs", "--list"], cwd=peers_dir, capture_output=True, text=True)
    if listed.returncode != 0:
        sys.exit("bench/run.py: node peers.mjs --list failed:\n" + listed.stderr)
    return listed.stdout.split()


def peer_run(peer, workload, args):
    """One process per peer and workload, so each peak memory is that workload's alone."""
    run = timed_runs(["node", "peers.mjs", "--repeat", str(args.repeat), "--peer", peer, workload],
                     1, args.timeout and args.timeout * args.repeat, cwd=peers_dir)
    run.facts = {}
    for line in run.stdout.splitlines():
        try:
            run.facts = json.loads(line)
        except ValueError:
            continue
    if "seconds" in run.facts:
        run.seconds = run.facts["seconds"]  # the library's own best, without node's start-up
    elif run.timed_out:
        run.label = f"stopped after {run.seconds:g} s for {args.repeat} runs"
    else:
        run.label = "failed: " + run.facts.get("error", f"exit {run.returncode}")
        run.returncode = run.returncode or 1
    return run


def peer_closed(run, notes):
    if run is None or "closed" not in run.facts:
        return "-"
    if not run.facts["closed"] and run.facts.get("closedByIndex"):
        notes.append(f"{dict(peer_names)[run.facts['peer']]} on {run.facts['workload']}: closed by vertex index, but "
                     f"{run.facts['coincidentVertices']} vertices share a position with another")
        return f"no [{len(notes)}]"
    return yes_no(run.facts["closed"])


def volume_text(value):
    return "-" if value is None else f"{value:.4f}"


def with_peers(models, args):
    workloads = peer_workloads()
    check_mesh = load_mesh_checks()
    load = os.getloadavg()
    print(f"{time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}, {os.cpu_count()} cores, "
          f"load average {load[0]:.1f} at the start; best of {args.repeat}"
          + (f", runs stopped after {args.timeout:g} s" if args.timeout else "") + ".")
    print("Peers run on one thread; peer memory includes node itself.")
    print()
    header = ["model", "brelvane", "memory", "closed"]
    for _, title in peer_names:
        header += [title, "memory", "closed", f"brelvane/{title}"]
    rows = []
    volumes = []
    notes = []
    with tempfile.TemporaryDirectory() as out:
        for model, path in models:
            suffix = model_suffix(path)
            target = os.path.join(out, model + "." + suffix)
            ours = timed_runs([args.cli, *model_options(path), path, "-o", target], args.repeat, args.timeout)
            closed, volume = (None, None)
            if suffix == "stl" and not ours.timed_out and ours.returncode == 0:
                closed, volume = stl_facts(check_mesh, target)
            row = [model, time_text(ours), memory_text(ours), yes_no(closed)]
            theirs = {}
            for peer, _ in peer_names:
                run = peer_run(peer, model, args) if model in workloads else None
                theirs[peer] = run
                row += [time_text(run), memory_text(run), peer_closed(run, notes), ratio_text(ours, run)]
            rows.append(row)
            if model in workloads:
                volumes.append([model, volume_text(volume)] +
                               [volume_text(theirs[p].facts.get("volume")) for p, _ in peer_names])
            print(f"  {model}: done", file=sys.stderr, flush=True)
    print_table(header, rows)
    for number, note in enumerate(notes, 1):
        print(f"[{number}] {note}")
    print()
    print_table(["model", "brelvane volume"] + [f"{title} volume" for _, title in peer_names], volumes)


def print_table(header, rows):
    widths = [max(len(r[i]) for r in [header] + rows) for i in range(len(header))]
    line = lambda cells: "| " + " | ".join(c.ljust(w) for c, w in zip(cells, widths)) + " |"
    print(line(header))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for row in rows:
        print(line(row))


def main():
    parser = argparse.ArgumentParser(description="Times brelvane_cli on the models in bench/models.")
    parser.add_argument("cli", nargs="?", default=os.path.join(here, "..", "build", "src", "cli", "brelvane_cli"))
    parser.add_argument("--peers", action="store_true", help="also time the peer libraries; print one table")
    parser.add_argument("--repeat", type=int, default=3, help="runs per model, the best counts (default 3)")
    parser.add_argument("--timeout", type=float, default=None, help="stop a run after this many seconds")
    parser.add_argument("--skip", action="append", default=[], metavar="MODEL", help="leave this model out")
    args = parser.parse_args()
    if args.repeat < 1:
        parser.error("--repeat needs at least 1")
    models = []
    for name in sorted(os.listdir(os.path.join(here, "models"))):
        if name.endswith(".brvl") and name[:-5] not in args.skip:
            models.append((name[:-5], os.path.join(here, "models", name)))
    (with_peers if args.peers else plain)(models, args)


if __name__ == "__main__":
    main()
