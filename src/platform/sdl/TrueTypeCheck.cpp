// SPDX-License-Identifier: MIT
// Checks a TrueType file before stb_truetype reads it: every offset, length and count it follows.
#include "platform/sdl/TrueTypeCheck.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

namespace platform {

namespace {

// What makes a font unreadable, in words; thrown within this file only.
struct Damage {
    const char* reason;
};

// Throws out through however many nested glyph checks are running, up to CheckTrueType. The
// pointer is kept as it is, so pass string literals; each is worded to follow the font as its
// subject ("has a ...").
void Need(bool ok, const char* reason) {
    if (!ok) throw Damage{reason};
}

// Big-endian reads of the file, at offsets counted in 64 bits so that none wraps around.
class Bytes {
public:
    // Keeps a view, not a copy: the font's bytes must outlive this object and the Checker that
    // holds it.
    explicit Bytes(std::string_view data) : _data(data) {}
    // Subtracts instead of adding `at + count`, so a huge count cannot wrap. With 100 bytes, at 98
    // and count 4: 98 <= 100 holds, but 4 <= 2 does not, so it is refused.
    bool Has(std::uint64_t at, std::uint64_t count) const { return at <= _data.size() && count <= _data.size() - at; }
    // The numeric reads check nothing themselves: the caller must have asked Has for the whole
    // span first.
    std::uint8_t U8(std::uint64_t at) const { return static_cast<std::uint8_t>(_data[at]); }
    std::uint16_t U16(std::uint64_t at) const { return static_cast<std::uint16_t>(U8(at) << 8 | U8(at + 1)); }
    // Same two bytes read as two's complement: 0xFFFE gives -2.
    std::int16_t S16(std::uint64_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::uint64_t at) const {
        return static_cast<std::uint32_t>(U16(at)) << 16 | static_cast<std::uint32_t>(U16(at + 2));
    }
    // Unlike the numeric reads it checks its own span, so a file too short for a tag simply does
    // not match.
    bool Tag(std::uint64_t at, const char* tag) const { return Has(at, 4) && _data.compare(at, 4, tag, 4) == 0; }

private:
    std::string_view _data;
};

// What the check learnt of one glyph, for the composite glyphs that use it.
struct GlyphFacts {
    bool checking = true;  // on the way down: a composite that reaches it again loops
    int height = 0;        // levels of components below it
    // Points plus two per contour for a simple glyph; for a composite, the sum over its components
    // and one more for each.
    std::uint64_t outline = 0;
    double maxX = 0.0, maxY = 0.0;  // largest coordinates of its outline, either sign
};

// Runs in a fixed order, each step relying on spans the one before it proved: the directory sets
// the table offsets, the character map sets `_map`, and only then can code points be turned into
// glyphs and those glyphs followed. Any failed Need ends the whole check.
class Checker {
public:
    explicit Checker(std::string_view font) : _bytes(font) {}

