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

FRAME = re.compile(r"^\s*#\d+ (?:0x[0-9a-f]+ in )?(.*) (\S+) \((\S+?)(?:\+0x[0-9a-f]+)?\)$")
FRAME_NO_MODULE = re.compile(r"^\s*#\d+ 0x[0-9a-f]+ in (.*) (\S+)$")
START = re.compile(r"^(WARNING: ThreadSanitizer: .*?)(?: \(pid=\d+\))?$|^==\d+==ERROR: (\w+Sanitizer: \S+)|^(\S+:\d+:\d+: runtime error: .*)$")
RUNTIME = ("__tsan", "__asan", "__ubsan", "__interceptor", "__sanitizer", "operator new", "operator delete")


def frame_text(line):
    """The frame as 'function (file:line)' or 'function (library)'; "" for a frame of the
    sanitizer runtime or the C++ library's headers, None when the line is no frame."""
    m = FRAME.match(line)
    if m:
        func, where, module = m.groups()
    elif m := FRAME_NO_MODULE.match(line):
        (func, where), module = m.groups(), "?"
    else:
        return None
    if func.startswith(RUNTIME) or "libsanitizer" in where or "/c++/" in where or "<built-in>" in where:
        return ""
    func = re.sub(r"\(.*\)( const)?$", "", func)  # the signature's arguments
    if len(func) > 90:
        func = func[:87] + "..."
    where = os.path.basename(where) if where != "<null>" else os.path.basename(module)
    return f"{func} ({where})"


# The stacks that say where a report happens: the accesses of a race (or the lock orders
# of a deadlock), the bad access, its free and its allocation. The stacks of where a
# thread was made, a mutex first used or a block allocated for a race are left out.
WANTED = re.compile(r"^\s*(Read|Write|Atomic|Previous|Cycle|Mutex M\d+ acquired|(READ|WRITE) of size|freed by|previously allocated by|(Direct|Indirect) leak|#0 .* in )")
UNWANTED = re.compile(r"^\s*(Location is|Thread T\d+|Mutex M\d+ (\(.*\) )?created|Mutex M\d+ \(0x|Thread .* created|Address 0x)")


def split_reports(lines):
    report = None
    collect = False
    for line in lines:
        m = START.match(line)
        if m:
            if report:
                yield report
            kind = next(g for g in m.groups() if g)
            if "runtime error" in kind:
                kind = "UBSan: " + re.sub(r"^\S+/", "", kind)
                collect = True  # the stack that follows is the error's
            else:
                collect = False
            report = {"kind": kind, "stacks": [[]]}
            continue
        if report is None:
            continue
        if line.startswith("SUMMARY:"):
            yield report
            report = None
            continue
        if UNWANTED.match(line):
            collect = False
            continue
        if WANTED.match(line) and frame_text(line) is None:
            collect = True
            if report["stacks"][-1]:
                report["stacks"].append([])
            continue
        if not collect:
            continue
        text = frame_text(line)
        if text:
            report["stacks"][-1].append(text)
        elif text is None and not line.strip() and report["stacks"][-1]:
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
