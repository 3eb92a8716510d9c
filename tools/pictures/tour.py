"""The screen tour's scene (the spreadsheet window at 160, 120 with nine red
dots) and its nine callout overlays.

An overlay is a crop of the scene at the overlay's place on the screen, so it
fits in place, with a group of class "callout" on top that holds the explained
part's yellow outline (class "highlight"), the callout box with its arrow
(class "note") and the red dots once more, above the outline. Positions in
the tables are columns and rows counted from the overlay's top-left corner.
"""
import math

from fontmetrics import Font, font_file, wrap
from svg import attrs, document, group, path, rect, text

WINDOW_AT = (160, 120)

# Top-left corners of the 9 x 9 red dots on the screen.
DOTS = {
    "I1": (162, 136), "I2": (162, 158), "i3": (162, 188), "I4": (162, 218), "I8": (186, 238),
    "I5": (163, 255), "I6": (211, 255), "I9": (222, 563), "I7": (162, 579),
}

SANS = Font(font_file("Liberation Sans"))
SANS_BOLD = Font(font_file("Liberation Sans:bold"))
TEXT_SIZE = 10
TITLE_SIZE = 10
LINE = 11
PAD = 5
YELLOW = "#ffff00"
BOX_FILL = "#ffff70"
RED = "#e00000"


class Overlay:
    def __init__(self, number, component, origin, size, highlight, extent, box, arrow, title, sentence,
                 text_size=TEXT_SIZE):
        self.number = number          # tour_io<number>
        self.component = component    # the overlay's name on the screen
        self.origin = origin          # screen position of its top-left corner
        self.size = size
        self.highlight = highlight    # (left, top, right, bottom) of the yellow outline, inclusive, or None
        self.extent = extent          # (left, top, right, bottom) the callout must stay within
        self.box = box                # (left, top, right, bottom) of the callout box
        self.arrow = arrow            # ((base x, base y), (tip x, tip y)); the base lies inside the box
        self.title = title
        self.sentence = sentence
        self.text_size = text_size

    def file_name(self):
        return "tour_io%d.svg" % self.number


OVERLAYS = [
    Overlay(1, "IO1", (160, 133), (640, 140), (1, 3, 638, 22), (439, 18, 590, 129),
            (439, 44, 590, 129), ((486, 60), (486, 19)),
            "PASEK MENU",
            "Pasek menu zawiera listę opcji dostępnych w programie; menu rozwija się po kliknięciu jego nazwy."),
    Overlay(2, "IO2", (160, 133), (640, 140), (1, 24, 638, 53), (418, 32, 588, 122),
            (444, 32, 588, 122), ((460, 44), (419, 44)),
            "STANDARDOWY PASEK NARZĘDZI",
            "Zawiera ikony przycisków operacji na zeszytach oraz najczęściej używanych poleceń."),
    Overlay(3, "IO3", (160, 133), (640, 140), (1, 54, 638, 83), (422, 27, 590, 109),
            (448, 27, 590, 109), ((462, 69), (423, 69)),
            "PASEK NARZĘDZI FORMATOWANIE",
            "Zawiera ikony przycisków, które zmieniają atrybuty danych tekstowych i numerycznych."),
    Overlay(4, "IO4", (160, 133), (640, 140), (1, 83, 638, 104), (430, 51, 598, 133),
            (456, 51, 598, 133), ((470, 94), (431, 94)),
            "PASEK FORMUŁY",
            "Pokazuje adres komórki, zakres, nazwy, formuły oraz tekst aktywnej komórki."),
    Overlay(8, "iO8", (160, 133), (640, 140), (27, 104, 623, 122), (354, 33, 524, 123),
            (378, 33, 524, 104), ((392, 92), (357, 117)),
            "KOLUMNY",
            "Kolumny to pionowe grupy komórek, oznaczone literami alfabetu lub ich kombinacjami."),
    Overlay(5, "iO5", (160, 248), (161, 324), (3, 5, 28, 315), (6, 84, 157, 195),
            (6, 112, 157, 195), ((18, 126), (18, 85)),
            "WIERSZE",
            "Wiersz to pozioma grupa komórek, oznaczona kolejnymi liczbami."),
    Overlay(6, "iO6", (183, 251), (166, 139), None, (6, 17, 157, 131),
            (6, 42, 157, 131), ((20, 56), (20, 18)),
            "KOMÓRKA AKTYWNA",
            "Wyróżniona komórka, do której wprowadza się dane lub z której się je usuwa."),
    Overlay(9, "iO9", (160, 488), (640, 112), (61, 75, 304, 92), (300, 5, 470, 95),
            (324, 5, 470, 76), ((338, 62), (302, 86)),
            "ZAKŁADKI ARKUSZY",
            "Zakładki pokazują nazwy arkuszy w bieżącym zeszycie."),
    Overlay(7, "iO7", (160, 488), (640, 112), (1, 91, 638, 111), (187, 17, 357, 107),
            (205, 17, 357, 97), ((222, 84), (189, 103)),
            "PASEK STANU",
            "Pokazuje opis właśnie wykonanej czynności, zawiera podstawowe funkcje arytmetyczne "
            "i stan klawiszy Num Lock, Caps Lock i Scroll Lock.", text_size=9),
]

