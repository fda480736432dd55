#!/usr/bin/env python3
"""The web build as a blind player on a phone meets it: through the accessibility tree alone (the
DevTools protocol's Accessibility domain), as TalkBack or VoiceOver read the page. Every press is a
DOM button of the text page activated; the name is typed into the page's own field.

  reader_test.py SITE_DIR SHOT_DIR

Steps, with a screenshot each (SHOT_DIR/NN-step.png): the page's landmarks (lang, the canvas's
label, the text page's heading); a dead button that says why; a character created; ten years lived,
the village bully's battle won; the 人物 panel read; every year's new lines and every toast reached
the live region once; 读屏模式 shows the text page in the canvas's place (large text, the browser's
font and colours) and the game plays on the same."""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Phone, Site  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
# Only to check what reached the live region against the game's own log (never to press anything).
TEXTS = "return Module.ccall('xianlu_web_texts', 'string', ['string'], [arguments[0]]);"
QUIET = ["忍气吞声", "无视", "躲远点", "拒绝", "放弃"]


class Reader:
    """What a screen reader has of the page: the accessibility tree, its buttons, its live region."""

    def __init__(self, phone, shots):
        self.p, self.shots, self.n = phone, shots, 0
        self.p.cdp("Accessibility.enable")

    def shot(self, step):
        self.n += 1
        self.p.shot(os.path.join(self.shots, f"{self.n:02d}-{step}.png"))

    def tree(self):
        nodes = self.p.cdp("Accessibility.getFullAXTree")["nodes"]
        return {n["nodeId"]: n for n in nodes}

    @staticmethod
    def name(node):
        return (node.get("name") or {}).get("value", "")

    @staticmethod
    def role(node):
        return (node.get("role") or {}).get("value", "")

    def under(self, tree, node):
        """node and everything under it, in document order."""
        out = [node]
        for c in node.get("childIds", []):
            if c in tree:
                out += self.under(tree, tree[c])
        return out

    @staticmethod
    def named(actual, name):
        """A button's name is its label, then what it says beside it in brackets (a fight's odds)."""
        return actual == name or actual.startswith(name + "（")

    def find(self, tree, role, name=None):
        return [n for n in tree.values() if not n.get("ignored") and self.role(n) == role
                and (name is None or self.named(self.name(n), name))]

    def heading(self):
        h = self.find(self.tree(), "heading")
        return self.name(h[0]) if h else ""

    @staticmethod
    def disabled(node):
        return any(p.get("name") == "disabled" and p.get("value", {}).get("value")
                   for p in node.get("properties", []))

    def buttons(self):
        """The names of the buttons that can be pressed now (a dimmed one is read as such)."""
        return [self.name(n) for n in self.find(self.tree(), "button") if not self.disabled(n)]

    def texts(self, tree=None):
        tree = tree or self.tree()
        main = self.find(tree, "main")
        lines = []
        for n in self.under(tree, main[0]) if main else []:
            if self.role(n) == "StaticText" and not n.get("ignored"):
                lines.append(self.name(n))
        return lines

    def said(self):
        """The live region's lines, oldest first."""
        tree = self.tree()
        logs = self.find(tree, "log")
        assert logs, "no live region"
        assert any(p.get("name") == "live" and p.get("value", {}).get("value") == "polite"
                   for p in logs[0].get("properties", [])), logs[0].get("properties")
        return [self.name(n) for n in self.under(tree, logs[0]) if self.role(n) == "StaticText"]

    def wait(self, what, check, seconds=30):
        end = time.time() + seconds
        while True:
            v = check()
            if v:
                return v
            if time.time() > end:
                self.shot("timeout")
                errors = self.p.js("return window.xianlu.errors")
                raise AssertionError(f"timed out waiting for {what}; heading {self.heading()!r}, "
                                     f"buttons {self.buttons()}, texts {self.texts()[:4]}, errors {errors}")
            time.sleep(0.1)

    def press(self, label, seconds=30):
        """Activates the page's button named label, as a screen reader's double tap does."""
        def node():
            found = [n for n in self.find(self.tree(), "button", label) if not self.disabled(n)]
            return found[0] if found else None
        n = self.wait(f"the button {label}", node, seconds)
        obj = self.p.cdp("DOM.resolveNode", {"backendNodeId": n["backendDOMNodeId"]})["object"]["objectId"]
        self.p.cdp("Runtime.callFunctionOn", {"objectId": obj, "functionDeclaration": "function () { this.click(); }"})
        time.sleep(0.1)

    def press_if(self, label):
        if any(self.named(b, label) for b in self.buttons()):
            self.press(label)
            return True
        return False

    def type_name(self, field_name, text):
        """Types text into the page's own field named field_name, then Enter."""
        n = self.wait(f"the field {field_name}", lambda: (self.find(self.tree(), "textbox", field_name) or [None])[0])
        self.p.cdp("DOM.focus", {"backendNodeId": n["backendDOMNodeId"]})
        self.p.cdp("Input.insertText", {"text": text})
        for kind in ("keyDown", "keyUp"):
            self.p.cdp("Input.dispatchKeyEvent", {"type": kind, "key": "Enter", "code": "Enter",
                                                   "windowsVirtualKeyCode": 13})
        time.sleep(0.1)


