#!/usr/bin/env python3
"""The web rows of the bench (tools/bench; docs/bench.md), in the same headless Chromium as the
browser test, as a phone:

  download      everything the first visit fetches (the page, the game, and what the service
                worker caches), as sent (gzip), counted by the server: <= 4 MB
  start-up      navigation to the first frame that shows the home screen, CPU throttled 4x, against
                the bare page (bench/web/bare.html: the peer program, the CJK font, one line) built
                and measured the same way, fresh profile each run, medians: <= 3x
  exceptions    what catching C++ exceptions costs: the wasm with and without, gzipped (a note)

  web_bench.py SITE_DIR WASM_DIR [NOEXC_WASM_DIR] [OUT_DIR]
Prints one line a row: name, figure, anchor, ratio, budget, verdict."""
import gzip
import os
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


def startup(site_dir, marker):
    site = Site(ROOT, site_dir)
    times = []
    try:
        for _ in range(RUNS):
            phone = Phone()
            try:
                phone.cdp("Emulation.setCPUThrottlingRate", {"rate": 4})
                phone.go(site.url())
                times.append(phone.wait(f"return {marker}", 120, marker))
            finally:
                phone.close()
    finally:
        site.stop()
    return statistics.median(times)


def main():
    site_dir, wasm_dir = sys.argv[1], sys.argv[2]
    noexc = sys.argv[3] if len(sys.argv) > 3 and sys.argv[3] != "-" else None
    out = sys.argv[4] if len(sys.argv) > 4 else tempfile.mkdtemp(prefix="xianlu-web-bench-")
    os.makedirs(out, exist_ok=True)
    rows = []
    sent = download(site_dir, out)
    rows.append(("web: first visit's download, gzipped", f"{sent / 1e6:.2f} MB", "-", "-", "<= 4 MB",
                 "ok" if sent <= 4e6 else "GAP"))
    fonts = [n for n in os.listdir(os.path.join(ROOT, "build", "wasm")) if n == "bare_sdl.data"]
    font_name = os.environ.get("XIANLU_WEB_FONT_NAME", "wqy-microhei.ttc")
    bare = bare_site(wasm_dir, font_name) if fonts else None
    game_ms = startup(site_dir, "window.xianlu && window.xianlu.homeAt")
    if bare:
        bare_ms = startup(bare, "window.bareDrawn")
        ratio = game_ms / bare_ms
        rows.append(("web: start-up to the home screen (CPU 4x slower)", f"{game_ms:.0f} ms",
                     f"bare page {bare_ms:.0f} ms", f"{ratio:.2f}x", "<= 3x", "ok" if ratio <= 3 else "GAP"))
        shutil.rmtree(bare, ignore_errors=True)
    else:
        rows.append(("web: start-up to the home screen (CPU 4x slower)", f"{game_ms:.0f} ms", "-", "-",
                     "<= 3x", "GAP: not measured (no bare_sdl peer in " + wasm_dir + ")"))
    with_exc = gz_size(os.path.join(wasm_dir, "xianlu.wasm")) + gz_size(os.path.join(wasm_dir, "xianlu.js"))
    if noexc:
        without = gz_size(os.path.join(noexc, "xianlu.wasm")) + gz_size(os.path.join(noexc, "xianlu.js"))
        rows.append(("web: exceptions on, wasm+js gzipped (note)", f"{with_exc / 1e6:.2f} MB",
                     f"off {without / 1e6:.2f} MB", f"{with_exc / without:.2f}x", "-", "note"))
    rows.append(("web: main-page frame, 3,000 log lines, vs native", "-", "-", "-", "<= 2x",
                 "GAP: not measured (the page has no way in yet for a grown life)"))
    for r in rows:
        print(" | ".join(r))
    with open(os.path.join(out, "web-table.txt"), "w") as f:
        f.write("\n".join(" | ".join(r) for r in rows) + "\n")
    return 1 if any(r[5].startswith("GAP") for r in rows) else 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(main())
