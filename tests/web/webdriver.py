"""A small WebDriver client over HTTP (the standard library only) for Debian's chromium-driver, with
a phone's viewport and touch, and the DevTools commands the browser test and the bench need."""
import base64
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for_port(port, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        try:
            with socket.create_connection(("127.0.0.1", port), 0.2):
                return
        except OSError:
            time.sleep(0.05)
    raise RuntimeError(f"nothing listens on port {port}")


class Phone:
    """Headless Chromium as a phone: 412x915 CSS pixels at a device pixel ratio of 2.6, with touch."""

    def __init__(self, width=412, height=915, ratio=2.6, profile=None):
        self.port = free_port()
        self.driver = subprocess.Popen(["chromedriver", f"--port={self.port}"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for_port(self.port)
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="xianlu-chromium-")
        args = ["--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--disable-gpu",
                "--no-first-run", "--no-default-browser-check", f"--user-data-dir={self.profile}",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                f"--window-size={width},{height}"]
        caps = {"capabilities": {"alwaysMatch": {
            "browserName": "chrome",
            "goog:chromeOptions": {
                "binary": shutil.which("chromium") or "/usr/bin/chromium",
                "args": args,
                "mobileEmulation": {"deviceMetrics": {"width": width, "height": height,
                                                      "pixelRatio": ratio, "touch": True},
                                    "userAgent": "Mozilla/5.0 (Linux; Android 13; Phone) AppleWebKit/537.36 "
                                                 "(KHTML, like Gecko) Chrome/120 Mobile Safari/537.36"},
            },
            "goog:loggingPrefs": {"browser": "ALL"}}}}
        self.session = self._call("POST", "/session", caps)["sessionId"]

    def _call(self, method, path, body=None):
        url = f"http://127.0.0.1:{self.port}{path}"
        data = json.dumps(body).encode() if body is not None else None
        req = urllib.request.Request(url, data=data, method=method,
                                     headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(req, timeout=90) as r:
                return json.loads(r.read() or b"{}").get("value")
        except urllib.error.HTTPError as e:
            raise RuntimeError(f"webdriver {path}: {e.read().decode(errors='replace')[:400]}") from None

    def s(self, method, path, body=None):
        return self._call(method, f"/session/{self.session}{path}", body)

    def go(self, url):
        self.s("POST", "/url", {"url": url})

    def js(self, script, *args):
        return self.s("POST", "/execute/sync", {"script": script, "args": list(args)})

    def js_async(self, script, *args):
        return self.s("POST", "/execute/async", {"script": script, "args": list(args)})

    def cdp(self, cmd, params=None):
        return self.s("POST", "/goog/cdp/execute", {"cmd": cmd, "params": params or {}})

    def shot(self, path):
        with open(path, "wb") as f:
            f.write(base64.b64decode(self.s("GET", "/screenshot")))

    def wait(self, script, seconds=60, what=None):
        end = time.time() + seconds
        while True:
            v = self.js(script)
            if v:
                return v
            if time.time() > end:
                raise AssertionError(f"timed out waiting for {what or script}")
            time.sleep(0.1)

    def touch(self, actions):
        """One finger's W3C pointer actions (pointerType touch)."""
        self.s("POST", "/actions", {"actions": [{"type": "pointer", "id": "finger",
                                                 "parameters": {"pointerType": "touch"},
                                                 "actions": actions}]})

    def tap(self, x, y):
        x, y = int(round(x)), int(round(y))
        self.touch([{"type": "pointerMove", "duration": 0, "x": x, "y": y, "origin": "viewport"},
                    {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": 60},
                    {"type": "pointerUp", "button": 0}])

    def finger(self, x, y):
        """A tap as the phone's touch screen delivers it (DevTools' touch events)."""
        point = [{"x": x, "y": y, "radiusX": 6, "radiusY": 6, "force": 1, "id": 1}]
        self.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        time.sleep(0.06)
        self.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def drag(self, x0, y0, x1, y1, ms=400):
        steps = 8
        acts = [{"type": "pointerMove", "duration": 0, "x": int(x0), "y": int(y0), "origin": "viewport"},
                {"type": "pointerDown", "button": 0}]
        for i in range(1, steps + 1):
            acts.append({"type": "pointerMove", "duration": ms // steps, "origin": "viewport",
                         "x": int(x0 + (x1 - x0) * i / steps), "y": int(y0 + (y1 - y0) * i / steps)})
        acts.append({"type": "pointerUp", "button": 0})
        self.touch(acts)

    def type_keys(self, element_css, text):
        el = self.s("POST", "/element", {"using": "css selector", "value": element_css})
        eid = list(el.values())[0]
        self.s("POST", f"/element/{eid}/value", {"text": text})

    def logs(self):
        try:
            return self.s("POST", "/se/log", {"type": "browser"}) or []
        except RuntimeError:
            return []

    def close(self):
        try:
            self._call("DELETE", f"/session/{self.session}")
        except Exception:
            pass
        self.driver.terminate()
        try:
            self.driver.wait(10)
        except subprocess.TimeoutExpired:
            self.driver.kill()
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)


class Site:
    """build/web/ served by tools/web_site.py on a free port of 127.0.0.1."""

    def __init__(self, root, site, extra=()):
        self.root, self.site, self.extra = root, site, list(extra)
        self.port = free_port()
        self.start()

    def start(self):
        self.server = subprocess.Popen(
            ["python3", os.path.join(self.root, "tools", "web_site.py"), "serve", self.site, str(self.port), "--quiet"] + self.extra,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for_port(self.port)

    def stop(self):
        self.server.terminate()
        self.server.wait(10)

    def url(self, query=""):
        return f"http://127.0.0.1:{self.port}/{query}"
