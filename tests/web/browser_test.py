#!/usr/bin/env python3
"""The web build as a new player on a phone meets it: headless Chromium (Debian's chromium and
chromium-driver) at 412x915 CSS pixels, device pixel ratio 2.6, touch. Every press is a finger's
tap on where the game draws the button (the game tells where: xianlu_web_where); the name is typed
through the page's hidden input element, as the phone's keyboard types it.

  browser_test.py SITE_DIR SHOT_DIR

Steps, with a screenshot each (SHOT_DIR/NN-step.png): the home screen (its music running from the
first tap); a character made by taps;
30 years; a side panel and the map; a battle won by taps; a reload, the slot continued and the
life found where it was; the data set exported as a download and imported through the file picker
on another phone, its life continued with every year of its story; a second tab refused; offline
after the server is stopped; a save cut off by closing the page while it is copied to storage leaves
the old save or the new one; the whole font fetched only once a name needs a character the packed
one lacks."""
import contextlib
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Phone, Site  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

FIND = """
const r = Module.ccall('xianlu_web_where', 'string', ['string'], [arguments[0]]);
if (!r) return null;
const [x, y, w, h] = r.split(' ').map(Number);
const c = document.getElementById('canvas'), b = c.getBoundingClientRect(), k = c.width / b.width;
return [b.left + (x + w / 2) / k, b.top + (y + h / 2) / k, w / k, h / k];
"""
TEXTS = "return Module.ccall('xianlu_web_texts', 'string', ['string'], [arguments[0]]);"
# The page's download, caught where it clicks its link (headless Chromium would save it unseen).
CATCH_DOWNLOAD = """
window.caughtDownload = null;
const click = HTMLAnchorElement.prototype.click;
HTMLAnchorElement.prototype.click = function () {
  if (!this.download) return click.call(this);
  const name = this.download;
  fetch(this.href).then((r) => r.text()).then((text) => { window.caughtDownload = { name, text }; });
};
"""
# The page's file picker stays shut: the test hands the file to its input element.
NO_PICKER = """
const click = HTMLInputElement.prototype.click;
HTMLInputElement.prototype.click = function () { if (this.type !== 'file') click.call(this); };
"""


# The quiet answers (tests/e2e/life_story_test.cpp's peaceful player).
QUIET = ["忍气吞声", "无视", "躲远点", "拒绝", "放弃"]


class Game:
    def __init__(self, phone, shots, finger=False):
        self.p, self.shots, self.n = phone, shots, 0
        # DevTools' touch events rather than WebDriver's touch actions.
        self.press = phone.finger if finger else phone.tap

    def shot(self, step):
        self.n += 1
        path = os.path.join(self.shots, f"{self.n:02d}-{step}.png")
        self.p.shot(path)
        return path

    def where(self, name):
        return self.p.js(FIND, name)

    def texts(self, name):
        return [t for t in (self.p.js(TEXTS, name) or "").split("\n") if t]

    def wait_for(self, name, seconds=30):
        end = time.time() + seconds
        while time.time() < end:
            at = self.where(name)
            if at:
                return at
            self.check()
            time.sleep(0.1)
        raise AssertionError(f"{name} never showed")

    def tap(self, name, seconds=30):
        x, y = self.wait_for(name, seconds)[:2]
        self.press(x, y)
        time.sleep(0.15)

    def tap_if(self, name):
        at = self.where(name)
        if not at:
            return False
        self.press(at[0], at[1])
        time.sleep(0.15)
        return True

    def log(self):
        return [t for t in self.texts("日志列表") if "岁：" in t]

    def age(self):
        lines = self.log()
        return int(lines[-1].split("岁：")[0]) if lines else 0

    def settle(self):
        """Answers the year's open question the quiet way until 下一年 shows."""
        end = time.time() + 60
        while not self.where("下一年"):
            for answer in QUIET:
                self.tap_if(answer)
            if self.where("攻击"):
                self.fight()
            time.sleep(0.2)
            if time.time() > end:
                self.shot("unsettled")
                raise AssertionError("下一年 never came back")

    def fight(self):
        """攻击 until the battle's result shows; it must be a win."""
        end = time.time() + 300
        shots = 0
        while not self.where("战果"):
            self.tap_if("攻击")
            time.sleep(0.3)
            if os.environ.get("XIANLU_WEB_DEBUG") and time.time() > end - 300 + 20 * shots:
                shots += 1
                self.shot("battle")
            if time.time() > end:
                self.shot("battle-stuck")
                raise AssertionError("the battle never ended")
        # Read at once: the card also goes by itself, and the shot takes a while.
        result = self.texts("战果")
        self.shot("battle-result")
        assert "胜利" in result, result
        self.tap_if("战果")  # it also goes by itself

    def new_life(self, name, shots=False):
        """A man of common birth made by taps in slot 0, the name typed as the phone's keyboard
        types it, and on into his first year."""
        self.tap("开始修仙")
        self.tap("存档0")
        if shots:
            self.shot("slot")
        for choice in ["男", "凡人"]:
            self.tap(choice)
        # The name: a tap on the field brings the keyboard (the page's hidden input element).
        self.tap("输入框")
        self.p.wait("return document.activeElement && document.activeElement.id === 'keyboard'", 10,
                    "the keyboard's element to have focus")
        self.p.type_keys("#keyboard", name)
        time.sleep(0.3)
        if shots:
            self.shot("name-typed")
        self.tap("按钮")
        for choice in ["普通", "选择", "确定皮肤"]:
            self.tap(choice)
        if shots:
            self.shot("look")
        self.tap("踏上仙路")

    def continued(self, step, before):
        """The life shown again: every completed year is back as it was; the current one is rolled
        again. Returns the log."""
        self.wait_for("日志列表")
        time.sleep(1)
        self.shot(step)
        after = self.log()
        assert len(after) == len(before) and after[:-1] == before[:-1], (before, after)
        return after

    def check(self):
        errors = self.p.js("return window.xianlu ? window.xianlu.errors : []")
        if errors:
            raise AssertionError("the game reported errors: " + "; ".join(errors))

    def started(self):
        self.p.wait("return window.xianlu && window.xianlu.started", 60, "the game to start")


