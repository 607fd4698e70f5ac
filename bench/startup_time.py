#!/usr/bin/env python3
"""Time to the first rendered frame of the console's demo, and resident memory
just after it, as ratios to a bare Qt Quick window, measured in one run.

    bench/startup_time.py BUILD_DIR [CONSOLE ...] [--runs N] [--platform P]

Each CONSOLE (default BUILD_DIR/src/tessivo-control) is started with --demo;
the yardstick is BUILD_DIR/bench/bench_bare_window. Runs alternate between the
programs so that a busy machine affects all alike. The platform is "xcb" by
default: a real window with OpenGL, on a virtual X display started here when
there is none (xvfb-run); "offscreen" measures the software renderer. Both
programs run inside a session bus (dbus-run-session when there is none), as on
a desktop. The graphics driver's and Qt's shader caches are used as on any
start after the first; MESA_SHADER_CACHE_DISABLE=true and
QT_DISABLE_SHADER_DISK_CACHE=1 measure a first start."""
import os, re, shutil, statistics, subprocess, sys, tempfile, time

# The threaded render loop logs an empty frame before the window is exposed;
# the first frame with content took time. The software and basic loops log
# only real frames.
FRAME = re.compile(rb"frame rendered in (\d+)ms|Frame rendered with", re.IGNORECASE)


def is_first_frame(line):
    match = FRAME.search(line)
    return bool(match) and (match.group(1) is None or int(match.group(1)) > 0)


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def first_frame(command, platform, config_home):
    """Milliseconds to the first frame and resident KiB once it is shown."""
    env = dict(os.environ, QT_QPA_PLATFORM=platform, XDG_CONFIG_HOME=config_home,
               QT_LOGGING_RULES="qt.scenegraph.time.renderloop=true")
    start = time.perf_counter()
    process = subprocess.Popen(command, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, env=env)
    try:
        for line in process.stderr:
            if is_first_frame(line):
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
    platform = "xcb"
    if "--runs" in args:
        i = args.index("--runs")
        runs = int(args[i + 1])
        del args[i:i + 2]
    if "--platform" in args:
        i = args.index("--platform")
        platform = args[i + 1]
        del args[i:i + 2]
    # A desktop session has a session bus. Without one the console's D-Bus
    # client would start a bus daemon of its own on the X display while it
    # starts, which no desktop start does: run inside a private bus instead.
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        if not shutil.which("dbus-run-session"):
            sys.exit("startup_time: no session bus and no dbus-run-session")
        os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable, *sys.argv])
    if platform == "xcb" and not os.environ.get("DISPLAY"):
        if not shutil.which("xvfb-run"):
            sys.exit("startup_time: no X display and no xvfb-run")
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24",
                               sys.executable, *sys.argv])
    build = args[0]
    consoles = args[1:] or [os.path.join(build, "src", "tessivo-control")]
    bare = [os.path.join(build, "bench", "bench_bare_window")]
    programs = [bare] + [[c, "--demo"] for c in consoles]
    times = {i: [] for i in range(len(programs))}
    memory = {i: [] for i in range(len(programs))}
    for _ in range(runs):
        for i, command in enumerate(programs):
            # Every start is a first start: no window size remembered from an
            # earlier run or from the user's own console.
            with tempfile.TemporaryDirectory() as config_home:
                elapsed, kib = first_frame(command, platform, config_home)
            times[i].append(elapsed)
            memory[i].append(kib)
    base = statistics.median(times[0])
    base_kib = statistics.median(memory[0])
    print(f"platform {platform}")
    print(f"bare Qt Quick window: median {base:.0f} ms (min {min(times[0]):.0f}, max {max(times[0]):.0f}), "
          f"{base_kib / 1024:.1f} MiB resident")
    for i, console in enumerate(consoles, start=1):
        median = statistics.median(times[i])
        kib = statistics.median(memory[i])
        print(f"{console} --demo: median {median:.0f} ms (min {min(times[i]):.0f}, max {max(times[i]):.0f}), "
              f"{kib / 1024:.1f} MiB resident; time ratio {median / base:.2f}, memory ratio {kib / base_kib:.2f}")


if __name__ == "__main__":
    main()
