#!/usr/bin/env python3
# gen_hershey.py - writes engine/render/hershey_data.cpp, the glyphs of the
# 17 stroke fonts, from the Hershey occidental data of grass-core's package.
#
# The package file is fetched with `apt-get download` into a temporary
# folder and unpacked with `dpkg-deb -x`; nothing is installed. The glyphs
# for codes 32..127 of each font come from the 1986 .hmp maps; the output
# holds, per glyph, the left and right bearing and the stroke string with
# one blank for pen up. Rerun only to change the data:
#
#     tools/gen_hershey.py [--from DIR] [--check-jhf DIR] [-o FILE]
#
# --from takes an already unpacked fonts folder (hersh.oc1..4, *.hmp);
# --check-jhf compares the result with the exact .jhf files of the
# hershey-fonts-data package where it has them.

import argparse
import glob
import os
import subprocess
import sys
import tempfile

# Font number, engine name, map file. CyrillicComplex is not read from the
# package's cyrilc.hmp (edited there: Latin at 32..127, Cyrillic moved up);
# the 1986 map is romanc.hmp with the Cyrillic letters in place of the
# Latin ones, which CYRILLIC_LETTERS below restores.
FONTS = [
    (0, "SfCyrillicComplex", "romanc"),
    (1, "SfGothicEnglish", "gothgbt"),
    (2, "SfGothicGerman", "gothgrt"),
    (3, "SfGothicItalian", "gothitt"),
    (4, "SfGreekComplex", "greekc"),
    (5, "SfGreekComplexSmall", "greekcs"),
    (6, "SfGreekSimplex", "greeks"),
    (7, "SfItalicComplex", "italicc"),
    (8, "SfItalicComplexSmall", "italiccs"),
    (9, "SfItalicTriplex", "italict"),
    (10, "SfRomanComplex", "romanc"),
    (11, "SfRomanComplexSmall", "romancs"),
    (12, "SfRomanDuplex", "romand"),
    (13, "SfRomanSimplex", "romans"),
    (14, "SfRomanTriplex", "romant"),
    (15, "SfScriptComplex", "scriptc"),
    (16, "SfScriptSimplex", "scripts"),
]

# Capitals 2001..2026 become 2801..2826, small letters 2101..2126 become
# 2901..2926; the six last Cyrillic letters of each case have no code.
CYRILLIC_LETTERS = {**{2001 + i: 2801 + i for i in range(26)},
                    **{2101 + i: 2901 + i for i in range(26)}}

# Glyph -> bearings replacing the data's. RomanTriplex 'J' has a zero
# advance in every copy of the data; the same strokes elsewhere have -8, 8.
BEARING_FIXES = {3010: ((-8, -8), (-8, 8))}

GLYPHS_PER_FONT = 96   # codes 32..127
PEN_UP = " R"


def fetch_fonts_dir(work):
    subprocess.run(["apt-get", "download", "grass-core"], cwd=work, check=True)
    debs = glob.glob(os.path.join(work, "grass-core_*.deb"))
    if not debs:
        sys.exit("gen_hershey: grass-core could not be downloaded")
    root = os.path.join(work, "x")
    subprocess.run(["dpkg-deb", "-x", debs[0], root], check=True)
    dirs = glob.glob(os.path.join(root, "usr/lib/grass*/fonts"))
    if not dirs:
        sys.exit("gen_hershey: no fonts folder in " + debs[0])
    return dirs[0]


def read_glyphs(fonts_dir):
    """Glyph number -> raw record text (bearing pair first). Records wrap
    at 72 columns; a continuation line can begin with a blank that belongs
    to the data, so lines are joined as they are, never trimmed."""
    glyphs = {}
    for part in range(1, 5):
        with open(os.path.join(fonts_dir, "hersh.oc%d" % part), "rb") as f:
            lines = f.read().decode("ascii").split("\n")
        i = 0
        while i < len(lines):
            line = lines[i].rstrip("\r")
            i += 1
            if not line.strip():
                continue
            number = int(line[0:5])
            pairs = int(line[5:8])
            body = line[8:]
            while len(body) < 2 * pairs and i < len(lines):
                body += lines[i].rstrip("\r")
                i += 1
            if len(body) < 2 * pairs:
                sys.exit("gen_hershey: glyph %d is cut short" % number)
            glyphs[number] = body[:2 * pairs]
    return glyphs


def read_map(path):
    codes = []
    with open(path) as f:
        for item in f.read().split():
            if "-" in item:
                a, b = item.split("-")
                codes.extend(range(int(a), int(b) + 1))
            else:
                codes.append(int(item))
    return codes


def value(ch):
    return ord(ch) - ord("R")


