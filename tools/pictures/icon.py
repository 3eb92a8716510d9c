"""The program icon: the logo's swash initial, slanted, in bright blue with
black edges on a light grey ground with a few thin grey lines at the lower
left. icon.svg is the scalable icon for the desktop; icon32.svg is the same
drawing as 32 x 32 whole pixels in the 16 standard colours, one rectangle per
run of equal pixels, so that rendering it gives those colours exactly."""
import os
import subprocess
import tempfile

from png import read_rgba
from svg import document, rect

# The 16 standard colours of a 4-bit icon.
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xc0, 0xc0, 0xc0),
    (0x80, 0x80, 0x80), (0xff, 0x00, 0x00), (0x00, 0xff, 0x00), (0xff, 0xff, 0x00),
    (0x00, 0x00, 0xff), (0xff, 0x00, 0xff), (0x00, 0xff, 0xff), (0xff, 0xff, 0xff),
]


# The initial drawn for the icon's small square: the logo's entry curl, two
# slanted down-strokes and a tall last stroke up to the upper right, and the
# swash running right at its foot; as a centre line, stroked black and then
# bright blue.
INITIAL = "M 4.5,10 C 3.5,4.5 9.5,3 10.5,7.5 L 8.5,26.5 L 16,12 L 16.5,26.5 L 27.5,3.5"
SWASH = "M 16.5,27 C 21,25.8 26,25.8 31,27"
LINES = ["M 0.5,20 L 10,29.5", "M 0.5,24 L 6,29.5", "M 0.5,28 L 2,29.5"]


def scalable_document():
    body = "\n".join([
        rect(0, 0, 32, 32, "#c0c0c0"),
        '<g fill="none" stroke="#808080" stroke-width="1.1" stroke-linecap="square">',
        "\n".join('  <path d="%s"/>' % d for d in LINES),
        "</g>",
        '<g fill="none" stroke-linejoin="round" stroke-linecap="round">',
        '  <path d="%s %s" stroke="#000000" stroke-width="6"/>' % (INITIAL, SWASH),
        '  <path d="%s %s" stroke="#0000ff" stroke-width="3.4"/>' % (INITIAL, SWASH),
        "</g>",
    ])
    return document(256, 256, body, "Program icon, scalable: the swash initial of the logo.",
                    view_box="0 0 32 32")


def nearest(r, g, b):
    return min(PALETTE, key=lambda p: (p[0] - r) ** 2 + (p[1] - g) ** 2 + (p[2] - b) ** 2)


def pixel_document(icon_svg):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "icon.png")
        subprocess.run(["rsvg-convert", "-w", "32", "-h", "32", icon_svg, "-o", out], check=True)
        rows = read_rgba(out)
    body = []
    for y, row in enumerate(rows):
        colours = [nearest(*px[:3]) for px in row]
        x = 0
        while x < 32:
            end = x
            while end + 1 < 32 and colours[end + 1] == colours[x]:
                end += 1
            body.append(rect(x, y, end - x + 1, 1, "#%02x%02x%02x" % colours[x]))
            x = end + 1
    return document(32, 32, "\n".join(body),
                    "Program icon, 32 x 32 in the 16 standard colours, one rectangle per run of pixels.",
                    view_box="0 0 32 32") .replace("<svg ", '<svg shape-rendering="crispEdges" ', 1)
