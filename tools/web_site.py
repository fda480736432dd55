#!/usr/bin/env python3
"""The web build's site (tools/web): puts the page beside the game's script, wasm and data package
in build/web/, stamps the build into the page and the service worker, and serves the folder.

  web_site.py build WASM_DIR SITE_DIR SOURCE_ROOT
  web_site.py serve SITE_DIR PORT [--quiet] [--count FILE]

--count keeps in FILE the bytes of every body sent so far (the bench's download figure).

The site is plain static files; each compressible one also has a .gz beside it (zopfli's, where it is
installed), which the server here sends to browsers that accept gzip (any static server that does the
same will do)."""
import concurrent.futures
import gzip
import hashlib
import http.server
import json
import os
import shutil
import subprocess
import sys

PAGE_FILES = ["index.html", "page.css", "page.js", "reader.js", "sw.js", "manifest.webmanifest"]
GAME_FILES = ["xianlu.js", "xianlu.wasm", "xianlu.data"]
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".css": "text/css; charset=utf-8",
    ".ttc": "font/collection",
    ".ttf": "font/ttf",
    ".json": "application/json",
}


def write_gz(path, smallest):
    """PATH.gz beside PATH; its size. smallest: zopfli's deflate (a few per cent smaller than gzip's,
    read by every browser alike), where tools/setup --web has installed it."""
    zopfli = shutil.which("zopfli") if smallest else None
    if zopfli:
        packed = subprocess.run([zopfli, "-c", path], check=True, capture_output=True).stdout
    else:
        with open(path, "rb") as f:
            packed = gzip.compress(f.read(), 9, mtime=0)
    with open(path + ".gz", "wb") as f:
        f.write(packed)
    return len(packed)


def build(wasm_dir, site, source_root):
    os.makedirs(site, exist_ok=True)
    page = os.path.join(source_root, "tools", "web_page")
    for name in GAME_FILES:
        shutil.copyfile(os.path.join(wasm_dir, name), os.path.join(site, name))
    icon = os.path.join(source_root, "packaging", "io.github.xianlu.Xianlu.svg")
    shutil.copyfile(icon, os.path.join(site, "icon.svg"))
    icons = launcher_icons(icon, site)
    # The licences, readable beside the page as well as in 关于.
    shutil.copyfile(os.path.join(source_root, "LICENSE"), os.path.join(site, "LICENSE.txt"))
    shutil.copyfile(os.path.join(wasm_dir, "third-party.txt"), os.path.join(site, "third-party.txt"))
    # The whole font (cmake/web.cmake names it), fetched by the page only when a name needs it.
    with open(os.path.join(wasm_dir, "web_full_font"), encoding="utf-8") as f:
        full_font = f.read().strip()
    full_name = "font-full" + os.path.splitext(full_font)[1]
    shutil.copyfile(full_font, os.path.join(site, full_name))
    # The stamp: the time of the build, then a hash of what the game is made of, so that a newer
    # build sorts after an older one and the same build keeps its stamp.
    digest = hashlib.sha256()
    for name in GAME_FILES + ["icon.svg", full_name] + icons:
        with open(os.path.join(site, name), "rb") as f:
            digest.update(f.read())
    for name in PAGE_FILES:
        with open(os.path.join(page, name), "rb") as f:
            digest.update(f.read())
    stamp_file = os.path.join(wasm_dir, "web_stamp")
    old = open(stamp_file).read().split() if os.path.exists(stamp_file) else []
    if len(old) == 2 and old[1] == digest.hexdigest()[:12]:
        stamp = old[0] + "-" + old[1]
    else:
        import time
        stamp = time.strftime("%Y%m%d%H%M%S", time.gmtime()) + "-" + digest.hexdigest()[:12]
        with open(stamp_file, "w") as f:
            f.write(stamp.replace("-", " ", 1))
    files = ["./", "index.html", "page.css", "page.js", "reader.js", "manifest.webmanifest", "icon.svg"] + icons + GAME_FILES
    # The game's files are packed first: the page's loading line counts against what each weighs, as
    # it is and as it is sent.
    with concurrent.futures.ThreadPoolExecutor() as pool:
        packed = list(pool.map(lambda name: write_gz(os.path.join(site, name), True), GAME_FILES))
    sizes = {name: [os.path.getsize(os.path.join(site, name)), n] for name, n in zip(GAME_FILES, packed)}
    for name in PAGE_FILES:
        with open(os.path.join(page, name), encoding="utf-8") as f:
            text = f.read()
        text = text.replace("@BUILD@", stamp).replace("@FILES@", json.dumps(files)).replace("@FULLFONT@", full_name)
        text = text.replace("@SIZES@", json.dumps(sizes))
        with open(os.path.join(site, name), "w", encoding="utf-8") as f:
            f.write(text)
    names = PAGE_FILES + ["icon.svg"]  # the PNGs are compressed already
    with concurrent.futures.ThreadPoolExecutor() as pool:
        total = sum(packed) + sum(pool.map(lambda name: write_gz(os.path.join(site, name), True), names))
    # The whole font is fetched seldom: plain gzip, which takes a moment where zopfli takes long.
    write_gz(os.path.join(site, full_name), False)
    print(f"tools/web: build/web/ is the site (build {stamp}, {total / 1e6:.2f} MB gzipped to start; "
          f"the whole font apart)")


