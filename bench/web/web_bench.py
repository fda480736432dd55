#!/usr/bin/env python3
"""The web rows of the bench (tools/bench; docs/bench.md), in the same headless Chromium as the
browser test, as a phone:

  download      everything the first visit fetches (the page, the game, and what the service
                worker caches), as sent (gzip), counted by the server: <= 1.5 MB
  start-up      navigation to the first frame that shows the home screen, CPU throttled 4x, against
                the bare page (bench/web/bare.html: the peer program, the CJK font, one line) built
                and measured the same way, fresh profile each run, medians: <= 2x
  frame         a pass of the main loop on the main page with a life of 3,000 years or more (grown by
                the release binary with the native bench's own script) while a finger scrolls the
                log, unthrottled (and 4x throttled, printed beside), against the native release
                build's BM_MainPageFrame/still/lines:3000: <= 2x
  exceptions    what catching C++ exceptions costs: the wasm with and without, gzipped (a note)

  web_bench.py SITE_DIR WASM_DIR [NOEXC_WASM_DIR] [OUT_DIR]
Prints one line a row: name, figure, anchor, ratio, budget, verdict."""
import base64
import gzip
import json
import os
import subprocess
import shutil
import statistics
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from webdriver import Phone, Site  # noqa: E402

RUNS = int(os.environ.get("XIANLU_WEB_BENCH_RUNS", "5"))


def gz_size(path):
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), 9))


def bare_site(wasm_dir, font_name):
    site = tempfile.mkdtemp(prefix="xianlu-bare-")
    for name in ["bare_sdl.js", "bare_sdl.wasm", "bare_sdl.data"]:
        shutil.copyfile(os.path.join(wasm_dir, name), os.path.join(site, name))
    with open(os.path.join(os.path.dirname(__file__), "bare.html"), encoding="utf-8") as f:
        page = f.read().replace("@FONT@", font_name)
    with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)
    for name in os.listdir(site):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        with open(os.path.join(site, name + ".gz"), "wb") as f:
            f.write(gzip.compress(data, 9, mtime=0))
    return site


def download(site_dir, out):
    count = os.path.join(out, "web-download.bytes")
    site = Site(ROOT, site_dir, ["--count", count])
    phone = Phone()
    try:
        phone.go(site.url())
        phone.wait("return window.xianlu && window.xianlu.homeAt", 120, "the home screen")
        phone.wait("return navigator.serviceWorker.controller && navigator.serviceWorker.controller.state === 'activated'",
                   60, "the service worker")
        time.sleep(1)
        with open(count) as f:
            return int(f.read())
    finally:
        phone.close()
        site.stop()


def startup_once(url, marker):
    phone = Phone()
    try:
        phone.cdp("Emulation.setCPUThrottlingRate", {"rate": 4})
        phone.go(url)
        return phone.wait(f"return {marker}", 120, marker)
    finally:
        phone.close()


GAME_DRAWN = "window.xianlu && window.xianlu.homeAt"


def startup_pairs(site_dir, bare_dir):
    """The game's start-up and the bare page's, alternately, RUNS pairs: the medians of each and of
    the pairs' ratios (a busy moment of the machine slows both of a pair alike)."""
    game, bare = Site(ROOT, site_dir), Site(ROOT, bare_dir)
    pairs = []
    try:
        for _ in range(RUNS):
            pairs.append((startup_once(game.url(), GAME_DRAWN), startup_once(bare.url(), "window.bareDrawn")))
    finally:
        game.stop()
        bare.stop()
    return (statistics.median(g for g, _ in pairs), statistics.median(b for _, b in pairs),
            statistics.median(g / b for g, b in pairs))


