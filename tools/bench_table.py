#!/usr/bin/env python3
"""The budget table of tools/bench, from Google Benchmark's JSON output.

Usage: bench_table.py ALL.json IDLE.json SLOW_DISK.json
  ALL.json        every benchmark but the two below
  IDLE.json       BM_IdleWindow, run under Xvfb
  SLOW_DISK.json  BM_SaveFrames, run with the slow-fsync shim preloaded

Every row is one budget: the figure, the peer or limit it is held against (measured in the same run
where it is a peer), the ratio figure / peer-or-limit, the budget, and the verdict. A benchmark that
is missing gives a row that names the gap. Exit status 1 when any budget is missed or not measured.
"""
import json
import os
import re
import sys


def load(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f).get("benchmarks", [])
    except (OSError, ValueError) as e:
        print(f"tools/bench: cannot read {path}: {e}", file=sys.stderr)
        return []


def to_ms(b, key):
    """A time field of a benchmark in milliseconds."""
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
    return b[key] * scale


def find(benches, pattern):
    """The first benchmark (not an aggregate) whose name matches the pattern."""
    rx = re.compile(pattern)
    for b in benches:
        if b.get("run_type", "iteration") == "iteration" and rx.search(b["name"]) and not b.get("error_occurred"):
            return b
    return None


def errors(benches, pattern):
    rx = re.compile(pattern)
    return [b.get("error_message", "") for b in benches if rx.search(b["name"]) and b.get("error_occurred")]


class Row:
    def __init__(self, what, budget):
        self.what, self.budget = what, budget
        self.figure = self.peer = self.ratio = None
        self.ok = None
        self.note = ""

    def measured(self, figure, figure_text, peer, peer_text, ok, ratio=None):
        self.figure, self.peer = figure_text, peer_text
        if ratio is None and peer:
            ratio = figure / peer
        self.ratio = (f"{ratio:.2f}×" if ratio < 100 else f"{ratio:.0f}×") if ratio is not None else "–"
        self.ok = ok
        return self

    def missing(self, why):
        self.note = why
        return self


def ratio_row(r, b, key, anchor_key, budget, text, anchor_text, anchor_name):
    """A row whose figure is b[key] against b[anchor_key] of the same benchmark, met at ratio <= budget."""
    figure, anchor = b[key], b[anchor_key]
    ratio = figure / anchor if anchor else float("inf")
    return r.measured(figure, text(figure), anchor, f"{anchor_name} {anchor_text(anchor)}", ratio <= budget, ratio)


def ms(x):
    return f"{x:.1f} ms"


def mib(x):
    return f"{x:.1f} MiB"


