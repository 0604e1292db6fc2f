#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Writes the font loader's seeds: a small TrueType font of our own (simple glyphs with
# curves, composite glyphs, an empty glyph, both glyph index formats, two character map
# formats) and damaged copies of it, each damaged in one way that once reached the
# rasteriser. The font tests read them too. Usage: fuzz/make-font-seeds.py [FOLDER]
import math
import os
import struct
import sys

ON, X_SHORT, Y_SHORT, REPEAT, X_SAME, Y_SAME = 1, 2, 4, 8, 16, 32
WORDS, XY, SCALE, MORE, XY_SCALE, TWO_BY_TWO = 1, 2, 8, 32, 64, 128


def simple(contours):
    """A simple glyph from contours of (x, y, on_curve) points."""
    points = [p for c in contours for p in c]
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    out = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    end = -1
    for c in contours:
        end += len(c)
        out += struct.pack(">H", end)
    out += struct.pack(">H", 0)  # no instructions
    flags, xdata, ydata = [], b"", b""
    px = py = 0
    for x, y, on in points:
        f = ON if on else 0
        for d, short, same, axis in ((x - px, X_SHORT, X_SAME, "x"), (y - py, Y_SHORT, Y_SAME, "y")):
            if d == 0:
                f |= same
                data = b""
            elif abs(d) < 256:
                f |= short | (same if d > 0 else 0)
                data = struct.pack(">B", abs(d))
            else:
                data = struct.pack(">h", d)
            if axis == "x":
                xdata += data
            else:
                ydata += data
        flags.append(f)
        px, py = x, y
    # Runs of equal flags use the repeat count
    i = 0
    encoded = b""
    while i < len(flags):
        run = 1
        while i + run < len(flags) and flags[i + run] == flags[i] and run < 255:
            run += 1
        if run > 2:
            encoded += struct.pack(">BB", flags[i] | REPEAT, run - 1)
        else:
            encoded += bytes(flags[i:i + run])
        i += run
    return {"data": out + encoded + xdata + ydata, "points": points}


def composite(glyphs, parts):
    """A composite glyph from (glyph, dx, dy, matrix or None) parts, boxed the way stb_truetype places them."""
    out = b""
    xs, ys = [], []
    for k, (index, dx, dy, matrix) in enumerate(parts):
        flags = XY | (MORE if k + 1 < len(parts) else 0)
        words = not (-128 <= dx < 128 and -128 <= dy < 128)
        flags |= WORDS if words else 0
        a, b, c, d = 1.0, 0.0, 0.0, 1.0
        extra = b""
        if matrix is not None:
            if len(matrix) == 1:
                flags |= SCALE
                a = d = matrix[0]
            else:
                flags |= TWO_BY_TWO
                a, b, c, d = matrix
            extra = b"".join(struct.pack(">h", round(v * 16384)) for v in ((a,) if len(matrix) == 1 else (a, b, c, d)))
            a, b, c, d = [round(v * 16384) / 16384 for v in (a, b, c, d)]
        out += struct.pack(">HH", flags, index)
        out += struct.pack(">hh", dx, dy) if words else struct.pack(">bb", dx, dy)
        out += extra
        m, n = math.sqrt(a * a + b * b), math.sqrt(c * c + d * d)
        for x, y, _ in glyphs[index]["points"]:
            xs.append(m * (a * x + c * y + dx))
            ys.append(n * (b * x + d * y + dy))
    box = (math.floor(min(xs)) - 1, math.floor(min(ys)) - 1, math.ceil(max(xs)) + 1, math.ceil(max(ys)) + 1)
    points = [(x, y, True) for x, y in ((box[0], box[1]), (box[2], box[3]))]
    return {"data": struct.pack(">hhhhh", -1, *box) + out, "points": points}


