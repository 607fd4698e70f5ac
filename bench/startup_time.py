#!/usr/bin/env python3
"""Time to the first rendered frame of the console's demo, as a ratio to a bare
Qt Quick window, measured in one run (offscreen, software renderer).

    bench/startup_time.py BUILD_DIR [CONSOLE ...] [--runs N]

Each CONSOLE (default BUILD_DIR/src/tessivo-control) is started with --demo;
the yardstick is BUILD_DIR/bench/bench_bare_window. Runs alternate between the
programs so that a busy machine affects all alike."""
import os, statistics, subprocess, sys, time

MARK = b"Frame rendered"


def first_frame_ms(command):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen",
               QT_LOGGING_RULES="qt.scenegraph.time.renderloop=true")
    start = time.perf_counter()
    process = subprocess.Popen(command, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, env=env)
    try:
        for line in process.stderr:
            if MARK in line:
                return (time.perf_counter() - start) * 1000
        raise RuntimeError(f"{command[0]} ended without a frame")
    finally:
        process.kill()
        process.wait()


def main():
    args = sys.argv[1:]
    runs = 15
    if "--runs" in args:
        i = args.index("--runs")
        runs = int(args[i + 1])
        del args[i:i + 2]
    build = args[0]
    consoles = args[1:] or [os.path.join(build, "src", "tessivo-control")]
    bare = [os.path.join(build, "bench", "bench_bare_window")]
    programs = [bare] + [[c, "--demo"] for c in consoles]
    times = {i: [] for i in range(len(programs))}
    for _ in range(runs):
        for i, command in enumerate(programs):
            times[i].append(first_frame_ms(command))
    base = statistics.median(times[0])
    print(f"bare Qt Quick window: median {base:.0f} ms (min {min(times[0]):.0f}, max {max(times[0]):.0f})")
    for i, console in enumerate(consoles, start=1):
        median = statistics.median(times[i])
        print(f"{console} --demo: median {median:.0f} ms (min {min(times[i]):.0f}, max {max(times[i]):.0f}), "
              f"ratio {median / base:.2f}")


if __name__ == "__main__":
    main()