@contextlib.contextmanager
def offline(phone, site):
    """The server stopped once the service worker has the page, and started again after."""
    phone.wait("return !!navigator.serviceWorker.controller", 60, "the service worker to take the page")
    site.stop()
    try:
        yield
    finally:
        site.start()


def main(site_dir, shots):
    os.makedirs(shots, exist_ok=True)
    site = Site(ROOT, site_dir)
    phone = Phone()
    try:
        exported = run(phone, site, shots)
    finally:
        phone.close()
    phone = Phone()
    try:
        moved(phone, site, shots, exported)
    finally:
        phone.close()
    # The small phone, by DevTools' touch events: the first visit on a slow line, the page as a
    # launcher takes it, the back button, a reload mid-life, saves evicted, offline anywhere.
    phone = Phone(width=360, height=640, ratio=3)
    try:
        small_phone(phone, site, shots)
    finally:
        phone.close()
    # A phone held sideways, with its own profile: the portrait canvas centred; an IME's
    # composition shown in the name field and its result typed.
    phone = Phone(width=915, height=412)
    try:
        sideways(phone, site, shots)
    finally:
        phone.close()
        site.stop()
    print("browser test: passed; shots in " + shots)


def run(phone, site, shots):
    g = Game(phone, shots)
    # Seed 2: the village bully is beaten (the draws of a seed are the web build's own).
    phone.go(site.url("?seed=2&strict=1"))
    g.started()
    g.wait_for("开始修仙")
    g.shot("home")
    # 关于: the version and the licences of what the page ships (FreeType's asks for credit).
    g.tap("设置")
    # The music: SDL's audio context, which a browser starts suspended, runs from the first touch.
    phone.wait("const s = Module.SDL2; return !!(s && s.audioContext && s.audioContext.state === 'running');",
               seconds=10, what="the audio context running after the first tap")
    g.tap("关于")
    g.wait_for("库标题")
    about = "\n".join(g.texts("关于"))
    for wanted in ["仙路　版本", "MIT", "freetype：", "libsdl2：", "stk：", "fonts-wqy-microhei："]:
        assert wanted in about, f"关于 lacks {wanted!r}: {about}"
    g.shot("about")
    g.tap("返回")
    g.tap("关闭")
    g.new_life("韩立", shots=True)
    g.wait_for("下一年")
    g.shot("first-year")
    # Everything so far shows with the packed font: the whole one was never asked for.
    assert not phone.js(FULL_FONT_FETCHED), "the whole font was fetched for text the packed font has"

    # 30 years. The quiet answer to every choice but the village bully's, who is fought by taps.
    fought = False
    last_age, since = -1, time.time()
    while g.age() < 30:
        if g.age() != last_age:
            last_age, since = g.age(), time.time()
        elif time.time() - since > 90:
            g.shot("stuck")
            raise AssertionError(f"the life does not go on at age {last_age}")
        if g.where("奋起反抗") and not fought:
            g.tap("奋起反抗")
            g.fight()
            fought = True
            continue
        for answer in QUIET:
            g.tap_if(answer)
        if g.where("攻击"):
            g.fight()
        g.tap_if("下一年")
        time.sleep(0.2)
    assert fought, "no battle in 30 years"
    g.settle()
    g.shot("year-30")

    # A side panel, then the map.
    g.tap("人物")
    time.sleep(0.8)
    g.shot("side-panel")
    g.tap("关闭")
    time.sleep(0.5)
    g.tap("地图")
    g.wait_for("返回")
    time.sleep(0.5)
    g.shot("map")
    g.tap("返回")
    g.settle()
    # The log scrolled by a finger: a drag down the log shows earlier years.
    at = g.where("日志列表")
    phone.drag(at[0], at[1] - at[3] / 4, at[0], at[1] + at[3] / 4)
    time.sleep(0.5)
    g.shot("log-scrolled")
    before = g.log()

    # A reload: the slot continues where the life was.
    phone.wait("return !window.xianlu.flushing", 20, "the last save to reach storage")
    phone.go(site.url("?seed=8&strict=1"))
    g.started()
    g.tap("开始修仙")
    g.tap("存档0")
    g.tap("踏上仙路")
    after = g.continued("continued", before)

    # The settings' export from the home screen: a download of the whole data set.
    phone.wait("return !window.xianlu.flushing", 20, "the continue's save to reach storage")
    phone.go(site.url("?strict=1"))
    g.started()
    g.tap("设置")
    phone.js(CATCH_DOWNLOAD)
    g.tap("导出存档")
    download = phone.wait("return window.caughtDownload", 20, "the export's download")
    assert download["name"] == "仙路-存档.json", download["name"]
    assert download["text"].startswith('{"数据集格式":1,'), download["text"][:80]
    g.shot("exported")
    g.tap("关闭")
    exported = (download["text"], after)

    # A second tab of the same site is refused while this one plays, and touches nothing.
    first = phone.s("GET", "/window")
    second = phone.s("POST", "/window/new", {"type": "tab"})["handle"]
    phone.s("POST", "/window", {"handle": second})
    phone.go(site.url("?strict=1"))
    g.started()
    g.wait_for("游戏已经打开")
    g.shot("second-tab")
    phone.s("DELETE", "/window")
    phone.s("POST", "/window", {"handle": first})

    # A save cut off: the copy to storage waits 3 s, and the page is closed in the middle of it.
    # The browser then holds the old save or the new one, and the life goes on from it.
    phone.go(site.url("?seed=9&strict=1&flushdelay=3000"))
    g.started()
    g.tap("开始修仙")
    g.tap("存档0")
    g.tap("踏上仙路")
    g.settle()
    phone.wait("return !window.xianlu.flushing", 20, "the continue's save to reach storage")
    kept = g.log()
    g.tap("下一年")
    phone.wait("return window.xianlu.flushing", 20, "a save on its way to storage")
    other = phone.s("POST", "/window/new", {"type": "tab"})["handle"]
    phone.s("DELETE", "/window")  # the tab closes while the copy waits
    phone.s("POST", "/window", {"handle": other})
    phone.go(site.url("?seed=10&strict=1"))
    g.started()
    g.tap("开始修仙")
    g.tap("存档0")
    g.tap("踏上仙路")
    g.wait_for("日志列表")
    time.sleep(1)
    g.shot("after-cut-save")
    found = g.log()
    assert found[: len(kept) - 1] == kept[:-1] and len(found) in (len(kept), len(kept) + 1), (kept, found)
    phone.wait("return !window.xianlu.flushing", 20, "the save to reach storage")

    # An older build (the stamp of a newer one already ran here) plays nothing and says so.
    phone.js("localStorage.setItem('xianlu-build', '99999999999999-newer')")
    phone.go(site.url())
    phone.wait("return document.getElementById('status').textContent.includes('存档来自更新的版本')", 20,
               "the older build to refuse")
    assert not phone.js("return !!window.Module"), "an older build started the game"
    g.shot("older-build")
    phone.js("localStorage.setItem('xianlu-build', window.xianlu.build)")

    # Offline: after a visit, the service worker serves the game with the server stopped.
    phone.go(site.url())
    g.started()
    with offline(phone, site):
        phone.go(site.url("?strict=1"))
        g.started()
        g.wait_for("开始修仙")
        g.shot("offline")
        g.tap("开始修仙")
        g.wait_for("存档0")
    return exported