SHAFT = 4.5
HEAD = 10
HEAD_LEN = 13
SHADOW_OFFSET = 3


def dots_group():
    circles = []
    for name, (x, y) in DOTS.items():
        circles.append("<circle %s/>" % attrs(cx=x + 4.5, cy=y + 4.5, r=4, fill="#ff0000", stroke="#900000",
                                              stroke_width=1))
        circles.append("<circle %s/>" % attrs(cx=x + 3.3, cy=y + 3.3, r=1.1, fill="#ffb0b0"))
    return group(circles, id="tour-dots")


def scene_document():
    body = group(['<use xlink:href="part_excel_window.svg#excel-window" x="%d" y="%d"/>' % WINDOW_AT,
                  dots_group()], id="tour-scene")
    return document(800, 600, body,
                    "The screen tour's scene in screen pixels: the spreadsheet window at 160, 120\n"
                    "     and the nine red dots on the parts that the tour explains.", links=True)


def arrow_points(base, tip):
    (bx, by), (tx, ty) = base, tip
    length = math.hypot(tx - bx, ty - by)
    ux, uy = (tx - bx) / length, (ty - by) / length
    nx, ny = -uy, ux
    hx, hy = tx - ux * HEAD_LEN, ty - uy * HEAD_LEN
    return [(bx + nx * SHAFT, by + ny * SHAFT), (hx + nx * SHAFT, hy + ny * SHAFT),
            (hx + nx * HEAD, hy + ny * HEAD), (tx, ty), (hx - nx * HEAD, hy - ny * HEAD),
            (hx - nx * SHAFT, hy - ny * SHAFT), (bx - nx * SHAFT, by - ny * SHAFT)]


def note_layer(o):
    left, top, right, bottom = o.box
    # keep the shadow inside the box's own rectangle: the box is drawn smaller by the offset
    bw, bh = right - left + 1 - SHADOW_OFFSET, bottom - top + 1 - SHADOW_OFFSET
    pts = arrow_points(*o.arrow)
    d = "M " + " L ".join("%.1f,%.1f" % p for p in pts) + " Z"
    inner_w = bw - 2 * PAD
    title_lines = wrap(SANS_BOLD, o.title, TITLE_SIZE, inner_w)
    body_lines = wrap(SANS, o.sentence, o.text_size, inner_w)
    needed = 2 * PAD + (len(title_lines) + len(body_lines)) * LINE + 2
    if needed > bh:
        raise SystemExit("callout %s: text needs %d rows, the box has %d" % (o.component, needed, bh))
    parts = [rect(left + SHADOW_OFFSET, top + SHADOW_OFFSET, bw, bh, "#000000", opacity=0.35),
             path(d, fill=YELLOW, stroke=RED, stroke_width=1.5, stroke_linejoin="round"),
             rect(left + 0.75, top + 0.75, bw - 1.5, bh - 1.5, BOX_FILL, stroke=RED, stroke_width=1.5)]
    y = top + PAD + 9
    for line in title_lines:
        parts.append(text(left + PAD, y, line, TITLE_SIZE, weight="bold"))
        y += LINE
    y += 2
    for line in body_lines:
        parts.append(text(left + PAD, y, line, o.text_size))
        y += LINE
    check_extent(o, pts)
    return group(parts, class_="note")


def check_extent(o, pts):
    """The arrow (with half its stroke) and the box must lie within the callout's place."""
    left, top, right, bottom = o.extent
    half = 0.75
    xs = [p[0] - half for p in pts] + [p[0] + half for p in pts] + [o.box[0], o.box[2] + 1]
    ys = [p[1] - half for p in pts] + [p[1] + half for p in pts] + [o.box[1], o.box[3] + 1]
    if min(xs) < left or max(xs) > right + 1 or min(ys) < top or max(ys) > bottom + 1:
        raise SystemExit("callout %s leaves its place: x %.1f-%.1f, y %.1f-%.1f" %
                         (o.component, min(xs), max(xs), min(ys), max(ys)))


def highlight_layer(o):
    if o.highlight is None:
        return group([], class_="highlight")
    left, top, right, bottom = o.highlight
    # a 2-pixel line whose outer edge lies on the given columns and rows
    return group([rect(left + 1, top + 1, right - left - 1, bottom - top - 1, "none", stroke=YELLOW,
                       stroke_width=2)], class_="highlight")


def overlay_document(o):
    ox, oy = o.origin
    w, h = o.size
    callout = group([group([highlight_layer(o), note_layer(o)], transform="translate(%d,%d)" % (ox, oy)),
                     '<use class="dots" xlink:href="part_tour_scene.svg#tour-dots"/>'],
                    class_="callout", id="callout")
    body = "\n".join(['<use xlink:href="part_tour_scene.svg#tour-scene"/>', callout])
    return document(w, h, body,
                    "Tour overlay %s (%d x %d) at %d, %d: the scene beneath it, %s outlined and explained."
                    % (o.component, w, h, ox, oy, o.title), view_box="%d %d %d %d" % (ox, oy, w, h), links=True)