def age_of(r):
    """The protagonist's age from the status line under the heading ("韩立　3岁　…")."""
    for t in r.texts():
        m = re.match(r"^\S+　(\d+)岁　", t)
        if m:
            return int(m.group(1))
    return None


def main():
    site_dir, shots = sys.argv[1], sys.argv[2]
    os.makedirs(shots, exist_ok=True)
    site = Site(ROOT, site_dir)
    phone = Phone()
    try:
        phone.go(site.url("?seed=4&strict=1"))
        phone.wait("return window.xianlu && window.xianlu.started", 90, "the game to start")
        r = Reader(phone, shots)

        # The page: Chinese, the canvas named, the text page's heading where the game is.
        assert phone.js("return document.documentElement.lang") == "zh-CN"
        tree = r.tree()
        assert any(r.name(n).startswith("仙路的游戏画面") for n in r.find(tree, "image")), "the canvas has no label"
        r.wait("the home screen", lambda: r.heading() == "首页")
        assert "开始修仙" in r.buttons(), r.buttons()
        assert not phone.js("return document.getElementById('reader').classList.contains('in-place')")
        r.shot("home")

        # A dead button says why, in the live region; a tab offers no way to quit it (it is closed).
        r.press("更多玩法　敬请期待")
        r.wait("the toast", lambda: "提示：更多玩法尚未开放，敬请期待" in r.said())
        assert "退出游戏" not in r.buttons(), r.buttons()
        assert r.heading() == "首页"

        # Creation, by the page's buttons and its own field.
        r.press("开始修仙")
        r.wait("the slots", lambda: r.heading() == "选择存档")
        r.press("新游戏")
        r.press("男")
        r.press("凡人")
        r.type_name("在此输入名字（最多8字）", "韩立")
        r.wait("the name taken", lambda: any("韩立" in t for t in r.texts()))
        r.press("普通")
        r.press("选择")
        r.wait("the look in words", lambda: any(t.startswith("发型：") for t in r.texts()))
        r.press("就这样")
        r.shot("created")
        r.press("踏上仙路")
        r.wait("the main page", lambda: r.heading() == "主页" and age_of(r) == 0)
        r.shot("main-page")

        # Ten years, the bully's battle fought and won on the way.
        won = False
        end = time.time() + 240
        while (age_of(r) or 0) < 10:
            assert time.time() < end, f"stuck at {age_of(r)}: {r.heading()} {r.buttons()}"
            heading = r.heading()
            if heading == "战斗":
                if "攻击" in r.buttons():
                    r.press("攻击")
                    time.sleep(0.3)
                continue
            if heading == "主页" and r.press_if("奋起反抗"):
                r.wait("the battle", lambda: r.heading() == "战斗")
                r.shot("battle")
                continue
            if heading == "主页" and "下一年" in r.buttons():
                was = age_of(r)
                r.press("下一年")
                r.wait("the next year", lambda: age_of(r) != was or "下一年" not in r.buttons())
                continue
            if not any(r.press_if(q) for q in QUIET):
                time.sleep(0.2)
            if any("胜利" in t for t in r.said()):
                won = True
        said = r.said()
        won = won or any(t.startswith("胜利") for t in said)
        assert won, "the bully's battle was not won:\n" + "\n".join(said[-40:])
        # The last turn's lines come before the page they lead back to.
        at = max(i for i, t in enumerate(said) if t.startswith("胜利"))
        assert "主页" in said[at:], said[at - 3:at + 5]
        r.shot("ten-years")

        # Every year's new lines reached the live region, each once.
        log = [t for t in (phone.js(TEXTS, "日志列表") or "").split("\n") if re.match(r"^\d+岁：", t)]
        assert len(log) >= 10, log
        for line in log[1:]:  # the birth's line was on the first page, not new
            assert said.count(line) == 1, f"{line!r} said {said.count(line)} times"
        assert said.count("提示：更多玩法尚未开放，敬请期待") == 1, said

        # The 人物 panel, read.
        r.press("人物")
        r.wait("the people panel", lambda: r.heading() == "身边的人")
        r.wait("the protagonist's card", lambda: any(t.startswith("韩立(玩家)　性别：男") for t in r.texts()))
        assert any(t.startswith("年龄：10岁") for t in r.texts()), r.texts()
        r.shot("people")
        r.press("关闭")
        r.wait("back on the main page", lambda: r.heading() == "主页")

        # 读屏模式: the text page in the canvas's place, read and played the same.
        r.press("设置")
        r.wait("the settings", lambda: r.heading() == "设置")
        assert "读屏模式：关（当前）" in r.buttons(), r.buttons()
        r.press("读屏模式：开")
        r.wait("the text page shown", lambda: phone.js(
            "return document.getElementById('reader').classList.contains('in-place')"))
        r.wait("the option marked", lambda: "读屏模式：开（当前）" in r.buttons())
        place = phone.js("""
            const page = document.getElementById('reader').getBoundingClientRect();
            const s = getComputedStyle(document.querySelector('#reader button'));
            return { w: page.width, h: page.height, canvas: getComputedStyle(document.getElementById('canvas')).visibility,
                     font: parseFloat(s.fontSize), family: s.fontFamily };""")
        assert place["w"] >= 400 and place["h"] >= 900, place
        assert place["canvas"] == "hidden", place
        assert place["font"] >= 20, place
        r.shot("reader-mode")
        r.press("关闭")
        r.wait("back on the main page", lambda: r.heading() == "主页")
        before = len(r.said())
        r.press("下一年")
        r.wait("the eleventh year", lambda: age_of(r) == 11)
        r.wait("its line said", lambda: any(t.startswith("11岁：") for t in r.said()[before:]))
        r.shot("reader-mode-year")
        # Kept over a reload: the page opens in its place again (once the setting, gathered for a
        # second, is written and copied to the browser's storage).
        phone.wait("try { return new TextDecoder().decode(FS.readFile('/data/prefs.txt')).includes('读屏模式=1'); }"
                   " catch (e) { return false; }", 10, "the setting written")
        phone.wait("return !window.xianlu.flushing", 10, "the storage copied")
        phone.go(site.url("?seed=4&strict=1"))
        phone.wait("return window.xianlu && window.xianlu.started", 90, "the game to start again")
        r.wait("the text page in place after a reload", lambda: phone.js(
            "return document.getElementById('reader').classList.contains('in-place')"))
        errors = phone.js("return window.xianlu.errors")
        assert not errors, errors
        print("reader_test: ok")
    finally:
        phone.close()
        site.stop()


if __name__ == "__main__":
    main()