def cmap_format4(mapping, via_array=()):
    codes = sorted(mapping)
    segments = [(c, c) for c in codes] + [(0xFFFF, 0xFFFF)]
    n = len(segments)
    ends = b"".join(struct.pack(">H", e) for _, e in segments)
    starts = b"".join(struct.pack(">H", s) for s, _ in segments)
    deltas, ranges, array = b"", b"", b""
    for i, (s, _) in enumerate(segments):
        if s in via_array:
            deltas += struct.pack(">h", 0)
            ranges += struct.pack(">H", 2 * (n - i) + len(array))
            array += struct.pack(">H", mapping[s])
        else:
            deltas += struct.pack(">H", (mapping.get(s, 0) - s) % 65536 if s != 0xFFFF else 1)
            ranges += struct.pack(">H", 0)
    search = 2 ** int(math.log2(n))
    body = ends + b"\0\0" + starts + deltas + ranges + array
    header = struct.pack(">HHHHHHH", 4, 14 + len(body), 0, 2 * n, 2 * search, int(math.log2(search)), 2 * (n - search))
    return header + body


def cmap_format12(mapping):
    groups = b"".join(struct.pack(">III", c, c, g) for c, g in sorted(mapping.items()))
    return struct.pack(">HHIII", 12, 0, 16 + len(groups), 0, len(mapping)) + groups