    void Run(const std::vector<std::uint32_t>& codepoints) {
        ReadDirectory();
        ReadCharacterMap();
        for (const std::uint32_t codepoint : codepoints) {
            // Kept wider than int and signed, so that an index of 0x80000000 or more from a 32-bit
            // map arrives negative and is refused below instead of being cut to some other glyph.
            const long long glyph = GlyphIndex(codepoint);
            Need(glyph >= 0 && glyph <= INT_MAX, "has a character map that gives a glyph index out of range");
            CheckMetrics(static_cast<int>(glyph));
            // A character the map lacks comes out as glyph 0, which is checked like any other
            // glyph.
            CheckGlyph(static_cast<int>(glyph), 0);
        }
    }

private:
    // The font's start (or the first font of a collection) and the tables the baking reads.
    void ReadDirectory() {
        Need(_bytes.Has(0, 12), "is too short for a font");
        std::uint64_t start = 0;
        // A collection starts with its own header, and the offset of its first font stands at byte
        // 12; a plain font starts at 0.
        if (_bytes.Tag(0, "ttcf")) {
            Need(_bytes.Has(0, 16), "is a font collection cut short");
            const std::uint32_t version = _bytes.U32(4);
            Need(version == 0x00010000 || version == 0x00020000, "is a font collection of an unknown version");
            // Read as signed, so a count with the top bit set is refused along with zero.
            Need(static_cast<std::int32_t>(_bytes.U32(8)) >= 1, "is a font collection without fonts");
            start = _bytes.U32(12);
            // Only keeps the offset within an int; whether it lies inside the file is settled by
            // the next check.
            Need(start <= INT_MAX, "is a font collection whose first font lies past the end of the file");
        }
        Need(_bytes.Has(start, 12), "has its table directory past the end of the file");
        _start = start;
        const std::uint16_t tables = _bytes.U16(start + 4);
        // One record takes 16 bytes after the 12-byte header: 3 tables need 48 bytes there. Table
        // and the loop below read the records without asking again.
        Need(_bytes.Has(start + 12, 16ull * tables), "has a table directory cut short");
        // Every table whole, those the baking never reads too: a font cut short is damaged
        for (std::uint64_t i = 0; i < tables; ++i) {
            const std::uint64_t record = start + 12 + 16 * i;
            // A record holds its table's offset at 8 and length at 12. Offsets count from the
            // start of the file, even for a font inside a collection.
            Need(_bytes.Has(_bytes.U32(record + 8), _bytes.U32(record + 12)),
                 "has a table that ends past the end of the file, as if cut short");
        }

        const std::uint64_t cmap = Table("cmap");
        _loca = Table("loca");
        _head = Table("head");
        _glyf = Table("glyf");
        _hhea = Table("hhea");
        _hmtx = Table("hmtx");
        const std::uint64_t maxp = Table("maxp");
        // Table gives 0 for a missing table, so a plain truth test is enough. maxp is not
        // demanded; its absence is handled below.
        Need(cmap && _head && _hhea && _hmtx, "lacks a table every font has (cmap, head, hhea or hmtx)");
        Need(_glyf && _loca, "has no TrueType outlines (glyf and loca tables)");
        // Covers the index format read at byte 50 below.
        Need(_bytes.Has(_head, 54), "has a head table cut short");
        // Covers the count of long metrics at byte 34, which CheckMetrics reads without a check of
        // its own.
        Need(_bytes.Has(_hhea, 36), "has an hhea table cut short");
        if (maxp) Need(_bytes.Has(maxp, 6), "has a maxp table cut short");
        // Without maxp the count is taken as the largest 16-bit number, so the loca checks in
        // ReadGlyph have to stop an index that is too high.
        _glyphCount = maxp ? _bytes.U16(maxp + 4) : 0xffff;
        _locaFormat = _bytes.U16(_head + 50);
        _cmap = cmap;
    }

    // Offset of the first table with this tag, 0 if none (as stb_truetype takes it).
    std::uint64_t Table(const char* tag) const {
        // Needs `_start` set and the directory's span already checked by ReadDirectory.
        const std::uint16_t tables = _bytes.U16(_start + 4);
        for (std::uint64_t i = 0; i < tables; ++i) {
            const std::uint64_t record = _start + 12 + 16 * i;
            if (!_bytes.Tag(record, tag)) continue;
            const std::uint64_t offset = _bytes.U32(record + 8);
            // Asks for at least one byte: an empty table placed exactly at the end of the file
            // passes the loop in ReadDirectory but is refused here. What is read inside a table is
            // checked where it is read.
            Need(offset == 0 || _bytes.Has(offset, 1), "has a table that starts past the end of the file");
            return offset;
        }
        return 0;
    }

