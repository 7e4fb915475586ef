#!/usr/bin/env python3
"""Runs our benchmarks and their twins and prints each ratio against its goal.

    bench_ratios.py BUILD_DIR [--quick] [--windows] [--frames=N]

--quick measures the menu and one level only; --windows leaves out the benchmarks; --frames=N
runs each scene N frames (900, or 300 with --quick).

Run it through tools/bench.sh, which builds the targets and gives it a virtual X server. The
windows run on two cores (BENCH_CORES, "0,1" unless set); the machine's load average is printed
beside every frame rate, which it moves.
"""
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

GOALS = {"physics": 1.15, "dispatch": 1.2, "window start": 1.2, "window quit": 2.0}
MEMORY_HEADROOM_MB = 30
STEADY_FPS_GOAL = 60
WINDOW_SIZES = [(1280, 720), (1920, 1080)]
CORES = os.environ.get("BENCH_CORES", "0,1")  # the two cores of the frame-rate goal


# Benchmarks compare CPU time: both sides are single-threaded, and CPU time does not count the
# moments a busy machine gives the core to someone else. Ours and its twin take turns in a random
# order, so a slow spell of the machine falls on both instead of on whichever ran then.
def benchmark(binary, filt, repetitions):
    out = subprocess.run([binary, f"--benchmark_filter={filt}", "--benchmark_format=json",
                          f"--benchmark_repetitions={repetitions}", "--benchmark_report_aggregates_only=true",
                          "--benchmark_enable_random_interleaving=true"],
                         check=True, capture_output=True, text=True).stdout
    medians = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            medians[b["run_name"]] = b
    return medians


def ratio_line(name, ours, twin, unit):
    r = ours / twin
    goal = GOALS[name]
    print(f"{name:14} ours {ours:9.3f} {unit}  twin {twin:9.3f} {unit}  ratio {r:5.2f}  (goal <= {goal})"
          f"  {'ok' if r <= goal else 'OVER'}")


def game_run(build, args, prefs, config=None):
    """Starts the game's window (with the user settings of `config`); returns (seconds to the
    first frame, its stderr lines, seconds from the last frame to the process's end)."""
    cmd = [f"{build}/app/sirenhound", "--prefs", prefs] + args
    env = dict(os.environ, XDG_CONFIG_HOME=config) if config else None
    return timed_window(cmd, env)


def timed_window(cmd, env=None):
    """Every window, ours and the twin, runs on the same two cores."""
    start = time.monotonic()
    proc = subprocess.Popen(["taskset", "-c", CORES] + cmd, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL,
                            text=True, env=env)
    first = last = None
    lines = []
    for line in proc.stderr:
        lines.append(line.rstrip())
        if first is None and "Window: first frame on screen" in line:
            first = time.monotonic() - start
        if "Window: last frame drawn" in line:
            last = time.monotonic()
    proc.wait()
    return first, lines, (time.monotonic() - last) if last else None


def find(lines, pattern):
    for line in lines:
        m = re.search(pattern, line)
        if m:
            return float(m.group(1))
    return None


def main():
    build = sys.argv[1]
    quick = "--quick" in sys.argv
    reps = 3
    if "--windows" not in sys.argv:
        benchmarks(build, reps)
    frames = next((int(a.split("=", 1)[1]) for a in sys.argv if a.startswith("--frames=")), 300 if quick else 900)
    windows(build, quick, reps, frames)


def benchmarks(build, reps):

    phys = benchmark(f"{build}/bench/bench_physics_step", "PhysicsStep|BareBulletStep", 2 * reps + 1)
    ours = next(v for k, v in phys.items() if k.startswith("BM_PhysicsStep"))
    twin = next(v for k, v in phys.items() if k.startswith("BM_BareBulletStep"))
    ratio_line("physics", ours["cpu_time"], twin["cpu_time"], ours["time_unit"])

    core = benchmark(f"{build}/bench/bench_core_frame", "SceneFramePhase|PlainVirtualCalls", 2 * reps + 1)
    ratio_line("dispatch", core["BM_SceneFramePhase"]["cpu_time"], core["BM_PlainVirtualCalls"]["cpu_time"],
               core["BM_SceneFramePhase"]["time_unit"])

    calls = subprocess.run([f"{build}/bench/bench_core_frame", "--benchmark_filter=DelayedCalls",
                            "--benchmark_format=json"], check=True, capture_output=True, text=True).stdout
    for b in json.loads(calls)["benchmarks"]:
        if b.get("run_type") == "iteration":
            n = int(b["run_name"].split("/")[1])
            print(f"delayed calls  {n:6} pending: {b['real_time'] / n:7.1f} {b['time_unit']} per call")
        elif b.get("aggregate_name") == "BigO":
            print(f"delayed calls  total time fitted as {b.get('big_o', '?')} ({b.get('real_coefficient', 0):.1f} ns per unit)")
        elif b.get("aggregate_name") == "RMS":
            print(f"delayed calls  fit RMS {100 * b.get('rms', 0):.0f} %")