def moved(phone, site, shots, exported):
    """Another phone, with nothing saved: the exported file picked in the settings' import, and
    the life goes on there with its story."""
    text, log = exported
    g = Game(phone, shots)
    g.n = 80
    phone.go(site.url("?seed=4&strict=1"))
    g.started()
    g.tap("设置")
    phone.js(NO_PICKER)
    g.tap("导入存档")
    phone.wait("return !!document.getElementById('import-file')", 10, "the file picker's input")
    folder = tempfile.mkdtemp(prefix="xianlu-import-")
    try:
        path = os.path.join(folder, "xianlu-save.json")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        phone.type_keys("#import-file", path)
        phone.wait("return !document.getElementById('import-file')", 10, "the picked file to be taken")
        time.sleep(0.5)
        g.shot("imported")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    g.tap("关闭")
    g.tap("开始修仙")
    g.tap("存档0")
    g.tap("踏上仙路")
    g.continued("moved-continued", log)


# What a launcher reads of the page: the manifest's icons (their PNG sizes read from the files),
# the page's meta and links, and any inline handler left.
LAUNCHER = """
const done = arguments[arguments.length - 1];
const size = (b) => { const v = new DataView(b); return [v.getUint32(16), v.getUint32(20)]; };
fetch('manifest.webmanifest').then((r) => r.json()).then((m) =>
  Promise.all(m.icons.filter((i) => i.type === 'image/png').map((i) =>
    fetch(i.src).then((r) => r.arrayBuffer()).then((b) => ({ sizes: i.sizes, purpose: i.purpose, real: size(b) }))))
    .then((icons) => done({
      id: m.id, description: m.description, icons,
      apple: !!document.querySelector('link[rel=apple-touch-icon]'),
      capable: !!document.querySelector('meta[name=mobile-web-app-capable]'),
      appleCapable: !!document.querySelector('meta[name=apple-mobile-web-app-capable]'),
      csp: (document.querySelector('meta[http-equiv=Content-Security-Policy]') || {}).content || '',
      inline: [...document.querySelectorAll('*')].some((e) => [...e.attributes].some((a) => a.name.startsWith('on'))),
    })));
"""
EVICT = """
const done = arguments[arguments.length - 1];
const r = indexedDB.deleteDatabase('/data');
r.onsuccess = r.onerror = () => done(true);
"""