    // The last Unicode subtable of the character map, as stb_truetype chooses it.
    void ReadCharacterMap() {
        Need(_bytes.Has(_cmap, 4), "has a cmap table cut short");
        const std::uint16_t subtables = _bytes.U16(_cmap + 2);
        Need(_bytes.Has(_cmap + 4, 8ull * subtables), "has a cmap table cut short");
        std::uint32_t map = 0;
        for (std::uint64_t i = 0; i < subtables; ++i) {
            const std::uint64_t record = _cmap + 4 + 8 * i;
            const std::uint16_t platformId = _bytes.U16(record);
            const std::uint16_t encoding = _bytes.U16(record + 2);
            // Platform 0 is Unicode; platform 3 is Windows, with encoding 1 for the 16-bit
            // characters and 10 for the full range. There is no break, so a later match replaces
            // an earlier one.
            if (platformId == 0 || (platformId == 3 && (encoding == 1 || encoding == 10)))
                map = static_cast<std::uint32_t>(_cmap + _bytes.U32(record + 4));
        }
        // Zero can stand for "none found" because the file's own header lies there, never a
        // subtable.
        Need(map != 0, "has no Unicode character map");
        Need(_bytes.Has(map, 2), "has a character map past the end of the file");
        _map = map;
        const std::uint16_t format = _bytes.U16(map);
        Need(format == 0 || format == 4 || format == 6 || format == 12 || format == 13,
             "has a character map of a format the game cannot read");
        if (format == 4) {
            // The search steps once per level of its binary search: 16 cover every segment
            Need(_bytes.Has(map, 14), "has a character map cut short");
            // This number drives the loop in GlyphIndex, so the limit bounds its steps. Sixteen
            // halvings bring any 16-bit search range down to zero.
            Need(_bytes.U16(map + 10) <= 16, "has a character map whose search header is wrong");
        }
        if (format == 12 || format == 13) {
            Need(_bytes.Has(map, 16), "has a character map cut short");
            const std::uint32_t groups = _bytes.U32(map + 12);
            // Proves all the 12-byte groups at once, which lets the search in GlyphIndex read them
            // without further checks. The INT_MAX limit keeps the count positive when it is read
            // there as signed.
            Need(groups <= INT_MAX && _bytes.Has(map + 16, 12ull * groups), "has a character map cut short");
        }
    }