def convert(number, record):
    """(left, right, strokes): strokes in the engine's form, one blank for
    each pen-up pair."""
    left, right = value(record[0]), value(record[1])
    if number in BEARING_FIXES:
        want, fixed = BEARING_FIXES[number]
        if (left, right) != want:
            sys.exit("gen_hershey: glyph %d no longer has bearings %s" % (number, want))
        left, right = fixed
    out = []
    for k in range(2, len(record), 2):
        pair = record[k:k + 2]
        out.append(" " if pair == PEN_UP else pair)
    strokes = "".join(out)
    if strokes.startswith(" ") or strokes.endswith(" ") or "  " in strokes:
        sys.exit("gen_hershey: glyph %d has an empty stroke" % number)
    return left, right, strokes


def font_table(glyphs, fonts_dir):
    table = []
    for number, name, map_name in FONTS:
        codes = read_map(os.path.join(fonts_dir, map_name + ".hmp"))[:GLYPHS_PER_FONT]
        if len(codes) != GLYPHS_PER_FONT:
            sys.exit("gen_hershey: %s.hmp maps fewer than 96 codes" % map_name)
        if name == "SfCyrillicComplex":
            codes = [CYRILLIC_LETTERS.get(c, c) for c in codes]
        missing = [c for c in codes if c not in glyphs]
        if missing:
            sys.exit("gen_hershey: %s lacks glyphs %s" % (name, missing))
        table.append((number, name, [(c, convert(c, glyphs[c])) for c in codes]))
    return table


def check_jhf(table, jhf_dir):
    """Compares each font with the .jhf file of the same glyphs, where the
    package has one with real glyph numbers (the others are renumbered
    conversions and prove nothing)."""
    files = {"SfCyrillicComplex": "cyrilc_1", "SfGothicEnglish": "gothgbt",
             "SfGothicGerman": "gothgrt", "SfGothicItalian": "gothitt",
             "SfGreekComplex": "greekc", "SfGreekSimplex": "greeks",
             "SfRomanSimplex": "rowmans", "SfRomanDuplex": "rowmand",
             "SfRomanTriplex": "rowmant", "SfScriptSimplex": "scripts",
             "SfScriptComplex": "scriptc"}
    bad = 0
    for _, name, glyphs in table:
        if name not in files:
            continue
        path = os.path.join(jhf_dir, files[name] + ".jhf")
        with open(path, "rb") as f:
            lines = [l for l in f.read().decode("ascii").split("\n") if l.strip()]
        for code, ((number, (left, right, strokes)), line) in enumerate(zip(glyphs, lines), 32):
            rec = line[8:]
            l, r, s = convert(number, rec) if int(line[0:5]) == number else (None, None, None)
            if (l, r, s) != (left, right, strokes) and not (number in BEARING_FIXES):
                print("gen_hershey: %s code %d differs from %s" % (name, code, path))
                bad += 1
    return bad


def c_string(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def write_table(table, path):
    out = []
    out.append("// hershey_data.cpp - glyphs of the 17 stroke fonts for codes 32..127.")
    out.append("//")
    out.append("// Generated by tools/gen_hershey.py from the Hershey occidental data; do")
    out.append("// not edit by hand. Each row is the left and right bearing and the strokes")
    out.append("// as Hershey coordinate letters (value = letter - 'R', y down), one blank")
    out.append("// between strokes. Terms of use of the data: HERSHEY-LICENSE beside this.")
    out.append('#include "stroke_font.h"')
    out.append("")
    out.append("const Qel3dStrokeGlyph hershey_glyphs[QEL3D_STROKE_FONT_COUNT][QEL3D_STROKE_GLYPHS] = {")
    for number, name, glyphs in table:
        out.append("    {   // %d %s" % (number, name))
        for code, (glyph, (left, right, strokes)) in enumerate(glyphs, 32):
            out.append("        { %d, %d, %s },   // %d, glyph %d" % (left, right, c_string(strokes), code, glyph))
        out.append("    },")
    out.append("};")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description="Writes the stroke-font glyph table.")
    ap.add_argument("--from", dest="fonts_dir", help="unpacked fonts folder")
    ap.add_argument("--check-jhf", help="folder of the hershey-fonts-data .jhf files")
    ap.add_argument("-o", default=os.path.join(here, "..", "engine", "render", "hershey_data.cpp"))
    args = ap.parse_args()
    with tempfile.TemporaryDirectory() as work:
        fonts_dir = args.fonts_dir or fetch_fonts_dir(work)
        table = font_table(read_glyphs(fonts_dir), fonts_dir)
    if args.check_jhf and check_jhf(table, args.check_jhf):
        sys.exit(1)
    write_table(table, args.o)


if __name__ == "__main__":
    main()
