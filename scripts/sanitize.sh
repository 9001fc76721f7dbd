#!/usr/bin/env bash
# Builds the whole test suite with sanitizers and runs every test, in two build folders of
# their own: build-asan (address and undefined behaviour) and build-tsan (threads).
#
#   scripts/sanitize.sh            both runs
#   scripts/sanitize.sh asan       only address,undefined
#   scripts/sanitize.sh tsan       only thread
#
# Each run's ctest output goes to build-<kind>/sanitize.log; the sanitizer reports of all
# tests are collected in build-<kind>/reports.txt, and grouped by their top frames (one
# entry per distinct report, with its count) in build-<kind>/distinct.txt. Reports from
# inside the threads of libraries not built with ThreadSanitizer are suppressed by
# scripts/tsan.supp, and leaks of memory that system libraries keep for the life of the
# process by scripts/lsan.supp, each entry with its reason. The script ends non-zero when
# a test failed or a sanitizer reported anything.
#
# ctest runs every test in a process of its own, and under ThreadSanitizer that matters: once
# a test has started a child with QProcess (ProgramRunTest, ShellTwoScreensTest), the
# sanitizer in the parent loses track of its mutexes ("Mutex ... is already destroyed"),
# then reports races on data read and written under one lock, or ends the process with
# "starting new threads after multi-threaded fork". When running ui_tests by hand with a
# filter, keep those two suites out of a filter that holds other tests. (Qt starts the child
# with clone(CLONE_VM | CLONE_VFORK), so the sanitizer's after-fork bookkeeping for the child
# runs on the parent's own memory until the child execs.)
set -uo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh

jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
kinds=("$@")
if [ ${#kinds[@]} -eq 0 ]; then kinds=(asan tsan); fi

status=0
for kind in "${kinds[@]}"; do
  case "$kind" in
    asan) sanitizers=address,undefined ;;
    tsan) sanitizers=thread ;;
    *) echo "unknown sanitizer run '$kind' (asan or tsan)" >&2; exit 2 ;;
  esac
  dir=build-$kind
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRILLOR_SANITIZE="$sanitizers" \
    -DBRILLOR_TESTS=ON -DBRILLOR_BENCH=OFF >/dev/null || { status=1; continue; }
  cmake --build "$dir" -j "$jobs" || { status=1; continue; }

  reports="$PWD/$dir/reports"
  rm -rf "$reports" && mkdir -p "$reports"
  # Every process writes its reports to a file of its own, so reports from the program's
  # child processes and from tests that expect a crash are kept too.
  # The leak suppressions name the library call that keeps the memory. Qt, FFmpeg and the
  # other system libraries are built without frame pointers, so only the full unwinder gets a
  # leak's stack past its first frame to that call (slower, but a stack of two frames inside
  # libQt6Gui cannot tell a library's own leftovers from a picture of ours never freed).
  # The runtime's hook on __tls_get_addr can take a thread's dynamic TLS block for an older
  # glibc's and record a range that is not there; the leak check then dies scanning it
  # ("Tracer caught signal 11", no report). Without the hook the blocks are still reached
  # from the thread's static TLS, where glibc keeps their table.
  export ASAN_OPTIONS="log_path=$reports/asan:detect_leaks=1:abort_on_error=0:fast_unwind_on_malloc=0:intercept_tls_get_addr=0"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="log_path=$reports/ubsan:print_stacktrace=1"
  export TSAN_OPTIONS="log_path=$reports/tsan:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan.supp"
  export QT_QPA_PLATFORM=offscreen
  run=(ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 900)
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then run=(xvfb-run -a "${run[@]}"); fi
  "${run[@]}" >"$dir/sanitize.log" 2>&1 || status=1
  unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS TSAN_OPTIONS

  cat "$reports"/* >"$dir/reports.txt" 2>/dev/null || true
  ./scripts/sanitizer_reports.py "$reports" >"$dir/distinct.txt" 2>&1 || true
  count=$(grep -c -E '^(==[0-9]+==ERROR|WARNING: ThreadSanitizer|SUMMARY: )|runtime error:' "$dir/reports.txt" || true)
  echo "$kind: $(tail -n 3 "$dir/sanitize.log" | grep -E 'tests passed|tests failed' || echo 'no summary') ; sanitizer report lines: $count; $(tail -n 1 "$dir/distinct.txt") (see $dir/distinct.txt)"
  if [ "$count" -ne 0 ]; then status=1; fi
done
exit $status