    // The glyph of a code point, each read checked first; the same steps as stb_truetype.
    long long GlyphIndex(std::uint32_t codepoint) const {
        const std::uint64_t map = _map;
        // Formats 0, 4 and 6 were not measured in full by ReadCharacterMap, so their reads go
        // through this checked version.
        const auto u16 = [&](std::uint64_t at) {
            Need(_bytes.Has(at, 2), "has a character map that points past the end of the file");
            return _bytes.U16(at);
        };
        const std::uint16_t format = _bytes.U16(map);
        switch (format) {
            case 0: {
                const int bytes = u16(map + 2);
                // The stored length includes a 6-byte header: 262 means 256 one-byte entries, and
                // code point 256 or above gives glyph 0.
                if (static_cast<long long>(codepoint) >= bytes - 6) return 0;
                Need(_bytes.Has(map + 6 + codepoint, 1), "has a character map that points past the end of the file");
                return _bytes.U8(map + 6 + codepoint);
            }
            case 6: {
                const std::uint32_t first = u16(map + 6);
                const std::uint32_t count = u16(map + 8);
                // The format covers one run of characters. With first 32 and count 95, code point
                // 65 is entry 33, read 66 bytes into the array.
                if (codepoint < first || codepoint >= first + count) return 0;
                return u16(map + 10 + (codepoint - first) * 2);
            }
            case 4: {
                if (codepoint > 0xffff) return 0;
                // The header stores segment count, search range and range shift doubled, as byte
                // sizes; they are halved here and doubled again where they become offsets.
                const std::uint64_t segments = u16(map + 6) >> 1;
                std::uint32_t searchRange = u16(map + 8) >> 1;
                std::uint32_t entrySelector = u16(map + 10);
                const std::uint64_t rangeShift = u16(map + 12) >> 1;
                const std::uint64_t endCount = map + 14;
                std::uint64_t search = endCount;
                if (codepoint >= u16(search + rangeShift * 2)) search += rangeShift * 2;
                // Starts one entry early, so the loop can stop on the last segment that ends
                // before the code point; the step of 2 after it lands on the first that ends at or
                // after it. With ends 57, 90 and 65535, code point 65 passes 57 and settles on
                // item 1.
                search -= 2;
                for (; entrySelector > 0; --entrySelector) {
                    searchRange >>= 1;
                    if (codepoint > u16(search + searchRange * 2)) search += searchRange * 2;
                }
                search += 2;
                const std::uint64_t item = static_cast<std::uint16_t>((search - endCount) >> 1);
                // Four arrays of `segments` entries follow each other: ends, starts, deltas, range
                // offsets. The extra 2 skips a padding word after the ends.
                const std::uint32_t start = u16(map + 14 + segments * 2 + 2 + 2 * item);
                const std::uint32_t last = u16(endCount + 2 * item);
                // The search only looks at segment ends, so the code point may still fall in the
                // gap before the segment found.
                if (codepoint < start || codepoint > last) return 0;
                const std::uint64_t offset = u16(map + 14 + segments * 6 + 2 + 2 * item);
                if (offset == 0) {
                    Need(_bytes.Has(map + 14 + segments * 4 + 2 + 2 * item, 2),
                         "has a character map that points past the end of the file");
                    // The sum is meant to wrap at 16 bits: code point 65 with delta -29 gives
                    // glyph 36.
                    return static_cast<std::uint16_t>(codepoint + _bytes.S16(map + 14 + segments * 4 + 2 + 2 * item));
                }
                // The range offset counts from the place where it is itself stored, hence the
                // address of that entry in the sum.
                return u16(offset + (codepoint - start) * 2 + map + 14 + segments * 6 + 2 + 2 * item);
            }
            case 12:
            case 13: {
                std::int64_t low = 0, high = static_cast<std::int32_t>(_bytes.U32(map + 12));
                // Searches the half-open range from low to high; with no groups the loop is
                // skipped and the glyph is 0.
                while (low < high) {
                    const std::int64_t mid = low + ((high - low) >> 1);
                    const std::uint32_t startChar = _bytes.U32(map + 16 + mid * 12);
                    const std::uint32_t endChar = _bytes.U32(map + 16 + mid * 12 + 4);
                    if (codepoint < startChar) {
                        high = mid;
                    } else if (codepoint > endChar) {
                        low = mid + 1;
                    } else {
                        const std::uint32_t startGlyph = _bytes.U32(map + 16 + mid * 12 + 8);
                        // Format 12 numbers a group's glyphs in sequence, format 13 gives them all
                        // one glyph. For a group from 65 with start glyph 36, code point 67 gives
                        // 38 in format 12 and 36 in format 13.
                        const std::uint32_t glyph = format == 12 ? startGlyph + codepoint - startChar : startGlyph;
                        return static_cast<std::int32_t>(glyph);
                    }
                }
                return 0;
            }
            default:
                return 0;  // refused with the character map
        }
    }

    // The advance and side bearing of a glyph that is baked.
    void CheckMetrics(int glyph) const {
        const std::uint64_t longMetrics = _bytes.U16(_hhea + 34);
        const std::uint64_t g = static_cast<std::uint64_t>(glyph);
        const char* reason = "has horizontal metrics cut short";
        // The first glyphs have 4 bytes each, advance and bearing. Later ones share the last
        // advance and have only a 2-byte bearing: with 3 long metrics, glyph 5 uses the advance at
        // 8 and the bearing at 16.
        if (g < longMetrics) {
            Need(_bytes.Has(_hmtx + 4 * g, 4), reason);
            return;
        }
        // Must come before the next line, where `longMetrics - 1` would wrap around at zero.
        Need(longMetrics >= 1, "has no horizontal metrics");
        Need(_bytes.Has(_hmtx + 4 * (longMetrics - 1), 2), reason);
        Need(_bytes.Has(_hmtx + 4 * longMetrics + 2 * (g - longMetrics), 2), reason);
    }

