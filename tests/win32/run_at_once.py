#!/usr/bin/env python3
"""run_at_once.py RUNS AT_ONCE COMMAND...: runs COMMAND RUNS times, AT_ONCE
at a time, prints how many runs ended with each status and fails if a signal
ended any (a negative status), printing the output of the first such run.
Only the signal fails: 64-bit Wine has been seen to end a run with status 1
in a few thousand, which is printed but is not what this looks for."""
import concurrent.futures
import signal
import subprocess
import sys
from collections import Counter


def main(runs, at_once, command):
    def run(_):
        return subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, text=True, errors="replace")

    statuses = Counter()
    first = None
    with concurrent.futures.ThreadPoolExecutor(at_once) as pool:
        for done in pool.map(run, range(runs)):
            statuses[done.returncode] += 1
            if done.returncode < 0 and first is None:
                first = done
    for status, count in sorted(statuses.items()):
        name = f" ({signal.Signals(-status).name})" if status < 0 else ""
        print(f"{count} of {runs} runs ended with status {status}{name}")
    if first is not None:
        if first.stdout or first.stderr:
            print(f"the first of them wrote:\n{first.stdout}{first.stderr}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(int(sys.argv[1]), int(sys.argv[2]), sys.argv[3:]))