def small_phone(phone, site, shots):
    g = Game(phone, shots, finger=True)
    g.n = 90
    # The first visit on a slow line: the loading screen counts the bytes of the whole.
    phone.cdp("Network.enable")
    phone.cdp("Network.emulateNetworkConditions", {"offline": False, "latency": 40,
                                                   "downloadThroughput": 600_000, "uploadThroughput": 100_000})
    phone.go(site.url("?seed=5&strict=1"))
    phone.wait("return window.xianlu && window.xianlu.loaded && window.xianlu.loaded[0] > 0", 30,
               "the loading line to count")
    g.shot("loading")
    shown = phone.js("return [document.getElementById('bytes').textContent, !document.getElementById('loading').hidden]")
    assert shown[1] and " MB" in shown[0], shown
    phone.cdp("Network.emulateNetworkConditions", {"offline": False, "latency": 0,
                                                   "downloadThroughput": -1, "uploadThroughput": -1})
    g.started()
    so, whole = phone.js("return window.xianlu.loaded")
    assert abs(so - whole) < 1 and 0.5e6 < whole < 5e6, (so, whole)
    assert phone.js("return document.getElementById('loading').hidden"), "the loading screen stays"
    g.wait_for("开始修仙")
    g.shot("small-home")
    assert not g.where("退出游戏"), "退出游戏 is offered in a tab"
    assert not g.where("继续上次"), "继续上次 with no life left open"

    # As a launcher takes the page.
    page = phone.js_async(LAUNCHER)
    assert page["id"] and page["description"] and page["apple"] and page["capable"], page
    assert not page["appleCapable"] and not page["inline"], page
    assert "script-src 'self' 'wasm-unsafe-eval'" in page["csp"], page["csp"]
    icons = {(i["sizes"], i["purpose"]): i["real"] for i in page["icons"]}
    assert icons == {("192x192", "any"): [192, 192], ("512x512", "any"): [512, 512],
                     ("512x512", "maskable"): [512, 512]}, icons

    # A life; the back button mid-life asks first, and 取消 stays.
    g.new_life("石磊")
    g.settle()
    phone.js("history.back()")
    g.wait_for("返回首页？", 10)
    g.shot("back-asks")
    g.tap("取消")
    g.wait_for("下一年")
    phone.js("history.back()")  # the guard is back in place: it asks again
    g.wait_for("返回首页？", 10)
    g.tap("取消")
    g.settle()
    phone.wait("return !window.xianlu.flushing", 20, "the save to reach storage")
    before = g.log()

    # A reload mid-life: 继续上次 goes on in one tap.
    phone.go(site.url("?seed=6&strict=1"))
    g.started()
    g.tap("继续上次")
    g.continued("continued-last", before)
    phone.wait("return !window.xianlu.flushing", 20, "the save to reach storage")

    # The saves' storage evicted, the page's other storage kept: the player is told.
    phone.go(site.url("?strict=1"))
    g.started()
    g.wait_for("开始修仙")
    phone.wait("return !window.xianlu.flushing", 20, "the storage to settle")
    phone.go("about:blank")
    phone.go(site.url("blank-for-eviction"))  # the site's origin with no game holding the storage
    phone.js_async(EVICT)
    phone.go(site.url("?strict=1"))
    g.started()
    g.wait_for("开始修仙")
    assert phone.js("return window.xianlu.savesLost"), "the lost saves were not told"
    phone.wait("return Module.ccall('xianlu_web_toasts', 'string', [], []).includes('上次的存档已不在了')", 5,
               "the toast of the lost saves")
    g.shot("saves-lost")

    # A copy kept aside, out of the player's reach in the browser: 设置 downloads it.
    phone.js("FS.writeFile('/data/cd/cd.txt.damaged-20270101-000000', '{坏了')")
    g.tap("设置")
    phone.js(CATCH_DOWNLOAD)
    g.tap("下载留存的存档")
    download = phone.wait("return window.caughtDownload", 20, "the kept copy's download")
    assert download == {"name": "cd.txt.damaged-20270101-000000.txt", "text": "{坏了"}, download
    g.shot("kept-copy")
    g.tap("关闭")

    # Offline, an address of the site's that was never cached opens the game.
    with offline(phone, site):
        phone.go(site.url("somewhere/else?x=1"))
        g.started()
        g.wait_for("开始修仙")
        g.shot("offline-elsewhere")