    // A glyph's outline and, for a composite glyph, the glyphs it is made of.
    GlyphFacts CheckGlyph(int glyph, int depth) {
        // The new entry starts with `checking` true and keeps it while its components are read, so
        // meeting it again in that state means a loop. A finished entry is returned at once, so a
        // part shared by many glyphs is read only once.
        auto [it, fresh] = _glyphs.try_emplace(glyph);
        if (!fresh) {
            Need(!it->second.checking, "has a composite glyph made of itself");
            return it->second;
        }
        GlyphFacts facts = ReadGlyph(glyph, depth);
        facts.checking = false;
        _glyphs[glyph] = facts;
        return facts;
    }

    GlyphFacts ReadGlyph(int glyph, int depth) {
        GlyphFacts facts;
        // Beyond the glyph count, or of an unknown index format: stb_truetype reads no outline
        if (glyph >= _glyphCount || _locaFormat >= 2) return facts;
        const std::uint64_t g = static_cast<std::uint64_t>(glyph);
        std::uint64_t from = 0, to = 0;
        if (_locaFormat == 0) {
            // An outline's place needs this glyph's entry and the next one's, so both are checked.
            // The short format stores half the offset: 100 means 200 bytes into glyf.
            Need(_bytes.Has(_loca + g * 2, 4), "has a glyph index (loca) cut short");
            from = _glyf + 2ull * _bytes.U16(_loca + g * 2);
            to = _glyf + 2ull * _bytes.U16(_loca + g * 2 + 2);
        } else {
            Need(_bytes.Has(_loca + g * 4, 8), "has a glyph index (loca) cut short");
            from = _glyf + _bytes.U32(_loca + g * 4);
            to = _glyf + _bytes.U32(_loca + g * 4 + 4);
        }
        Need(from <= INT_MAX && to <= INT_MAX, "has a glyph index (loca) that points past the end of the file");
        // Two equal offsets mean there is no outline, as for a space; nothing at `from` belongs to
        // this glyph then, so it must not be read.
        if (from == to) return facts;  // an empty glyph
        // The header's 10 bytes: the contour count, then the box as min x, min y, max x, max y.
        Need(_bytes.Has(from, 10), "has a glyph index (loca) that points past the end of the file");
        Need(_bytes.S16(from + 2) <= _bytes.S16(from + 6) && _bytes.S16(from + 4) <= _bytes.S16(from + 8),
             "has a glyph whose box is upside down");
        const int contours = _bytes.S16(from);
        // A negative count marks a composite glyph; zero takes neither branch and leaves the facts
        // empty.
        if (contours > 0) ReadOutline(from, contours, facts);
        if (contours < 0) ReadComposite(from, depth, facts);
        return facts;
    }

