#!/usr/bin/env python3
"""Time to the first rendered frame of the console's demo, and resident memory
at that frame, as ratios to a bare Qt Quick window, measured in one run
(offscreen, software renderer).

    bench/startup_time.py BUILD_DIR [CONSOLE ...] [--runs N]

Each CONSOLE (default BUILD_DIR/src/tessivo-control) is started with --demo;
the yardstick is BUILD_DIR/bench/bench_bare_window. Runs alternate between the
programs so that a busy machine affects all alike."""
import os, statistics, subprocess, sys, time

MARK = b"Frame rendered"


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def first_frame(command):
    """Milliseconds to the first frame and resident KiB once it is shown."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen",
               QT_LOGGING_RULES="qt.scenegraph.time.renderloop=true")
    start = time.perf_counter()
    process = subprocess.Popen(command, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, env=env)
    try:
        for line in process.stderr:
            if MARK in line:
                elapsed = (time.perf_counter() - start) * 1000
                # Memory settles just after the first frame; read it a moment later.
                time.sleep(0.5)
                return elapsed, resident_kib(process.pid)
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
    memory = {i: [] for i in range(len(programs))}
    for _ in range(runs):
        for i, command in enumerate(programs):
            elapsed, kib = first_frame(command)
            times[i].append(elapsed)
            memory[i].append(kib)
    base = statistics.median(times[0])
    base_kib = statistics.median(memory[0])
    print(f"bare Qt Quick window: median {base:.0f} ms (min {min(times[0]):.0f}, max {max(times[0]):.0f}), "
          f"{base_kib / 1024:.1f} MiB resident")
    for i, console in enumerate(consoles, start=1):
        median = statistics.median(times[i])
        kib = statistics.median(memory[i])
        print(f"{console} --demo: median {median:.0f} ms (min {min(times[i]):.0f}, max {max(times[i]):.0f}), "
              f"{kib / 1024:.1f} MiB resident; time ratio {median / base:.2f}, memory ratio {kib / base_kib:.2f}")


if __name__ == "__main__":
    main()