# The data dir of a grown life written into the browser's storage as the page's IDBFS keeps /data
# (one IndexedDB database named after the mount point, store FILE_DATA, keys the full paths).
PUT_FILES = """
const files = arguments[0], done = arguments[arguments.length - 1];
const open = indexedDB.open('/data', 21);
open.onupgradeneeded = () => {
  const store = open.result.createObjectStore('FILE_DATA');
  store.createIndex('timestamp', 'timestamp', { unique: false });
};
open.onerror = () => done('open: ' + open.error);
open.onsuccess = () => {
  const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
  const store = tx.objectStore('FILE_DATA');
  const now = new Date();
  for (const [path, dir, data] of files) {
    if (dir) store.put({ timestamp: now, mode: 16877 }, path);
    else store.put({ timestamp: now, mode: 33188,
                     contents: Uint8Array.from(atob(data), (c) => c.charCodeAt(0)) }, path);
  }
  tx.oncomplete = () => { open.result.close(); done('ok'); };
  tx.onerror = () => done('write: ' + tx.error);
};
"""

# Each main-loop pass while a finger scrolls the log (every pass has events then, so each runs and
# draws a frame).
MEASURE_ON = """
window.passTimes = [];
let t0 = 0;
Module.preMainLoop = () => { t0 = performance.now(); };
Module.postMainLoop = () => { window.passTimes.push(performance.now() - t0); };
"""
MEASURE_OFF = "Module.preMainLoop = Module.postMainLoop = null; return window.passTimes;"


def grown_life(data_dir):
    files = []
    for base, dirs, names in os.walk(data_dir):
        rel = os.path.relpath(base, data_dir)
        if rel != ".":
            files.append(["/data/" + rel, True, ""])
        for name in names:
            with open(os.path.join(base, name), "rb") as f:
                data = base64.b64encode(f.read()).decode()
            files.append(["/data/" + (name if rel == "." else rel + "/" + name), False, data])
    return files


def frame_with_lines(site_dir, data_dir, throttle):
    from browser_test import Game
    site = Site(ROOT, site_dir)
    phone = Phone()
    try:
        phone.go(site.url("manifest.webmanifest"))
        result = phone.js_async(PUT_FILES, grown_life(data_dir))
        if result != "ok":
            raise RuntimeError(result)
        phone.go(site.url())
        g = Game(phone, tempfile.mkdtemp(prefix="xianlu-web-bench-shots-"))
        g.started()
        g.tap("开始修仙")
        g.tap("存档0")
        g.tap("踏上仙路", 120)
        g.wait_for("日志列表", 120)
        lines = len(g.log())
        time.sleep(2)
        if throttle:
            phone.cdp("Emulation.setCPUThrottlingRate", {"rate": 4})
        # Down the middle of the log's view (its list is far taller than the view).
        x, y0, y1 = 412 / 2, 915 * 0.38, 915 * 0.58
        medians = []
        for _ in range(3):
            phone.js(MEASURE_ON)
            phone.drag(x, y0, x, y1, 2000)
            # Passes with nothing to do are skipped by the game in a few microseconds.
            times = [x for x in phone.js(MEASURE_OFF) if x > 0.15]
            medians.append(statistics.median(times))
        return statistics.median(medians), lines
    finally:
        phone.close()
        site.stop()


def grow_life(out):
    """A life of 3,300 year blocks lived by the release binary in script mode, the year block and the
    new life taken from the native benchmarks' own (bench/game_binary_bench.cpp,
    tests/support/scripts.hpp), so both pages show the same kind of life."""
    import re
    with open(os.path.join(ROOT, "bench", "game_binary_bench.cpp"), encoding="utf-8") as f:
        year = re.search(r'one_year = R"\((.*?)\)";', f.read(), re.S).group(1)
    with open(os.path.join(ROOT, "tests", "support", "scripts.hpp"), encoding="utf-8") as f:
        text = f.read()
    script = (re.search(r'打开存档面板 = "(.*?)";', text).group(1).encode().decode("unicode_escape").encode("latin-1").decode()
              + re.search(r'从存档面板新生 = R"\((.*?)\)";', text, re.S).group(1) + year * 3300
              + year[year.find("tap? 留在人间"):] * 50)
    data = os.path.join(out, "web-life")
    shutil.rmtree(data, ignore_errors=True)
    with open(os.path.join(out, "web-life.txt"), "w", encoding="utf-8") as f:
        f.write(script)
    subprocess.run([os.path.join(ROOT, "build", "release", "xianlu"), "--headless", "--seed", "5", "--script",
                    os.path.join(out, "web-life.txt"), "--data-dir", data],
                   env=dict(os.environ, SDL_VIDEODRIVER="offscreen"), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)
    return data