    // A simple glyph: contour ends, instructions, flags, then x and y steps.
    void ReadOutline(std::uint64_t from, int contours, GlyphFacts& facts) const {
        const char* cut = "has a glyph outline cut short";
        const std::uint64_t ends = from + 10;
        // The 2 bytes beyond the contour ends hold the length of the instructions, read below.
        Need(_bytes.Has(ends, 2ull * contours + 2), cut);
        long long previous = -1;
        std::vector<std::uint16_t> contourEnds(static_cast<std::size_t>(contours));
        for (int c = 0; c < contours; ++c) {
            contourEnds[static_cast<std::size_t>(c)] = _bytes.U16(ends + 2ull * c);
            // Starting from -1 allows a first contour that ends at point 0. Strictly rising ends
            // mean no contour is empty and the last one gives the number of points: ends 3 and 7
            // make 8 points.
            Need(contourEnds[static_cast<std::size_t>(c)] > previous, "has a glyph whose contours run backwards");
            previous = contourEnds[static_cast<std::size_t>(c)];
        }
        const std::size_t points = static_cast<std::size_t>(previous) + 1;
        // Skips the instructions. The result may lie past the end of the file; the check before
        // the first flag catches that.
        std::uint64_t at = ends + 2ull * contours + 2 + _bytes.U16(ends + 2ull * contours);

        std::vector<std::uint8_t> flags(points);
        std::uint8_t flag = 0, repeat = 0;
        for (std::size_t i = 0; i < points; ++i) {
            if (repeat == 0) {
                Need(_bytes.Has(at, 1), cut);
                flag = _bytes.U8(at++);
                // Bit 8 says a repeat count follows: a flag with count 3 serves 4 points. The loop
                // stops at the last point even if repeats are left over.
                if (flag & 8) {
                    Need(_bytes.Has(at, 1), cut);
                    repeat = _bytes.U8(at++);
                }
            } else {
                --repeat;
            }
            flags[i] = flag;
        }
        // The x steps, then the y steps: one byte with a sign in the flags, two bytes, or none
        for (const auto& [shortBit, sameBit] : {std::pair<int, int>{2, 16}, {4, 32}}) {
            // Coordinates are running sums that start at 0 on each axis. `at` is not reset between
            // the passes, since the y steps follow straight after the x steps.
            std::int64_t value = 0;
            double& largest = shortBit == 2 ? facts.maxX : facts.maxY;
            for (std::size_t i = 0; i < points; ++i) {
                if (flags[i] & shortBit) {
                    Need(_bytes.Has(at, 1), cut);
                    const int step = _bytes.U8(at++);
                    // For a one-byte step the second bit is the sign, set for plus. Without the
                    // short bit it means "same as before" and takes no bytes.
                    value += (flags[i] & sameBit) ? step : -step;
                } else if (!(flags[i] & sameBit)) {
                    Need(_bytes.Has(at, 2), cut);
                    value += _bytes.S16(at);
                    at += 2;
                }
                // Measures the value as it looks once stored in 16 bits: a sum of 40000 counts as
                // -25536, so 25536 is kept.
                largest = std::max(largest, std::fabs(static_cast<double>(static_cast<std::int16_t>(value))));
            }
        }
        // A contour that starts off the curve needs a second point to start from
        std::size_t first = 0;
        for (const std::uint16_t end : contourEnds) {
            // Bit 1 marks a point on the curve. `end > first` means the contour has at least two
            // points.
            Need(end > first || (flags[first] & 1), "has a glyph contour of one point off the curve");
            first = static_cast<std::size_t>(end) + 1;
        }
        // Counts two extra vertices per contour beyond its points: 8 points in 2 contours make 12.
        facts.outline = points + 2ull * static_cast<std::uint64_t>(contours);
        Need(facts.outline <= kMaxGlyphOutline, "has a glyph of too many points");
    }

