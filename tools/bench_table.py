#!/usr/bin/env python3
"""The budget table of tools/bench, from Google Benchmark's JSON output.

Usage: bench_table.py ALL.json SLOW_DISK.json

Every row is one budget: the figure, the peer or limit it is held against (measured in the same run
where it is a peer), the ratio figure / peer-or-limit, the budget, and the verdict. A benchmark that
is missing gives a row that names the gap. Exit status 1 when any budget is missed or not measured.
"""
import json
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


def rows(all_benches, slow):
    out = []

    r = Row("start-up to the first drawn frame of the home screen", "≤ 3 × bare SDL2")
    b = find(all_benches, r"StartupToFirstFrame")
    if b and "game_ms" in b and "bare_sdl_ms" in b:
        ratio = b["game_ms"] / b["bare_sdl_ms"]
        out.append(r.measured(b["game_ms"], f"{b['game_ms']:.1f} ms", b["bare_sdl_ms"],
                              f"bare SDL2 {b['bare_sdl_ms']:.1f} ms", ratio <= 3, ratio))
    else:
        out.append(r.missing("not measured: bench/startup_bench.cpp (BM_StartupToFirstFrame) " +
                             "; ".join(errors(all_benches, r"Startup"))))

    r = Row("one year step without its save, late game (15 friends, 200 items)", "≤ 0.2 ms")
    b = find(all_benches, r"^(一年|BM_Year\w*)(/|$)")
    if b:
        ms = to_ms(b, "cpu_time")
        out.append(r.measured(ms, f"{ms * 1000:.1f} µs", 0.2, "limit 0.2 ms", ms <= 0.2))
    else:
        out.append(r.missing("not measured: bench/year_bench.cpp"))

    r = Row("the save of that state", "≤ 2 × raw write + fsync + rename")
    b = find(all_benches, r"SaveAgainstRawWrite")
    if b and "save_ms" in b and "raw_ms" in b:
        ratio = b["save_ms"] / b["raw_ms"]
        out.append(r.measured(b["save_ms"], f"{b['save_ms']:.2f} ms", b["raw_ms"],
                              f"raw {b['raw_ms']:.2f} ms", ratio <= 2, ratio))
    else:
        out.append(r.missing("not measured: bench/save_bench.cpp (BM_SaveAgainstRawWrite)"))

    r = Row("the five tables loaded and validated", "≤ 5 ms")
    b = find(all_benches, r"LoadAndValidateShippedTables")
    if b:
        ms = to_ms(b, "real_time")
        out.append(r.measured(ms, f"{ms:.2f} ms", 5, "limit 5 ms", ms <= 5))
    else:
        out.append(r.missing("not measured: bench/tables_bench.cpp"))

    r = Row("a frame with 3,000 log lines (CPU)", "≤ 2 ms")
    b = find(all_benches, r"FrameWith3000LogLines") or find(all_benches, r"长日志一帧/3000")
    if b:
        ms = to_ms(b, "cpu_time")
        out.append(r.measured(ms, f"{ms:.3f} ms", 2, "limit 2 ms", ms <= 2))
    else:
        out.append(r.missing("not measured: bench/frame_bench.cpp"))

    life = find(all_benches, r"千年人生")
    r = Row("resident memory after a 1,000-year life", "≤ 100 MB")
    rss_key = "常驻MB" if life and "常驻MB" in life else None
    if life and rss_key:
        mb = life[rss_key]
        out.append(r.measured(mb, f"{mb:.1f} MB", 100, "limit 100 MB", mb <= 100))
    else:
        out.append(r.missing("not measured: the 1,000-year life benchmark (bench/life_bench.cpp)"))

    r = Row("a 1,000-year life: everything but the saves, against the saves", "< 1 × the saves")
    if life and "其余秒" in life and "存档秒" in life:
        rest, saves = life["其余秒"] * 1000, life["存档秒"] * 1000
        out.append(r.measured(rest, f"{rest:.0f} ms", saves, f"saves {saves:.0f} ms", rest < saves, rest / saves))
    else:
        out.append(r.missing("not measured: the 1,000-year life benchmark (bench/life_bench.cpp)"))

    bg = find(slow, r"SlowDiskYearFrames/years:\d+/background:1")
    r = Row("longest frame of years whose saves hit a slow disk", "no frame waits on the disk")
    if bg:
        fsync = bg["fsync_ms"]
        longest, ordinary = bg["longest_frame_ms"], bg["ordinary_frame_ms"]
        row = r.measured(longest, ms_text(longest), ordinary, f"ordinary frame {ms_text(ordinary)}",
                         longest < fsync / 2)
        row.note = (f"one fsync took {fsync:.0f} ms, so a frame that waited would take at least that; the "
                    f"frames that saved (the page opening, each year's press) took {ms_text(bg['year_press_frame_ms'])} "
                    f"(median), {ms_text(bg.get('longest_year_press_frame_ms', 0))} at most; quitting waited "
                    f"{bg['last_write_wait_ms']:.0f} ms for the last write")
        out.append(row)
    else:
        out.append(r.missing("not measured: bench/slow_disk_bench.cpp under the slow-fsync shim " +
                             "; ".join(errors(slow, r"SlowDisk"))))

    sync = find(slow, r"SlowDiskYearFrames/years:\d+/background:0")
    if sync:
        r = Row("  the same with each save written in its frame (for contrast)", "informative")
        row = r.measured(sync["longest_frame_ms"], f"{sync['longest_frame_ms']:.0f} ms",
                         sync["ordinary_frame_ms"], f"ordinary frame {ms_text(sync['ordinary_frame_ms'])}", None)
        row.note = f"the frames that saved took {sync['year_press_frame_ms']:.0f} ms"
        out.append(row)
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
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    table = rows(load(sys.argv[1]), load(sys.argv[2]))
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
