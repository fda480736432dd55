#!/usr/bin/python3
"""The web build's packed font (cmake/web.cmake): the CJK font cut down to what the game can show
without a name typed by the player: every character of the shipped assets' texts and of the
string literals of the game's code (its punctuation among them), ASCII, and GB 2312's 6,763 han
for names. A name that needs more has the page fetch the whole font (tools/web_page/page.js).

  font_subset.py FONT OUT SOURCE_ROOT

Fails, naming the file, when a shipped character is missing from the result (the font lacks it).
Runs on Debian's python3, whose fontTools tools/setup --web installs."""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

TEXT_ASSETS = (".xml", ".txt", ".json")


def gb2312_han():
    chars = set()
    for hi in range(0xB0, 0xF8):
        for lo in range(0xA1, 0xFF):
            try:
                chars.add(bytes([hi, lo]).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return chars


def literal_escape(text, i, out):
    """One escape of a C++ literal at text[i] ('\\'); appends its bytes to out, returns the index after."""
    c = text[i + 1]
    simple = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "\\": "\\", '"': '"', "'": "'", "a": "\a",
              "b": "\b", "f": "\f", "v": "\v", "?": "?"}
    if c in "uU":
        n = 4 if c == "u" else 8
        out += chr(int(text[i + 2:i + 2 + n], 16)).encode()
        return i + 2 + n
    if c == "x":
        j = i + 2
        while j < len(text) and text[j] in "0123456789abcdefABCDEF":
            j += 1
        out.append(int(text[i + 2:j], 16) & 0xFF)
        return j
    if c in "01234567":
        j = i + 1
        while j < len(text) and j < i + 4 and text[j] in "01234567":
            j += 1
        out.append(int(text[i + 1:j], 8) & 0xFF)
        return j
    out += simple.get(c, c).encode()
    return i + 2


def identifier_before(text, i, prefixes):
    """Whether text[i] continues a name or number (a literal's own prefix aside)."""
    for p in prefixes:
        if text.endswith(p, 0, i) and not (i > len(p) and (text[i - len(p) - 1].isalnum() or text[i - len(p) - 1] == "_")):
            return False
    return i > 0 and (text[i - 1].isalnum() or text[i - 1] == "_")


def string_literals(text):
    """The contents of the string and character literals of C++ source, comments left out."""
    found, i, n = [], 0, len(text)
    while i < n:
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            i = text.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif text.startswith('R"', i) and not identifier_before(text, i, ("u8", "u", "U", "L")):
            open_paren = text.index("(", i + 2)
            end = ")" + text[i + 2:open_paren] + '"'
            close = text.index(end, open_paren)
            found.append(text[open_paren + 1:close])
            i = close + len(end)
        elif text[i] == "'" and identifier_before(text, i, ("u8", "u", "U", "L")):
            i += 1  # a digit separator (1'000)
        elif text[i] in "\"'":
            quote, out, i = text[i], bytearray(), i + 1
            while i < n and text[i] != quote:
                if text[i] == "\\":
                    i = literal_escape(text, i, out)
                else:
                    out += text[i].encode()
                    i += 1
            found.append(out.decode("utf-8", "replace"))
            i += 1
        else:
            i += 1
    return found


def game_folders(root):
    with open(os.path.join(root, "tools", "layers.txt"), encoding="utf-8") as f:
        for line in f:
            words = line.split("#")[0].split()
            if len(words) >= 2 and words[0] == "layer":
                yield words[1]


def shipped_chars(root):
    """Each character the assets and the code's literals can show, with a file it comes from."""
    where = {}

    def add(text, path):
        for ch in text:
            if ord(ch) >= 0x20 and ch not in where:
                where[ch] = path

    for base, _, names in os.walk(os.path.join(root, "assets")):
        for name in sorted(names):
            if name.endswith(TEXT_ASSETS):
                path = os.path.join(base, name)
                with open(path, encoding="utf-8") as f:
                    add(f.read(), os.path.relpath(path, root))
    for folder in game_folders(root):
        for base, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if name.endswith((".cpp", ".hpp")):
                    path = os.path.join(base, name)
                    with open(path, encoding="utf-8") as f:
                        for literal in string_literals(f.read()):
                            add(literal, os.path.relpath(path, root))
    return where


def main(font, out, root):
    shipped = shipped_chars(root)
    wanted = set(shipped) | {chr(c) for c in range(0x20, 0x7F)} | gb2312_han()
    with TTFont(font, fontNumber=0, lazy=True) as full:
        provided = set(map(chr, full.getBestCmap()))
    missing = sorted(ch for ch in shipped if ch not in provided)
    if missing:
        for ch in missing:
            print(f"{shipped[ch]}: U+{ord(ch):04X} {ch!r} is not in the font {font}", file=sys.stderr)
        sys.exit(f"font_subset.py: {len(missing)} shipped character(s) the packed font cannot show")
    options = subset.Options()
    options.font_number = 0
    options.layout_features = []
    options.hinting = True  # as the whole font: FreeType renders it the same way, without its autofitter
    options.desubroutinize = True
    options.name_IDs = ["*"]
    options.notdef_outline = True
    # Vertical metrics and the layout tables: the game sets text horizontally, without shaping.
    options.drop_tables += ["vmtx", "vhea", "GSUB", "GPOS", "GDEF", "FFTM"]
    options.ignore_missing_unicodes = True
    loaded = subset.load_font(font, options)
    cut = subset.Subsetter(options)
    cut.populate(unicodes=[ord(ch) for ch in wanted & provided])
    cut.subset(loaded)
    tmp = out + ".tmp"
    subset.save_font(loaded, tmp, options)
    with TTFont(tmp, lazy=True) as result:
        kept = set(map(chr, result.getBestCmap()))
    lost = sorted(ch for ch in shipped if ch not in kept)
    if lost:
        os.remove(tmp)
        sys.exit("font_subset.py: the subset lost " + " ".join(f"U+{ord(ch):04X}" for ch in lost))
    os.replace(tmp, out)
    print(f"font_subset.py: {len(kept)} characters ({len(shipped)} shipped), {os.path.getsize(out) / 1e6:.2f} MB")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