def launcher_icons(svg, site):
    """The PNGs launchers want (192 and 512, a maskable 512 whose picture keeps to the safe circle,
    Apple's 180), drawn from the one SVG with rsvg-convert. Returns their names."""
    with open(svg, encoding="utf-8") as f:
        picture = f.read()
    # Maskable: the ground fills the square and the picture sits in its middle 80 %.
    maskable = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">'
                '<rect width="256" height="256" fill="#1b2433"/>'
                '<g transform="translate(25.6 25.6) scale(0.8)">' + picture.split("?>")[-1] + '</g></svg>')
    masked = os.path.join(site, "icon-maskable.svg")
    with open(masked, "w", encoding="utf-8") as f:
        f.write(maskable)
    made = []
    for name, source, size in [("icon-192.png", svg, 192), ("icon-512.png", svg, 512),
                               ("icon-maskable-512.png", masked, 512), ("icon-180.png", masked, 180)]:
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", os.path.join(site, name), source],
                       check=True)
        made.append(name)
    os.remove(masked)
    return made


class Handler(http.server.SimpleHTTPRequestHandler):
    quiet = False
    count_file = None
    sent = 0

    def copyfile(self, source, outputfile):
        super().copyfile(source, outputfile)
        if Handler.count_file:
            Handler.sent += os.fstat(source.fileno()).st_size
            with open(Handler.count_file, "w") as f:
                f.write(str(Handler.sent))

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], "application/octet-stream")

    def send_head(self):
        # The .gz beside a file, to a browser that takes it.
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        gz = path + ".gz"
        if os.path.isfile(gz) and "gzip" in self.headers.get("Accept-Encoding", ""):
            modified = self.date_time_string(int(os.stat(gz).st_mtime))
            if self.headers.get("If-Modified-Since") == modified:
                self.send_response(304)
                self.end_headers()
                return None
            f = open(gz, "rb")
            self.send_response(200)
            self.send_header("Last-Modified", modified)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
            self.send_header("Cache-Control", "no-cache")
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return f
        return super().send_head()

    def end_headers(self):
        if not self._headers_buffer or b"Cache-Control" not in b"".join(self._headers_buffer):
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)


def serve(site, port, quiet, count_file=None):
    Handler.quiet = quiet
    Handler.count_file = count_file
    handler = lambda *a, **k: Handler(*a, directory=site, **k)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"tools/web: serving http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    if len(sys.argv) >= 5 and sys.argv[1] == "build":
        build(sys.argv[2], sys.argv[3], sys.argv[4])
    elif len(sys.argv) >= 4 and sys.argv[1] == "serve":
        count = sys.argv[sys.argv.index("--count") + 1] if "--count" in sys.argv else None
        serve(sys.argv[2], int(sys.argv[3]), "--quiet" in sys.argv, count)
    else:
        sys.exit(__doc__)