def windows(build, quick, reps, frames):
    with tempfile.TemporaryDirectory() as tmp:
        prefs = os.path.join(tmp, "prefs.db")
        # The first run of a store compiles the shaders and keeps them beside it; every later run
        # loads them. Measured once cold, then warmed for the rest.
        os.makedirs(os.path.join(tmp, "cold"))
        _, lines, _ = game_run(build, ["--scene", "newsp", "--frames", "300"], os.path.join(tmp, "cold", "prefs.db"))
        cold_mb = find(lines, r"peak memory ([0-9.]+) MB")
        for warm in (["--scene", "newsp"], ["--scene", "GamePlay", "--level", "4"]):
            game_run(build, warm + ["--frames", "30"], prefs)
        # Ours and the blank window take turns, so a busy spell of the machine falls on both.
        ours, blank = [], []
        for _ in range(2 * reps + 1):
            ours.append(game_run(build, ["--frames", "1"], prefs))
            blank.append(timed_window([f"{build}/bench/twin_blank_window", "1"]))
        ratio_line("window start", statistics.median(r[0] for r in ours), statistics.median(b[0] for b in blank), "s")
        ratio_line("window quit", statistics.median(r[2] for r in ours), statistics.median(b[2] for b in blank), "s")

        _, lines, _ = timed_window([f"{build}/bench/twin_blank_window", "300"])
        blank_mb = find(lines, r"peak memory ([0-9.]+) MB")
        blank_cpu = find(lines, r"CPU ([0-9.]+) ms a frame")
        print(f"window memory  blank window {blank_mb:.1f} MB; goal: every scene at most {blank_mb + MEMORY_HEADROOM_MB:.1f} MB")
        print(f"window memory  menu on a first run, shaders compiled: {cold_mb or 0:.1f} MB (+{(cold_mb or 0) - blank_mb:.1f} MB)")
        # What the GL driver takes from a window that draws anything: two triangles, two programs.
        _, lines, _ = timed_window([f"{build}/bench/twin_blank_window", "300", "shaded"])
        shaded_mb = find(lines, r"peak memory ([0-9.]+) MB")
        print(f"window memory  blank window drawing a lit and a textured triangle {shaded_mb or 0:.1f} MB"
              f" (+{(shaded_mb or 0) - blank_mb:.1f} MB)")
        # CPU time a frame (all threads, the software rasteriser's included) hardly moves with the
        # machine's load; the frame rate does, so `uptime` is printed beside it.
        print(f"frame cost     blank window CPU {blank_cpu or 0:.2f} ms a frame; load average {os.getloadavg()[0]:.1f}")
        # The menu as a player leaves it open: held to the frame cap (the display's rate), what
        # it costs the processor a second is what the cap saves.
        _, lines, _ = game_run(build, ["--scene", "newsp", "--seconds", "6" if quick else "12"], prefs)
        print(f"menu capped    {find(lines, r'([0-9.]+) fps on average') or 0:5.1f} fps on average,"
              f" CPU {find(lines, r'([0-9.]+) ms a second') or 0:4.0f} ms a second"
              f" ({find(lines, r'CPU ([0-9.]+) ms a frame') or 0:5.2f} ms a frame); load {os.getloadavg()[0]:.1f}")
        effects(build, tmp, quick, frames, blank_mb)
        # Every scene at both window sizes, uncapped: its steady frame rate and 5th percentile, and
        # the size its 3D view settled at (the automatic resolution scale).
        for size in WINDOW_SIZES:
            config = window_config(tmp, size)
            # A store of its own for each size: the window's last place is kept beside the store
            # and would open it at the size before. The programs and bakes kept are shared.
            sized_prefs = os.path.join(tmp, f"prefs-{size[0]}x{size[1]}.db")
            for name, args in scene_runs(quick, size):
                _, lines, _ = game_run(build, args + ["--uncapped", "--frames", str(frames)], sized_prefs, config)
                scene_line(name, size, lines, blank_mb)