def native_frame():
    bench = os.path.join(ROOT, "build", "release", "bench", "xianlu_bench")
    out = subprocess.run([bench, "--benchmark_filter=BM_MainPageFrame/still/lines:3000/", "--benchmark_format=json"],
                         capture_output=True, text=True, env=dict(os.environ, SDL_VIDEODRIVER="offscreen"))
    for b in json.loads(out.stdout)["benchmarks"]:
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
        return b["cpu_time"] * scale


def main():
    site_dir, wasm_dir = sys.argv[1], sys.argv[2]
    noexc = sys.argv[3] if len(sys.argv) > 3 and sys.argv[3] != "-" else None
    out = sys.argv[4] if len(sys.argv) > 4 else tempfile.mkdtemp(prefix="xianlu-web-bench-")
    os.makedirs(out, exist_ok=True)
    rows = []
    sent = download(site_dir, out)
    rows.append(("web: first visit's download, gzipped", f"{sent / 1e6:.2f} MB", "-", "-", "<= 1.5 MB",
                 "ok" if sent <= 1.5e6 else "GAP"))
    fonts = [n for n in os.listdir(os.path.join(ROOT, "build", "wasm")) if n == "bare_sdl.data"]
    font_name = os.environ.get("XIANLU_WEB_FONT_NAME", "xianlu-font.ttf")
    bare = bare_site(wasm_dir, font_name) if fonts else None
    if bare:
        game_ms, bare_ms, ratio = startup_pairs(site_dir, bare)
        rows.append(("web: start-up to the home screen (CPU 4x slower; median of pairs)", f"{game_ms:.0f} ms",
                     f"bare page {bare_ms:.0f} ms", f"{ratio:.2f}x", "<= 2x", "ok" if ratio <= 2 else "GAP"))
        shutil.rmtree(bare, ignore_errors=True)
    else:
        rows.append(("web: start-up to the home screen (CPU 4x slower)", "-", "-", "-",
                     "<= 2x", "GAP: not measured (no bare_sdl peer in " + wasm_dir + ")"))
    with_exc = gz_size(os.path.join(wasm_dir, "xianlu.wasm")) + gz_size(os.path.join(wasm_dir, "xianlu.js"))
    if noexc:
        without = gz_size(os.path.join(noexc, "xianlu.wasm")) + gz_size(os.path.join(noexc, "xianlu.js"))
        rows.append(("web: exceptions on, wasm+js gzipped (note)", f"{with_exc / 1e6:.2f} MB",
                     f"off {without / 1e6:.2f} MB", f"{with_exc / without:.2f}x", "-", "note"))
    life = grow_life(out) if os.path.exists(os.path.join(ROOT, "build", "release", "xianlu")) else None
    if life and os.path.isdir(os.path.join(life, "cd")):
        native = native_frame()
        web, lines = frame_with_lines(site_dir, life, False)
        slow, _ = frame_with_lines(site_dir, life, True)
        ratio = web / native
        rows.append((f"web: main-page frame, {lines} log lines (CPU 4x slower: {slow:.2f} ms)", f"{web:.2f} ms",
                     f"native {native:.2f} ms", f"{ratio:.2f}x", "<= 2x",
                     "ok" if ratio <= 2 and lines >= 3000 else "GAP"))
    else:
        rows.append(("web: main-page frame, 3,000 log lines, vs native", "-", "-", "-", "<= 2x",
                     "GAP: not measured (no release build to grow the life with)"))
    for r in rows:
        print(" | ".join(r))
    with open(os.path.join(out, "web-table.txt"), "w") as f:
        f.write("\n".join(" | ".join(r) for r in rows) + "\n")
    return 1 if any(r[5].startswith("GAP") for r in rows) else 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(main())
