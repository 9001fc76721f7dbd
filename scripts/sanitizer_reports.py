#!/usr/bin/env python3
"""Groups sanitizer reports by where they happen.

Usage: scripts/sanitizer_reports.py FILE_OR_FOLDER... [--frames N]

Reads the reports that scripts/sanitize.sh collects (the per-process log files, or their
concatenation in reports.txt) and prints one line per distinct report: how many times it
came, its kind, and the top N frames (default 3) of each stack in it, each frame as
function (file:line), so a thousand copies of one race read as one entry. Frames of the
sanitizer runtime itself are left out.
"""
import collections
import os
import re
import sys

FRAME = re.compile(r"^\s*#(\d+) 0x[0-9a-f]+ in (.*?)(?: (/\S+?)(?::(\d+))?(?::\d+)?)?(?: \(.*\))?$|^\s*#(\d+) (.*?) (/\S+?)(?::(\d+))?(?::\d+)? \(.*\)$")
START = re.compile(r"^(WARNING: ThreadSanitizer: .*?)(?: \(pid=\d+\))?$|^==\d+==ERROR: (\w+Sanitizer: \S+)|^(\S+:\d+:\d+: runtime error: .*)$")
RUNTIME = ("__tsan", "__asan", "__ubsan", "__interceptor", "__sanitizer", "operator new", "operator delete")


def frame_text(line):
    m = FRAME.match(line)
    if not m:
        return None
    if m.group(1) is not None:
        func, path, num = m.group(2), m.group(3), m.group(4)
    else:
        func, path, num = m.group(6), m.group(7), m.group(8)
    if func.startswith(RUNTIME):
        return ""
    func = re.sub(r"\(.*\)( const)?$", "", func)  # the signature's arguments
    where = f"{os.path.basename(path)}:{num}" if path and num else (os.path.basename(path) if path else "?")
    return f"{func} ({where})"


def split_reports(lines):
    report = None
    for line in lines:
        m = START.match(line)
        if m:
            if report:
                yield report
            kind = next(g for g in m.groups() if g)
            if "runtime error" in kind:
                kind = "UBSan: " + re.sub(r"^\S+/", "", kind)
            report = {"kind": kind, "stacks": [[]]}
            continue
        if report is None:
            continue
        if line.startswith(("SUMMARY:", "=================")) and report["stacks"][0]:
            yield report
            report = None
            continue
        if re.match(r"^\s*$", line) and report["stacks"][-1]:
            report["stacks"].append([])
            continue
        text = frame_text(line)
        if text is not None:
            if text:
                report["stacks"][-1].append(text)
        elif re.match(r"^\s+(\S.*)(by|at|Location is|Mutex)", line) and report["stacks"][-1]:
            report["stacks"].append([])
    if report:
        yield report


def read(paths):
    for path in paths:
        files = [os.path.join(path, f) for f in sorted(os.listdir(path))] if os.path.isdir(path) else [path]
        for f in files:
            with open(f, errors="replace") as handle:
                yield from handle.read().splitlines()


def main():
    args = sys.argv[1:]
    frames = 3
    if "--frames" in args:
        i = args.index("--frames")
        frames = int(args[i + 1])
        del args[i : i + 2]
    if not args:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    groups = collections.Counter()
    for report in split_reports(read(args)):
        stacks = [s[:frames] for s in report["stacks"] if s][:2]
        key = report["kind"] + "\n" + "\n".join("    " + " <- ".join(s) for s in stacks)
        groups[key] += 1
    for key, count in groups.most_common():
        print(f"{count:5d}  {key}\n")
    print(f"{sum(groups.values())} reports, {len(groups)} distinct")
    return 0


if __name__ == "__main__":
    sys.exit(main())