    // A composite glyph: other glyphs, each moved and perhaps scaled.
    void ReadComposite(std::uint64_t from, int depth, GlyphFacts& facts) {
        Need(depth < kMaxGlyphComponentDepth, "has composite glyphs stacked too deeply");
        const char* cut = "has a composite glyph cut short";
        std::uint64_t at = from + 10;
        // Each round takes at least 6 bytes and checks them first, so the loop ends at the end of
        // the file even if every record claims another follows.
        for (bool more = true; more;) {
            Need(_bytes.Has(at, 4), cut);
            const std::uint16_t flags = _bytes.U16(at);
            const int component = _bytes.U16(at + 2);
            at += 4;
            // Without bit 2 the two arguments are point numbers, not a shift, and reading them as
            // dx and dy would be meaningless.
            Need(flags & 2, "has a composite glyph placed by matching points, which the game cannot draw");
            double dx = 0.0, dy = 0.0;
            if (flags & 1) {
                Need(_bytes.Has(at, 4), cut);
                dx = _bytes.S16(at);
                dy = _bytes.S16(at + 2);
                at += 4;
            } else {
                Need(_bytes.Has(at, 2), cut);
                dx = static_cast<std::int8_t>(_bytes.U8(at));
                dy = static_cast<std::int8_t>(_bytes.U8(at + 1));
                at += 2;
            }
            double a = 1.0, b = 0.0, c = 0.0, d = 1.0;
            // Fixed point with 14 fraction bits: 8192 gives 0.5. It reads relative to the current
            // `at`, so call it before `at` moves on.
            const auto scale = [&](std::uint64_t offset) { return _bytes.S16(at + offset) / 16384.0; };
            // The three scale flags are tried in this order and only the first one set counts,
            // which also decides how many bytes are skipped.
            if (flags & 8) {
                Need(_bytes.Has(at, 2), cut);
                a = d = scale(0);
                at += 2;
            } else if (flags & 64) {
                Need(_bytes.Has(at, 4), cut);
                a = scale(0);
                d = scale(2);
                at += 4;
            } else if (flags & 128) {
                Need(_bytes.Has(at, 8), cut);
                a = scale(0);
                b = scale(2);
                c = scale(4);
                d = scale(6);
                at += 8;
            }
            // The component's facts come back by value and are already final, so its largest
            // coordinates can be transformed below.
            const GlyphFacts part = CheckGlyph(component, depth + 1);
            // stb_truetype places each point at m (a x + c y + dx), n (b x + d y + dy), stored
            // in 16 bits: keep every result well inside them
            const double m = std::sqrt(a * a + b * b), n = std::sqrt(c * c + d * d);
            // Absolute values give an upper bound whatever the signs. With a 0.5, b and c 0, dx
            // 200 and a part reaching 1000: m is 0.5, so x is 0.5 * (500 + 200) = 350.
            const double x = m * (std::fabs(a) * part.maxX + std::fabs(c) * part.maxY + std::fabs(dx));
            const double y = n * (std::fabs(b) * part.maxX + std::fabs(d) * part.maxY + std::fabs(dy));
            Need(x < 32000.0 && y < 32000.0, "has a composite glyph placed outside the font's coordinates");
            // Passed up because a composite that uses this one moves and scales these coordinates
            // again.
            facts.maxX = std::max(facts.maxX, x);
            facts.maxY = std::max(facts.maxY, y);
            facts.height = std::max(facts.height, part.height + 1);
            // A part counts every time it is used, though it is read once: using a part of 12
            // twice gives 26. The extra 1 makes even empty components add up towards the limit.
            facts.outline += part.outline + 1;
            Need(facts.outline <= kMaxGlyphOutline, "has a glyph of too many points");
            more = flags & 32;
        }
    }

    Bytes _bytes;
    std::uint64_t _start = 0;
    // Offsets from the start of the file, not from `_start`; 0 means the table is missing.
    std::uint64_t _cmap = 0, _loca = 0, _head = 0, _glyf = 0, _hhea = 0, _hmtx = 0;
    int _glyphCount = 0;
    int _locaFormat = 0;
    std::uint64_t _map = 0;
    // Shared by all the code points of a run, both to spot loops and to avoid reading a glyph
    // twice.
    std::map<int, GlyphFacts> _glyphs;
};

}  // namespace

// On failure `problem` gets a phrase that needs the font's name in front of it; on success it is
// left as it was. With no code points only the directory and the character map's header are
// checked.
bool CheckTrueType(std::string_view font, const std::vector<std::uint32_t>& codepoints, std::string& problem) {
    try {
        Checker(font).Run(codepoints);
        return true;
    } catch (const Damage& damage) {
        problem = damage.reason;
        return false;
    }
}

}  // namespace platform
