"""Advance widths of a TrueType font, read straight from its tables.

The picture generator needs text widths to wrap the callout texts and to fit
the spreadsheet's cell texts; this reads the 'head', 'hhea', 'hmtx' and
'cmap' (format 4) tables of the font file that fontconfig names.
"""
import struct
import subprocess


def font_file(pattern):
    """Path of the font file fontconfig picks for `pattern`, e.g. 'Liberation Sans:bold'."""
    out = subprocess.run(["fc-match", "-f", "%{file}", pattern],
                         check=True, capture_output=True, text=True).stdout
    return out.strip()


class Font:
    def __init__(self, path):
        data = open(path, "rb").read()
        num_tables = struct.unpack(">H", data[4:6])[0]
        tables = {}
        for i in range(num_tables):
            tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
            tables[tag.decode("latin-1")] = data[offset:offset + length]
        self.units_per_em = struct.unpack(">H", tables["head"][18:20])[0]
        num_hmetrics = struct.unpack(">H", tables["hhea"][34:36])[0]
        hmtx = tables["hmtx"]
        self.advances = [struct.unpack(">H", hmtx[4 * i:4 * i + 2])[0] for i in range(num_hmetrics)]
        self.cmap = self._read_cmap(tables["cmap"])

    @staticmethod
    def _read_cmap(cmap):
        count = struct.unpack(">H", cmap[2:4])[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack(">HHI", cmap[4 + 8 * i:12 + 8 * i])
            if (platform, encoding) in ((3, 1), (0, 3)) and struct.unpack(">H", cmap[offset:offset + 2])[0] == 4:
                return Font._format4(cmap[offset:])
        raise ValueError("font has no Unicode BMP character map")

    @staticmethod
    def _format4(t):
        segs = struct.unpack(">H", t[6:8])[0] // 2
        ends = struct.unpack(">%dH" % segs, t[14:14 + 2 * segs])
        starts = struct.unpack(">%dH" % segs, t[16 + 2 * segs:16 + 4 * segs])
        deltas = struct.unpack(">%dh" % segs, t[16 + 4 * segs:16 + 6 * segs])
        range_base = 16 + 6 * segs
        offsets = struct.unpack(">%dH" % segs, t[range_base:range_base + 2 * segs])
        mapping = {}
        for s in range(segs):
            for code in range(starts[s], ends[s] + 1):
                if code == 0xFFFF:
                    continue
                if offsets[s] == 0:
                    glyph = (code + deltas[s]) & 0xFFFF
                else:
                    at = range_base + 2 * s + offsets[s] + 2 * (code - starts[s])
                    glyph = struct.unpack(">H", t[at:at + 2])[0]
                    if glyph:
                        glyph = (glyph + deltas[s]) & 0xFFFF
                mapping[code] = glyph
        return mapping

    def width(self, text, size):
        """Advance width of `text` at `size` pixels per em, without kerning."""
        total = 0
        for ch in text:
            glyph = self.cmap.get(ord(ch), 0)
            total += self.advances[min(glyph, len(self.advances) - 1)]
        return total * size / self.units_per_em


def wrap(font, text, size, width):
    """Splits `text` at spaces into lines no wider than `width` pixels."""
    lines, line = [], ""
    for word in text.split():
        candidate = word if not line else line + " " + word
        if font.width(candidate, size) <= width or not line:
            line = candidate
        else:
            lines.append(line)
            line = word
    if line:
        lines.append(line)
    return lines