FULL_FONT_FETCHED = ("return !!window.xianlu.fullFontAt || performance.getEntriesByType('resource')"
                     ".some((e) => e.name.includes('font-full'))")


def sideways(phone, site, shots):
    g = Game(phone, shots)
    g.n = 100
    phone.go(site.url("?seed=3&strict=1"))
    g.started()
    x, y, w, h = g.wait_for("开始修仙")
    assert abs(x - 915 / 2) < 2, f"the home screen is not centred: 开始修仙 at x={x}"
    g.shot("landscape")
    g.tap("开始修仙")
    g.tap("存档0")
    for name in ["女", "凡人"]:
        g.tap(name)
    g.tap("输入框")
    phone.wait("return document.activeElement && document.activeElement.id === 'keyboard'", 10,
               "the keyboard's element to have focus")
    phone.cdp("Input.imeSetComposition", {"text": "hanli", "selectionStart": 5, "selectionEnd": 5})
    time.sleep(0.5)
    g.shot("composing")
    # 喆 is not in the packed font: the page fetches the whole one, and the name shows with it.
    phone.cdp("Input.insertText", {"text": "韩喆"})
    phone.wait("return window.xianlu.fullFontAt", 30, "the whole font to arrive")
    time.sleep(0.5)
    g.shot("composed")
    g.tap("按钮")
    g.wait_for("普通")
    lines = g.texts("属性卡")
    assert any("韩喆" in t for t in lines) and not any("韩喆韩喆" in t for t in lines), lines


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