# What the 3D view's costly effects take: the grounds' detail and multisampling, each alone and
# both, against neither, in a level of wide grounds (1) and one of wide water (3), uncapped at
# each window size. The automatic scale follows the cost, so the view's size is printed too.
EFFECTS = [("neither", {"multisampling": 0, "ground_detail": 0}),
           ("ground detail", {"multisampling": 0, "ground_detail": 1}),
           ("multisampling", {"multisampling": 1, "ground_detail": 0}),
           ("both", {"multisampling": 1, "ground_detail": 1})]


def effects(build, tmp, quick, frames, blank_mb):
    levels = [3] if quick else [1, 3]
    for size in WINDOW_SIZES:
        for level in levels:
            for name, display in EFFECTS:
                config = window_config(tmp, size, display)
                prefs = os.path.join(tmp, f"prefs-effects-{size[0]}x{size[1]}.db")
                _, lines, _ = game_run(build, ["--scene", "GamePlay", "--level", str(level), "--uncapped", "--frames",
                                               str(frames)], prefs, config)
                scene_line(f"L{level} {name}"[:18], size, lines, blank_mb)


# The garage and the kennel are reached as a player does: PLAY, then SELECT (at 1280x720, in
# proportion at other sizes).
def scene_runs(quick, size):
    def click(frame, x, y):
        return ["--click", f"{frame}:{x * size[0] // 1280}:{y * size[1] // 720}"]
    play, select = click(60, 260, 270), click(120, 640, 660)
    menus = [("menu", ["--scene", "newsp"]), ("garage", ["--scene", "newsp"] + play),
             ("kennel", ["--scene", "newsp"] + play + select), ("stage menu", ["--scene", "StageMenu"])]
    levels = [(f"level {n}", ["--scene", "GamePlay", "--level", str(n)]) for n in range(1, 11)]
    return menus[:1] + levels[2:3] if quick else menus + levels


# A settings folder (XDG_CONFIG_HOME) whose user settings open the window at `size`, with the
# display settings of `display` over the game's own.
def window_config(tmp, size, display=None):
    folder = os.path.join(tmp, f"config-{size[0]}x{size[1]}")
    os.makedirs(os.path.join(folder, "sirenhound"), exist_ok=True)
    with open(os.path.join(folder, "sirenhound", "settings.json"), "w") as f:
        json.dump({"window": {"width": size[0], "height": size[1]}, "display": display or {}}, f)
    return folder


def scene_line(name, size, lines, blank_mb):
    mb = find(lines, r"peak memory ([0-9.]+) MB")
    steady = find(lines, r"steady ([0-9.]+) fps")
    low = find(lines, r"5th percentile ([0-9.]+) fps")
    meshes = find(lines, r"([0-9.]+) meshes drawn a frame")
    average = find(lines, r"([0-9.]+) fps on average")
    cpu = find(lines, r"CPU ([0-9.]+) ms a frame")
    game_cpu = find(lines, r"game thread ([0-9.]+) ms")
    view = next((m.group(1) for m in map(lambda l: re.search(r"3D view at ([0-9]+x[0-9]+)", l), lines) if m), "?")
    mem_ok = mb is not None and mb <= blank_mb + MEMORY_HEADROOM_MB
    fps_ok = steady is not None and steady >= STEADY_FPS_GOAL and low is not None and low >= STEADY_FPS_GOAL
    print(f"{name:18} {size[0]}x{size[1]}  steady {steady or 0:4.0f}, 5th percentile {low or 0:4.0f}"
          f" ({'ok' if fps_ok else 'UNDER'}), {average or 0:4.0f} average; 3D view {view:>9}"
          f"  memory {mb or 0:6.1f} MB ({'ok' if mem_ok else 'OVER'}, +{(mb or 0) - blank_mb:.1f} MB)"
          f"  CPU {cpu or 0:5.2f} ms a frame (game thread {game_cpu or 0:4.2f}); {meshes or 0:4.0f} meshes;"
          f" load {os.getloadavg()[0]:.1f}")

if __name__ == "__main__":
    main()