def font(glyphs, mapping, loca_format=0, cmap_kind="4", ascent=800, descent=-200, long_metrics=None):
    """The font's bytes and where each table starts."""
    glyf, offsets = b"", [0]
    for g in glyphs:
        glyf += g["data"] + (b"\0" if len(g["data"]) % 2 else b"")
        offsets.append(len(glyf))
    loca = b"".join(struct.pack(">H", o // 2) if loca_format == 0 else struct.pack(">I", o) for o in offsets)
    count = len(glyphs)
    long_metrics = count if long_metrics is None else long_metrics
    hmtx = b"".join(struct.pack(">Hh", 600, 50) for _ in range(long_metrics))
    hmtx += b"".join(struct.pack(">h", 50) for _ in range(count - long_metrics))
    subtable = cmap_format4(mapping, via_array={ord("o")}) if cmap_kind == "4" else cmap_format12(mapping)
    cmap = struct.pack(">HHHHI", 0, 1, 3, 10 if cmap_kind == "12" else 1, 12) + subtable
    head = struct.pack(">IIIIHHQQhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0, 1000, 0, 0,
                       -100, -250, 1100, 1000, 0, 8, 2, loca_format, 0)
    hhea = struct.pack(">Ihhh", 0x00010000, ascent, descent, 0) + struct.pack(">H", 600) + b"\0" * 20 + \
        struct.pack(">hH", 0, long_metrics)
    maxp = struct.pack(">IH", 0x00005000, count)
    tables = {b"cmap": cmap, b"glyf": glyf, b"head": head, b"hhea": hhea, b"hmtx": hmtx, b"loca": loca, b"maxp": maxp}
    tags = sorted(tables)
    search = 2 ** int(math.log2(len(tags)))
    out = struct.pack(">IHHHH", 0x00010000, len(tags), 16 * search, int(math.log2(search)), 16 * (len(tags) - search))
    at = 12 + 16 * len(tags)
    where, body = {}, b""
    for tag in tags:
        data = tables[tag]
        where[tag.decode()] = at + len(body)
        checksum = sum(struct.unpack(">%dI" % ((len(data) + 3) // 4), data + b"\0" * (-len(data) % 4))) & 0xFFFFFFFF
        out += struct.pack(">4sIII", tag, checksum, at + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    return bytearray(out + body), where


def base_glyphs():
    notdef = simple([[(50, 0, True), (50, 700, True), (450, 700, True), (450, 0, True)],
                     [(100, 50, True), (400, 50, True), (400, 650, True), (100, 650, True)]])
    letter = simple([[(0, 0, True), (250, 700, True), (300, 700, True), (550, 0, True), (430, 0, True),
                      (380, 180, False), (275, 520, True), (170, 180, False), (120, 0, True)]])
    # A ring of points all off the curve (the case of a contour that starts off it)
    ring = simple([[(300, 0, False), (550, 250, False), (300, 500, False), (50, 250, False)],
                   [(300, 100, True), (150, 250, False), (300, 400, True), (450, 250, False)]])
    accent = simple([[(150, 760, True), (260, 760, True), (360, 900, True), (240, 900, True)]])
    wide = simple([[(0, -200, True), (0, 800, True), (2000, 800, True), (2000, -200, True)]])
    glyphs = [notdef, letter, ring, accent]
    glyphs.append(composite(glyphs, [(1, 0, 0, None), (3, 80, 40, None)]))                  # 4: À
    glyphs.append(composite(glyphs, [(2, 0, 0, (0.9, 0.2, -0.2, 0.9)), (3, 300, -500, (0.5,))]))  # 5: ø
    glyphs.append({"data": b"", "points": [(0, 0, True)]})                                  # 6: space
    glyphs.append(composite(glyphs, [(4, 10, 10, None)]))                                   # 7: a composite of one
    glyphs.append(wide)                                                                      # 8
    mapping = {ord(" "): 6, ord("A"): 1, ord("o"): 2, ord("`"): 3, 0xC0: 4, 0xF8: 5, 0xC1: 7, ord("W"): 8}
    return glyphs, mapping


def glyph_at(data, where, index, loca_format=0):
    if loca_format == 0:
        return where["glyf"] + 2 * struct.unpack_from(">H", data, where["loca"] + 2 * index)[0]
    return where["glyf"] + struct.unpack_from(">I", data, where["loca"] + 4 * index)[0]


def record(data, tag):
    count = struct.unpack_from(">H", data, 4)[0]
    for i in range(count):
        if data[12 + 16 * i:16 + 16 * i] == tag.encode():
            return 12 + 16 * i
    raise KeyError(tag)


def seeds():
    glyphs, mapping = base_glyphs()
    good, where = font(glyphs, mapping)
    yield "good.ttf", good
    yield "good-long-loca.ttf", font(glyphs, mapping, loca_format=1)[0]
    yield "good-format12.ttf", font(glyphs, mapping, cmap_kind="12")[0]
    yield "good-short-metrics.ttf", font(glyphs, mapping, long_metrics=2)[0]
    collection = struct.pack(">4sIII", b"ttcf", 0x00010000, 1, 16)
    shifted, _ = font(glyphs, mapping)
    # The collection's font keeps its offsets from the start of the file
    for i in range(struct.unpack_from(">H", shifted, 4)[0]):
        struct.pack_into(">I", shifted, 12 + 16 * i + 8, struct.unpack_from(">I", shifted, 12 + 16 * i + 8)[0] + 16)
    yield "good-collection.ttc", bytearray(collection) + shifted

    # Cut short anywhere: inside the directory, a table, the glyphs
    for cut in (12, 40, where["cmap"] + 10, where["glyf"] + 30, where["head"] + 20, where["loca"] + 4, len(good) - 30):
        yield "truncated-%d.ttf" % cut, good[:cut]

    def patched(name, change):
        data = bytearray(good)
        change(data)
        return name, data

    def set16(data, at, value, fmt=">H"):
        struct.pack_into(fmt, data, at, value)

    yield patched("table-past-end.ttf", lambda d: set16(d, record(d, "glyf") + 8, len(good) + 100, ">I"))
    yield patched("table-offset-huge.ttf", lambda d: set16(d, record(d, "loca") + 8, 0xFFFFFFF0, ">I"))
    yield patched("directory-too-long.ttf", lambda d: set16(d, 4, 4000))
    yield patched("no-glyf.ttf", lambda d: d.__setitem__(slice(record(d, "glyf"), record(d, "glyf") + 4), b"gly_"))
    yield patched("loca-past-end.ttf", lambda d: set16(d, where["loca"] + 2 * 2, 0xFFF0))
    yield patched("loca-backwards.ttf", lambda d: set16(d, where["loca"] + 2 * 3, 2))
    yield patched("glyph-count-beyond-loca.ttf", lambda d: set16(d, where["maxp"] + 4, 60000))
    yield patched("loca-format-unknown.ttf", lambda d: set16(d, where["head"] + 50, 7))
    yield patched("contours-backwards.ttf", lambda d: set16(d, glyph_at(d, where, 2) + 10, 9))
    yield patched("contours-huge.ttf", lambda d: set16(d, glyph_at(d, where, 1), 30000))
    yield patched("points-huge.ttf", lambda d: set16(d, glyph_at(d, where, 1) + 10, 65000))
    yield patched("instructions-huge.ttf", lambda d: set16(d, glyph_at(d, where, 1) + 12, 65000))
    yield patched("box-upside-down.ttf", lambda d: set16(d, glyph_at(d, where, 1) + 2, 900, ">h"))
    yield patched("box-too-small.ttf", lambda d: set16(d, glyph_at(d, where, 1) + 6, 100, ">h"))
    yield patched("box-huge.ttf", lambda d: (set16(d, glyph_at(d, where, 8) + 6, 32000, ">h"),
                                             set16(d, where["hhea"] + 4, 2, ">h"), set16(d, where["hhea"] + 6, 0, ">h")))
    yield patched("composite-of-itself.ttf", lambda d: set16(d, glyph_at(d, where, 4) + 12, 4))
    yield patched("composite-loop.ttf", lambda d: (set16(d, glyph_at(d, where, 7) + 12, 4),
                                                  set16(d, glyph_at(d, where, 4) + 12, 7)))
    yield patched("composite-by-points.ttf", lambda d: set16(d, glyph_at(d, where, 4) + 10, MORE | WORDS))
    yield patched("composite-missing-glyph.ttf", lambda d: set16(d, glyph_at(d, where, 4) + 12, 40000))
    yield patched("composite-endless.ttf", lambda d: set16(d, glyph_at(d, where, 7) + 10, XY | MORE))
    yield patched("composite-far-away.ttf", lambda d: set16(d, glyph_at(d, where, 5) + 14 + 8 + 4 + 2, 30000, ">h"))
    yield patched("no-metrics.ttf", lambda d: set16(d, where["hhea"] + 34, 0))
    yield patched("metrics-cut.ttf", lambda d: set16(d, record(d, "hmtx") + 8, len(good) - 4, ">I"))
    yield patched("line-of-no-height.ttf", lambda d: (set16(d, where["hhea"] + 4, 0, ">h"),
                                                      set16(d, where["hhea"] + 6, 0, ">h")))
    yield patched("cmap-format2.ttf", lambda d: set16(d, where["cmap"] + 12, 2))
    yield patched("cmap-format-unknown.ttf", lambda d: set16(d, where["cmap"] + 12, 99))
    yield patched("cmap-past-end.ttf", lambda d: set16(d, where["cmap"] + 8, 0x7FFFFFF0, ">I"))
    yield patched("cmap-search-wild.ttf", lambda d: (set16(d, where["cmap"] + 12 + 8, 0xFFFE),
                                                     set16(d, where["cmap"] + 12 + 10, 0xFFFF),
                                                     set16(d, where["cmap"] + 12 + 12, 0xFFFE)))
    yield patched("cmap-search-range-wild.ttf", lambda d: (set16(d, where["cmap"] + 12 + 8, 0xFFFE),
                                                           set16(d, where["cmap"] + 12 + 10, 3),
                                                           set16(d, where["cmap"] + 12 + 12, 0xFFFE)))
    yield patched("cmap-segments-huge.ttf", lambda d: set16(d, where["cmap"] + 12 + 6, 0xFFFE))
    # The idRangeOffset of the segment of "o", which maps through the glyph array
    segments = len(mapping) + 1
    o_segment = sorted(mapping).index(ord("o"))
    yield patched("cmap-range-offset-wild.ttf", lambda d: set16(
        d, where["cmap"] + 12 + 16 + 6 * segments + 2 * o_segment, 0xFFF0))
    no_unicode = bytearray(good)
    set16(no_unicode, where["cmap"] + 4, 1)
    yield "cmap-no-unicode.ttf", no_unicode
    collection_empty = bytearray(struct.pack(">4sIII", b"ttcf", 0x00010000, 0, 16)) + good
    yield "collection-empty.ttc", collection_empty
    collection_far = bytearray(struct.pack(">4sIII", b"ttcf", 0x00010000, 1, 0x7FFFFFF0)) + good
    yield "collection-far.ttc", collection_far
    glyphs12 = font(glyphs, mapping, cmap_kind="12")
    data12, where12 = glyphs12
    groups = bytearray(data12)
    set16(groups, where12["cmap"] + 12 + 12, 0x10000000, ">I")
    yield "cmap12-groups-huge.ttf", groups
    wild12 = bytearray(data12)
    set16(wild12, where12["cmap"] + 12 + 16 + 8, 0xFFFFFFF0, ">I")
    yield "cmap12-glyph-wild.ttf", wild12


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "seeds", "fuzz_font")
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(bytes(data))


if __name__ == "__main__":
    main()