def rows(all_benches, idle, slow):
    out = []

    start = find(all_benches, r"StartupToHomeScreen")
    r = Row("start-up to the first frame that shows the home screen (window, offscreen driver)", "≤ 2 × bare SDL2")
    if start and "game_ms" in start:
        out.append(ratio_row(r, start, "game_ms", "bare_sdl_ms", 2, ms, ms, "bare SDL2"))
        r.note = (f"medians of {start['iterations']} runs each, alternately; the window presented "
                  f"{start['frames_drawn']:.0f} frame(s), the last kept as results/startup-home.png")
    else:
        out.append(r.missing("not measured: BM_StartupToHomeScreen (bench/game_binary_bench.cpp) " +
                             "; ".join(errors(all_benches, r"Startup"))))
    r = Row("peak memory at the drawn home screen", "≤ 2 × bare SDL2")
    if start and "game_peak_mib" in start:
        out.append(ratio_row(r, start, "game_peak_mib", "bare_sdl_peak_mib", 2, mib, mib, "bare SDL2"))
    else:
        out.append(r.missing("not measured: BM_StartupToHomeScreen"))

    r = Row("one year step without its save, late game (15 friends, 200 items)", "≤ 0.2 ms")
    b = find(all_benches, r"^一年(/|$)")
    if b:
        t = to_ms(b, "cpu_time")
        out.append(r.measured(t, f"{t * 1000:.1f} µs", 0.2, "limit 0.2 ms", t <= 0.2))
    else:
        out.append(r.missing("not measured: bench/year_bench.cpp"))

    r = Row("the save of that state", "≤ 2 × raw write + fsync + rename")
    b = find(all_benches, r"SaveAgainstRawWrite")
    if b and "save_ms" in b and "raw_ms" in b:
        out.append(ratio_row(r, b, "save_ms", "raw_ms", 2, lambda x: f"{x:.2f} ms", lambda x: f"{x:.2f} ms", "raw"))
    else:
        out.append(r.missing("not measured: bench/save_bench.cpp (BM_SaveAgainstRawWrite)"))

    r = Row("the five tables loaded and validated", "≤ 5 ms")
    b = find(all_benches, r"LoadAndValidateShippedTables")
    if b:
        t = to_ms(b, "real_time")
        out.append(r.measured(t, f"{t:.2f} ms", 5, "limit 5 ms", t <= 5))
    else:
        out.append(r.missing("not measured: bench/tables_bench.cpp"))

    f3 = find(all_benches, r"MainPageFrame/still/lines:3000")
    f10 = find(all_benches, r"MainPageFrame/still/lines:10000")
    r = Row("a frame of the real main page, 3,000 log and 3,000 feed lines, drawn (CPU)", "≤ 2 ms")
    if f3:
        t = to_ms(f3, "cpu_time")
        out.append(r.measured(t, f"{t:.2f} ms", 2, "limit 2 ms", t <= 2))
        r.note = (f"{f3['log_lines']:.0f} log and {f3['feed_lines']:.0f} feed lines, the home page beneath, "
                  "software renderer at 540×1080")
    else:
        out.append(r.missing("not measured: BM_MainPageFrame (bench/main_page_bench.cpp)"))
    r = Row("  the same with 10,000 lines", "≤ 1.2 × the 3,000")
    if f3 and f10:
        a, t = to_ms(f3, "cpu_time"), to_ms(f10, "cpu_time")
        out.append(r.measured(t, f"{t:.2f} ms", a, f"3,000 lines {a:.2f} ms", t / a <= 1.2, t / a))
    else:
        out.append(r.missing("not measured: BM_MainPageFrame/still/lines:10000"))

    s10 = find(all_benches, r"MainPageFrame/scrolling/lines:10000")
    r = Row("the log of a continued 10,000-year life wheeled end to end, frame by frame: p99", "≤ 2 ms")
    if s10:
        t = s10["p99_ms"]
        out.append(r.measured(t, f"{t:.2f} ms", 2, f"limit 2 ms (median {s10['p50_ms']:.2f} ms)", t <= 2))
        r.note = f"{s10['frames']:.0f} frames, {s10['log_lines']:.0f} log lines of earlier years"
    else:
        out.append(r.missing("not measured: BM_MainPageFrame/scrolling (bench/main_page_bench.cpp)"))
    r = Row("  its longest frame", "≤ 4 ms")
    if s10:
        t = s10["max_ms"]
        out.append(r.measured(t, f"{t:.2f} ms", 4, "limit 4 ms", t <= 4))
    else:
        out.append(r.missing("not measured: BM_MainPageFrame/scrolling"))

    o1 = find(all_benches, r"OpenLongLife/years:100/")
    o10 = find(all_benches, r"OpenLongLife/years:10000/")
    for key, what in (("open_max_ms", "the frame that opens a continued 10,000-year life (踏上仙路), drawn"),
                      ("after_max_ms", "  the longest frame of the 2 s after")):
        r = Row(what, "≤ 8 ms")
        if o10:
            t = o10[key]
            out.append(r.measured(t, f"{t:.2f} ms", 8, "limit 8 ms", t <= 8))
            first = o10["first_open_ms" if key == "open_max_ms" else "first_after_ms"]
            r.note = (f"the longest of ten openings; the first of the run, which also loads the page's template and "
                      f"draws its pictures and texts for the first time, {first:.2f} ms")
        else:
            out.append(r.missing("not measured: BM_OpenLongLife (bench/main_page_bench.cpp)"))
        r = Row("    against 100 years", "≤ 1.2 ×")
        if o1 and o10:
            a, t = o1[key], o10[key]
            out.append(r.measured(t, f"{t:.2f} ms", a, f"100 years {a:.2f} ms", t / a <= 1.2, t / a))
        else:
            out.append(r.missing("not measured: BM_OpenLongLife/years:100"))

    for way, what in (("enter", "Enter"), ("auto_advance", "auto-advance")):
        y1 = find(all_benches, rf"YearUntilDrawn/{way}/lines:100/")
        y10 = find(all_benches, rf"YearUntilDrawn/{way}/lines:10000/")
        r = Row(f"a year by {what}, its save included, until its line is drawn, at 10,000 feed lines against 100",
                "≤ 1.2 ×")
        if y1 and y10:
            a, t = to_ms(y1, "real_time"), to_ms(y10, "real_time")
            out.append(r.measured(t, ms_text(t), a, f"100 lines {ms_text(a)}", t / a <= 1.2, t / a))
            r.note = (f"main-thread CPU of the frames; {y10['frames_per_year']:.1f} frame(s) a year at "
                      f"{y10['feed_lines']:.0f} feed lines, {y1['frames_per_year']:.1f} at {y1['feed_lines']:.0f}")
        else:
            out.append(r.missing(f"not measured: BM_YearUntilDrawn/{way} (bench/main_page_bench.cpp)"))

    b = find(all_benches, r"DrawnLifePeakMemory")
    r = Row("peak RSS of the game over a 3,000-year life, drawn, its log scrolled end to end", "≤ 3 × bare SDL2")
    if b and "game_peak_mib" in b and b.get("stopped"):
        g, p = b["game_peak_mib"], b["bare_sdl_peak_mib"]
        row = r.measured(g, f"≥ {g:.1f} MiB", p, f"bare SDL2 {mib(p)}", False, g / p)
        row.ratio = f"≥ {g / p:.2f}×"
        row.note = f"stopped after {b['seconds']:.0f} s, before the life and its scrolling were over"
        out.append(row)
    elif b and "game_peak_mib" in b and b.get("years", 0) >= 3000:
        out.append(ratio_row(r, b, "game_peak_mib", "bare_sdl_peak_mib", 3, mib, mib, "bare SDL2"))
        r.note = f"{b['years']:.0f} years lived in {b['seconds']:.0f} s (script mode, --draw)"
    elif b and "game_peak_mib" in b:
        out.append(r.missing(f"not measured: the life reached {b.get('years', 0):.0f} years, not 3,000"))
    else:
        out.append(r.missing("not measured: BM_DrawnLifePeakMemory (bench/game_binary_bench.cpp) " +
                             "; ".join(errors(all_benches, r"DrawnLife"))))

    # One row a screen (bench/game_binary_bench.cpp, idle_screens), each beside the bare program.
    screens = [b for b in idle if b.get("run_type", "iteration") == "iteration" and "IdleWindow/" in b["name"]]
    for b in screens:
        screen = b["name"].split("IdleWindow/", 1)[1].split("/")[0]
        r = Row(f"the window left idle under Xvfb, over 10 s: {screen}", "≤ 1 % of a core")
        if not b.get("error_occurred") and "between_presses_core_percent" in b:
            # Auto-advance: the median slice of about 50 ms, the time between its presses.
            g, p, t = b["between_presses_core_percent"], b["bare_sdl_core_percent"], b["game_core_percent"]
            r.what += " (between its presses)"
            out.append(r.measured(g, f"{g:.2f} %", p, f"bare SDL2 {p:.2f} %", g <= 1, g / 1))
            r.ratio = f"{g:.2f}× the limit"
            r.note = (f"with its presses (a year a second from 24 until the merchant at 31 stops it): "
                      f"{t:.2f} % of a core")
        elif not b.get("error_occurred") and "game_core_percent" in b:
            g, p = b["game_core_percent"], b["bare_sdl_core_percent"]
            out.append(r.measured(g, f"{g:.2f} %", p, f"bare SDL2 {p:.2f} %", g <= 1, g / 1))
            r.ratio = f"{g:.2f}× the limit"
            if "with_audio_thread_core_percent" in b:
                # The music playing (SDL's disk driver): the row is the frame loop, the main thread.
                r.what += " (the frame loop, music playing)"
                r.note = (f"with the audio thread: {b['with_audio_thread_core_percent']:.2f} % of a core "
                          f"(its own row: the music's callback)")
        else:
            out.append(r.missing("not measured: BM_IdleWindow under Xvfb: " + b.get("error_message", "")))
    if not screens:
        r = Row("the window left idle under Xvfb, over 10 s, every screen", "≤ 1 % of a core")
        out.append(r.missing("not measured: BM_IdleWindow under Xvfb " + "; ".join(errors(idle, r"Idle"))))

    # The music's mixer, rendered as the device's callback asks it (blocks of 1024 frames).
    moods = [b for b in all_benches if b.get("run_type", "iteration") == "iteration" and "MusicCallback/" in b["name"]
             and not b.get("error_occurred") and "core_percent" in b]
    r = Row("music playing: the audio callback, the busiest mood", "≤ 3 % of a core")
    if moods:
        worst = max(moods, key=lambda b: b["core_percent"])
        g = worst["core_percent"]
        out.append(r.measured(g, f"{g:.2f} %", 3, "limit 3 %", g <= 3, g / 3))
        r.ratio = f"{g / 3:.2f}× the limit"
        r.note = "each mood: " + ", ".join(f"{b['name'].split('/', 1)[1]} {b['core_percent']:.2f} %" for b in moods)
    else:
        out.append(r.missing("not measured: BM_MusicCallback (bench/music_bench.cpp) " +
                             "; ".join(errors(all_benches, r"MusicCallback"))))

    b = find(slow, r"SaveFrames")
    r = Row("longest frame on every path that reads or writes the save, slow disk", "≤ 33 ms")
    delay = float(os.environ.get("XIANLU_SLOW_FSYNC_MS", "200"))
    if b and "longest_frame_ms" in b and b["fsync_ms"] >= delay / 2:
        t = b["longest_frame_ms"]
        out.append(r.measured(t, ms(t), 33, f"limit 33 ms (median frame {ms(b['median_frame_ms'])})", t <= 33))
        r.note = (f"one fsync took {b['fsync_ms']:.0f} ms; the longest frame of each phase: {b.get('label', '?')}; "
                  f"the {b['start_up_frames']:.0f} start-up frames (the start-up row's) took up to "
                  f"{ms(b['start_up_longest_frame_ms'])}; the whole run, quitting included, {b['run_ms'] / 1000:.1f} s")
    elif b and "longest_frame_ms" in b:
        out.append(r.missing(f"not measured: one fsync took {b['fsync_ms']:.0f} ms, the slow-disk shim was not in effect"))
    else:
        out.append(r.missing("not measured: BM_SaveFrames under the slow-fsync shim " + "; ".join(errors(slow, r"SaveFrames"))))

    r = Row("quitting after the save paths, slow disk: from the quit to the program's end", "≤ 10 fsyncs")
    if b and b.get("exit_wait_ms", -1) >= 0 and b["fsync_ms"] >= delay / 2:
        t, limit = b["exit_wait_ms"], 10 * delay
        out.append(r.measured(t, ms(t), limit, f"limit {ms(limit)} (10 × {delay:.0f} ms)", t <= limit))
        r.note = (f"a {b.get('long_slot_years', 0):.0f}-year slot opened and deleted before the new life; "
                  "the quit seen in the output every 50 ms")
    else:
        out.append(r.missing("not measured: BM_SaveFrames gave no exit wait under the slow-fsync shim"))

    b = find(all_benches, r"ScriptedLife")
    r = Row("a 10,000-year scripted life (script mode) against 10,000 year steps called directly", "≤ 2 ×")
    if b and "direct_s" in b and b.get("stopped"):
        t, a = b["seconds"], b["direct_s"]
        row = r.measured(t, f"> {t:.0f} s (stopped)", a, f"direct {a:.1f} s", False, t / a)
        row.ratio = f"> {t / a:.1f}×"
        out.append(row)
    elif b and "direct_s" in b and b.get("years", 0) >= 10000:
        out.append(ratio_row(r, b, "seconds", "direct_s", 2, lambda x: f"{x:.1f} s", lambda x: f"{x:.1f} s", "direct"))
        if "cpu_s" in b and "direct_cpu_s" in b:
            r.note = (f"{b['years']:.0f} years, both saving to a folder in memory; CPU time {b['cpu_s']:.1f} s in "
                      f"script mode, {b['direct_cpu_s']:.1f} s direct")
    elif b and "direct_s" in b:
        out.append(r.missing(f"not measured: the scripted life reached {b.get('years', 0):.0f} years, not 10,000"))
    else:
        out.append(r.missing("not measured: BM_ScriptedLife (bench/game_binary_bench.cpp) " +
                             "; ".join(errors(all_benches, r"ScriptedLife"))))

    # The same life on the real disk with slow fsyncs against the folder in memory.
    slow_ok = b and "slow_disk_s" in b and not b.get("slow_disk_stopped") and b.get("slow_disk_years", 0) >= 10000
    fsync = f"{b['slow_disk_fsync_ms']:.0f} ms" if b and "slow_disk_fsync_ms" in b else "slow"
    r = Row(f"the scripted life on a real disk with {fsync} fsyncs: peak memory", "≤ 1.5 × in memory")
    if slow_ok and b.get("peak_mib"):
        out.append(ratio_row(r, b, "slow_disk_peak_mib", "peak_mib", 1.5, mib, mib, "in memory"))
    else:
        out.append(r.missing(slow_life_gap(b, all_benches)))
    r = Row(f"the scripted life on a real disk with {fsync} fsyncs: time until the process has exited",
            "≤ 1.5 × in memory")
    if slow_ok and b.get("seconds") and not b.get("stopped"):
        out.append(ratio_row(r, b, "slow_disk_s", "seconds", 1.5, lambda x: f"{x:.1f} s", lambda x: f"{x:.1f} s",
                             "in memory"))
        r.note = f"{b['slow_disk_years']:.0f} years on the disk (bench/slow_disk/slow_fsync.cpp preloaded in the game)"
    else:
        out.append(r.missing(slow_life_gap(b, all_benches)))
    return out


