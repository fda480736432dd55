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

    f3 = find(all_benches, r"MainPageFrame/lines:3000")
    f10 = find(all_benches, r"MainPageFrame/lines:10000")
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
        out.append(r.missing("not measured: BM_MainPageFrame/lines:10000"))

    y1 = find(all_benches, r"YearUntilDrawn/lines:100/")
    y10 = find(all_benches, r"YearUntilDrawn/lines:10000/")
    r = Row("a year plus the frames until its line is drawn, at 10,000 lines against 100", "≤ 1.2 ×")
    if y1 and y10:
        a, t = to_ms(y1, "cpu_time"), to_ms(y10, "cpu_time")
        out.append(r.measured(t, ms_text(t), a, f"100 lines {ms_text(a)}", t / a <= 1.2, t / a))
        r.note = f"{y10['frames_per_year']:.1f} frame(s) a year at 10,000 lines, {y1['frames_per_year']:.1f} at 100"
    else:
        out.append(r.missing("not measured: BM_YearUntilDrawn (bench/main_page_bench.cpp)"))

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

    b = find(idle, r"IdleWindow")
    r = Row("the window left idle on the home screen under Xvfb, over 10 s", "≤ 2 % of a core")
    if b and "game_core_percent" in b:
        g, p = b["game_core_percent"], b["bare_sdl_core_percent"]
        out.append(r.measured(g, f"{g:.1f} %", p, f"bare SDL2 {p:.1f} %", g <= 2, g / 2))
        r.ratio = f"{g / 2:.2f}× the limit"
    else:
        out.append(r.missing("not measured: BM_IdleWindow under Xvfb " + "; ".join(errors(idle, r"Idle"))))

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
    return out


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