def slow_life_gap(b, all_benches):
    if b and b.get("slow_disk_stopped"):
        return f"the scripted life on the slow disk was stopped after {b['slow_disk_s']:.0f} s"
    if b and "slow_disk_years" in b:
        return f"not measured: the scripted life on the slow disk reached {b['slow_disk_years']:.0f} years, not 10,000"
    return "not measured: BM_ScriptedLife's slow-disk run " + "; ".join(errors(all_benches, r"ScriptedLife"))


def ms_text(ms):
    """Milliseconds, or microseconds when the figure is too small to read in ms."""
    return f"{ms:.2f} ms" if ms >= 0.1 else f"{ms * 1000:.1f} µs"


def width(s):
    """Display width: CJK characters take two columns."""
    return sum(2 if ord(c) > 0x2E80 else 1 for c in s)


def pad(s, n):
    return s + " " * (n - width(s))


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    table = rows(load(sys.argv[1]), load(sys.argv[2]), load(sys.argv[3]))
    head = ("budget", "figure", "peer / limit", "ratio", "target", "verdict")
    lines = []
    for r in table:
        if r.figure is None:
            lines.append((r.what, "–", "–", "–", r.budget, "GAP: not measured"))
        else:
            verdict = "—" if r.ok is None else ("met" if r.ok else "GAP")
            lines.append((r.what, r.figure, r.peer, r.ratio, r.budget, verdict))
    widths = [max(width(x[i]) for x in lines + [head]) for i in range(len(head))]
    print("  ".join(pad(h, w) for h, w in zip(head, widths)))
    print("  ".join("-" * w for w in widths))
    for line in lines:
        print("  ".join(pad(c, w) for c, w in zip(line, widths)))
    notes = [(r.what.strip(), r.note) for r in table if r.note]
    if notes:
        print()
        for what, note in notes:
            print(f"* {what}: {note}")
    gaps = [r for r in table if r.figure is None or r.ok is False]
    print()
    print("every budget met" if not gaps else f"{len(gaps)} gap(s): " + "; ".join(r.what.strip() for r in gaps))
    return 1 if gaps else 0


if __name__ == "__main__":
    sys.exit(main())
