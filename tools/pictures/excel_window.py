"""The spreadsheet program's window (640 x 480) as it appears on the tour.

Rows of the window, in window pixels (the tour shows it at 160, 120):
  0-15 title bar, 16-35 menu bar, 37-66 standard toolbar, 67-96 formatting
  toolbar, 97-116 formula bar, 118-134 column headings, 135-443 sheet
  (16 rows of 19 pixels and the top of row 17), 444-459 sheet tabs and the
  horizontal scroll bar, 460-479 status bar.
Columns: 4-27 row headings, 28-622 columns A to H, 624-639 vertical scroll bar.
"""
from fontmetrics import Font, font_file
from svg import rect, text, path, group

SANS = Font(font_file("Liberation Sans"))
SANS_BOLD = Font(font_file("Liberation Sans:bold"))

FACE = "#c0c0c0"
LIGHT = "#ffffff"
SHADOW = "#808080"
DARK = "#000000"
UI = 11          # the interface font, like an 8-point system font
CELL = 12        # the sheet font

TITLE = (0, 16)
MENU = (16, 20)
STANDARD = (37, 30)
FORMATTING = (67, 30)
FORMULA = (97, 20)
HEADINGS = (118, 17)
SHEET_TOP = 135
ROW_H = 19
SHEET_BOTTOM = 444
TABS = (444, 16)
STATUS = (460, 20)
ROW_HEAD = (4, 24)
COLUMNS = [("A", 30), ("B", 110), ("C", 60), ("D", 75), ("E", 70), ("F", 65), ("G", 80), ("H", 105)]
COL_LEFT = 28
VSCROLL = 624

EMPLOYEES = [
    # name, hourly rate in grosz, surplus in per mille of the base pay, bonus?, remark
    ("Adamczyk Jan", 480, 125, True, ""),
    ("Borowska Anna", 520, 80, True, ""),
    ("Czarnecki Piotr", 450, 150, True, "nadgodziny"),
    ("Dąbrowska Ewa", 610, 0, True, "urlop 3 dni"),
    ("Jankowski Marek", 560, 100, True, ""),
    ("Kowalczyk Zofia", 420, 200, False, "zwolnienie"),
    ("Wróbel Tadeusz", 590, 50, True, ""),
]
HOURS = 168          # working hours of May 1997
BONUS_PER_MILLE = 100


def money(grosz):
    """Polish money format: space between thousands, decimal comma."""
    zl, gr = divmod(grosz, 100)
    whole = "{:,}".format(zl).replace(",", " ")
    return "%s,%02d" % (whole, gr)


def column_span(index):
    left = COL_LEFT + sum(w for _, w in COLUMNS[:index])
    return left, COLUMNS[index][1]


def row_top(row):
    return SHEET_TOP + (row - 1) * ROW_H


def raised(x, y, w, h, face=FACE):
    """A 3D raised button face: light top and left, dark bottom and right."""
    return [rect(x, y, w, h, face), rect(x, y, w - 1, 1, LIGHT), rect(x, y, 1, h - 1, LIGHT),
            rect(x, y + h - 1, w, 1, DARK), rect(x + w - 1, y, 1, h, DARK),
            rect(x + 1, y + h - 2, w - 2, 1, SHADOW), rect(x + w - 2, y + 1, 1, h - 2, SHADOW)]


def sunken(x, y, w, h, face=LIGHT):
    return [rect(x, y, w, h, face), rect(x, y, w - 1, 1, SHADOW), rect(x, y, 1, h - 1, SHADOW),
            rect(x + 1, y + 1, w - 3, 1, DARK), rect(x + 1, y + 1, 1, h - 3, DARK),
            rect(x, y + h - 1, w, 1, LIGHT), rect(x + w - 1, y, 1, h, LIGHT)]


def etched_h(x, y, w):
    return [rect(x, y, w, 1, SHADOW), rect(x, y + 1, w, 1, LIGHT)]


def etched_v(x, y, h):
    return [rect(x, y, 1, h, SHADOW), rect(x + 1, y, 1, h, LIGHT)]


def triangle(cx, cy, direction, size=3, fill=DARK):
    s = size
    pts = {"down": [(cx - s, cy - s / 2), (cx + s + 1, cy - s / 2), (cx + 0.5, cy + s / 2 + 0.5)],
           "up": [(cx - s, cy + s / 2 + 1), (cx + s + 1, cy + s / 2 + 1), (cx + 0.5, cy - s / 2 + 0.5)],
           "left": [(cx + s / 2 + 1, cy - s), (cx + s / 2 + 1, cy + s + 1), (cx - s / 2 + 0.5, cy + 0.5)],
           "right": [(cx - s / 2, cy - s), (cx - s / 2, cy + s + 1), (cx + s / 2 + 0.5, cy + 0.5)]}[direction]
    return path("M " + " L ".join("%g,%g" % p for p in pts) + " Z", fill=fill)


def combo(x, y, w, h, value, bold=False):
    parts = sunken(x, y, w, h)
    parts += raised(x + w - 15, y + 2, 13, h - 4)
    parts.append(triangle(x + w - 9, y + h / 2, "down", 2))
    parts.append(text(x + 4, y + h - 5, value, UI, weight="bold" if bold else None))
    return parts


# ---- toolbar icons, each drawn in a 16 x 16 box at (x, y) ----

def icon(kind, x, y):
    def P(d, fill="none", stroke=None, sw=None):
        return path(d, fill=fill, stroke=stroke, stroke_width=sw, transform="translate(%d,%d)" % (x, y))

    def T(tx, ty, s, size, **kw):
        return text(x + tx, y + ty, s, size, **kw)
    k = kind
    if k == "new":
        return [P("M 3.5,1.5 H 10 L 13.5,5 V 15.5 H 3.5 Z", "#ffffff", DARK, 1),
                P("M 9.5,1.5 V 5.5 H 13.5", "none", DARK, 1)]
    if k == "open":
        return [P("M 1.5,4.5 H 6 L 7,5.5 H 12.5 V 13.5 H 1.5 Z", "#e8d060", DARK, 1),
                P("M 3.5,8.5 H 15.5 L 12.5,13.5 H 1.5 Z", "#ffff80", DARK, 1)]
    if k == "save":
        return [P("M 1.5,1.5 H 14.5 V 14.5 H 3 L 1.5,13 Z", "#2040a0", DARK, 1),
                P("M 4,2 H 12 V 8 H 4 Z", "#ffffff"),
                P("M 5,10 H 11 V 14 H 5 Z", "#c0c0c0"), P("M 6,11 H 8 V 13 H 6 Z", "#2040a0")]
    if k == "print":
        return [P("M 4.5,1.5 H 11.5 V 6.5 H 4.5 Z", "#ffffff", DARK, 1),
                P("M 1.5,6.5 H 14.5 V 12.5 H 1.5 Z", "#c0c0c0", DARK, 1),
                P("M 3.5,10.5 H 12.5 V 14.5 H 3.5 Z", "#ffffff", DARK, 1),
                P("M 12,8 H 13 V 9 H 12 Z", "#00c000")]
    if k == "preview":
        return [P("M 2.5,1.5 H 9 L 11.5,4 V 14.5 H 2.5 Z", "#ffffff", DARK, 1),
                P("M 10,9.5 m -3,0 a 3,3 0 1,0 6,0 a 3,3 0 1,0 -6,0", "#c0e0ff", DARK, 1),
                P("M 12,12 L 15,15", "none", DARK, 2)]
    if k == "spell":
        return [T(1, 8, "ABC", 6.5, weight="bold", fill="#000080"),
                P("M 5,11 L 8,14 L 15,6", "none", "#008000", 2)]
    if k == "cut":
        return [P("M 5,1 L 10,10 M 11,1 L 6,10", "none", DARK, 1.2),
                P("M 4.5,12.5 m -2.5,0 a 2.5,2.5 0 1,0 5,0 a 2.5,2.5 0 1,0 -5,0", "none", "#000080", 1.3),
                P("M 11.5,12.5 m -2.5,0 a 2.5,2.5 0 1,0 5,0 a 2.5,2.5 0 1,0 -5,0", "none", "#000080", 1.3)]
    if k == "copy":
        return [P("M 1.5,1.5 H 8 L 9.5,3 V 10.5 H 1.5 Z", "#ffffff", DARK, 1),
                P("M 6.5,5.5 H 13 L 14.5,7 V 14.5 H 6.5 Z", "#ffffff", DARK, 1)]
    if k == "paste":
        return [P("M 1.5,2.5 H 11.5 V 14.5 H 1.5 Z", "#a07830", DARK, 1),
                P("M 4.5,1.5 H 8.5 V 3.5 H 4.5 Z", "#c0c0c0", DARK, 1),
                P("M 6.5,6.5 H 12 L 14.5,9 V 15.5 H 6.5 Z", "#ffffff", DARK, 1)]
    if k == "painter":
        return [P("M 2.5,1.5 H 12.5 V 5.5 H 2.5 Z", "#ffff00", DARK, 1),
                P("M 12.5,3.5 H 14.5 V 7.5 H 7.5 V 9.5", "none", DARK, 1),
                P("M 6.5,9.5 H 8.5 V 15.5 H 6.5 Z", "#808080", DARK, 1)]
    if k == "undo":
        return [P("M 13,13 C 14,7 10,4 5,6", "none", "#000080", 2),
                P("M 2,6 L 7,2 L 7,10 Z", "#000080")]
    if k == "redo":
        return [P("M 3,13 C 2,7 6,4 11,6", "none", "#000080", 2),
                P("M 14,6 L 9,2 L 9,10 Z", "#000080")]
    if k == "sum":
        return [P("M 3,2 H 13 V 5 H 12 L 11,3.5 H 6.5 L 10,8 L 6.5,12.5 H 11.5 L 12.5,11 H 13.5 V 14 H 3 V 13 L 7,8 L 3,3 Z", DARK)]
    if k == "fx":
        return [T(2, 12, "f", 12, family="Liberation Serif", style="italic", weight="bold", fill="#000080"),
                T(8, 13, "x", 9, family="Liberation Serif", style="italic", fill="#000080")]
    if k == "sortasc":
        return [T(0, 7, "A", 7, weight="bold", fill="#000080"), T(0, 15, "Z", 7, weight="bold", fill="#800000"),
                P("M 11.5,1 V 13", "none", DARK, 1), P("M 9,11 H 14 L 11.5,15 Z", DARK)]
    if k == "sortdesc":
        return [T(0, 7, "Z", 7, weight="bold", fill="#800000"), T(0, 15, "A", 7, weight="bold", fill="#000080"),
                P("M 11.5,1 V 13", "none", DARK, 1), P("M 9,11 H 14 L 11.5,15 Z", DARK)]
    if k == "chart":
        return [P("M 1.5,14.5 H 15.5", "none", DARK, 1),
                P("M 3,8 H 6 V 14 H 3 Z", "#0000ff"), P("M 7,3 H 10 V 14 H 7 Z", "#ff0000"),
                P("M 11,6 H 14 V 14 H 11 Z", "#ffff00"), P("M 11.5,6.5 H 13.5 V 13.5 H 11.5 Z", "none", DARK, 1)]
    if k == "drawing":
        return [P("M 1.5,7.5 H 8.5 V 14.5 H 1.5 Z", "#ffff00", DARK, 1),
                P("M 11,6.5 m -4,0 a 4,4 0 1,0 8,0 a 4,4 0 1,0 -8,0", "#00c0ff", DARK, 1)]
    if k == "help":
        return [P("M 2,1 L 2,12 L 4.5,9.5 L 6.5,14 L 8,13.3 L 6,9 L 9.5,9 Z", "#ffffff", DARK, 1),
                T(9, 14, "?", 11, weight="bold", fill="#000080")]
    if k == "bold":
        return [T(4, 13, "B", 12, weight="bold")]
    if k == "italic":
        return [T(5, 13, "I", 12, family="Liberation Serif", style="italic", weight="bold")]
    if k == "underline":
        return [T(4, 12, "U", 11, weight="bold"), P("M 3,14.5 H 13", "none", DARK, 1)]
    if k in ("left", "center", "right"):
        rows = [(0, 12), (0, 8), (0, 12), (0, 8), (0, 12)]
        out = []
        for i, (_, w) in enumerate(rows):
            ox = {"left": 2, "center": 2 + (12 - w) // 2, "right": 14 - w}[k]
            out.append(rect(x + ox, y + 3 + 2 * i, w, 1, DARK))
        return out
    if k == "merge":
        return [P("M 1.5,2.5 H 14.5 V 13.5 H 1.5 Z", "#ffffff", "#000080", 1),
                T(5, 11, "a", 8, weight="bold"), P("M 2,8 L 4,6 V 10 Z M 14,8 L 12,6 V 10 Z", "#000080")]
    if k == "currency":
        return [T(1, 12, "zł", 10, weight="bold", fill="#006000")]
    if k == "percent":
        return [T(3, 12, "%", 11, weight="bold")]
    if k == "thousands":
        return [T(0, 11, "000", 7.5, weight="bold")]
    if k == "incdec":
        return [T(0, 7, ",0", 7, weight="bold"), T(4, 15, ",00", 7, weight="bold"),
                P("M 12,1 L 15,4 L 12,7 Z", "#000080")]
    if k == "decdec":
        return [T(0, 7, ",00", 7, weight="bold"), T(6, 15, ",0", 7, weight="bold"),
                P("M 15,9 L 12,12 L 15,15 Z", "#000080")]
    if k == "borders":
        return [P("M 1.5,1.5 H 13.5 V 13.5 H 1.5 Z M 7.5,1.5 V 13.5 M 1.5,7.5 H 13.5", "none", "#808080", 1),
                P("M 1,13.5 H 14", "none", DARK, 2)]
    if k == "fill":
        return [P("M 3,6 L 8,1 L 13,6 L 8,11 Z", "#ffffff", DARK, 1), P("M 1,13 H 15 V 16 H 1 Z", "#ffff00")]
    if k == "fontcolor":
        return [T(3, 11, "A", 11, weight="bold"), P("M 1,13 H 15 V 16 H 1 Z", "#ff0000")]
    raise KeyError(kind)


# Where each toolbar button lies: kind -> (left, top, width, height). Filled by toolbar().
BUTTON_PLACES = {}


def toolbar(top, height, items):
    """A flat toolbar: etched frame, grip, buttons of 23 x 22 and separators."""
    parts = [rect(0, top, 640, height, FACE)]
    parts += etched_h(0, top + height - 2, 640)
    parts += [rect(0, top, 640, 1, LIGHT)]
    parts += [rect(13, top + 4, 1, height - 8, LIGHT), rect(14, top + 4, 1, height - 8, SHADOW),
              rect(16, top + 4, 1, height - 8, LIGHT), rect(17, top + 4, 1, height - 8, SHADOW)]
    x = 20
    by = top + (height - 22) // 2
    for item in items:
        if item == "|":
            parts += etched_v(x + 2, by + 1, 20)
            x += 6
        elif isinstance(item, tuple):
            kind, w, value = item
            parts += combo(x, by + 1, w, 20, value)
            x += w + 2
        else:
            BUTTON_PLACES[item] = (x, by, 23, 22)
            parts += icon(item, x + 3, by + 3)
            x += 23
    return parts


def title_bar():
    top, h = TITLE
    parts = [rect(0, top, 640, h, "#000080")]
    # the program's icon: a small green sheet with an X
    parts += [rect(2, 1, 14, 14, "#ffffff"), rect(2, 1, 14, 1, "#008000"), rect(2, 14, 14, 1, "#008000"),
              rect(2, 1, 1, 14, "#008000"), rect(15, 1, 1, 14, "#008000"),
              text(4.5, 12.5, "X", 11, weight="bold", fill="#008000")]
    parts.append(text(20, 12, "Microsoft Excel - Zeszyt1", UI, fill="#ffffff", weight="bold"))
    for i, glyph in enumerate(("min", "max", "close")):
        bx = 590 + 16 * i + (2 if glyph == "close" else 0)
        parts += raised(bx, 2, 16, 13)
        if glyph == "min":
            parts.append(rect(bx + 4, 10, 6, 2, DARK))
        elif glyph == "max":
            parts += [rect(bx + 3, 3, 9, 2, DARK), rect(bx + 3, 3, 1, 8, DARK), rect(bx + 11, 3, 1, 8, DARK),
                      rect(bx + 3, 10, 9, 1, DARK)]
        else:
            parts.append(path("M %d,4.5 L %d,11.5 M %d,4.5 L %d,11.5" % (bx + 4, bx + 11, bx + 11, bx + 4),
                              stroke=DARK, stroke_width=1.6))
    return parts


# Where each menu's name lies on the menu bar: (name, left, top, width, height),
# the box that lights up when the menu is opened. Filled by menu_bar().
MENU_PLACES = []

# What the menus hold, for the lesson videos that open them ("-" a separator).
MENU_ITEMS = {
    "Plik": ["Nowy...", "Otwórz...", "Zamknij", "-", "Zapisz", "Zapisz jako...", "-",
             "Ustawienia strony...", "Podgląd wydruku", "Drukuj...", "-", "Zakończ"],
    "Edycja": ["Cofnij", "Powtórz", "-", "Wytnij", "Kopiuj", "Wklej", "-", "Wypełnij", "Wyczyść",
               "Usuń...", "-", "Znajdź...", "Zamień..."],
    "Wstaw": ["Komórki...", "Wiersze", "Kolumny", "Arkusz", "-", "Wykres...", "Funkcja...", "Nazwa"],
    "Format": ["Komórki...", "Wiersz", "Kolumna", "Arkusz", "-", "Autoformatowanie...", "Style..."],
}


def menu_bar():
    top, h = MENU
    parts = [rect(0, top, 640, h, FACE)]
    # the workbook's own icon at the left end, and its buttons at the right
    parts += [rect(2, top + 3, 14, 14, "#ffffff"), rect(2, top + 3, 14, 3, "#000080"),
              rect(4, top + 8, 10, 1, SHADOW), rect(4, top + 11, 10, 1, SHADOW), rect(4, top + 14, 10, 1, SHADOW),
              rect(8, top + 6, 1, 10, SHADOW)]
    items = [("Plik", 0), ("Edycja", 0), ("Widok", 0), ("Wstaw", 1), ("Format", 0), ("Narzędzia", 0),
             ("Dane", 0), ("Okno", 0), ("Pomoc", 2)]
    x = 26
    MENU_PLACES.clear()
    for name, accel in items:
        MENU_PLACES.append((name, x - 5, top + 1, round(SANS.width(name, UI)) + 10, h - 2))
        parts.append(text(x, top + 14, name, UI))
        ax = x + SANS.width(name[:accel], UI)
        aw = SANS.width(name[accel], UI)
        parts.append(rect(round(ax), top + 15, max(1, round(aw)), 1, DARK))
        x += round(SANS.width(name, UI)) + 14
    for i in range(3):
        bx = 588 + 16 * i + (2 if i == 2 else 0)
        parts += raised(bx, top + 3, 16, 14)
    parts += [rect(592, top + 12, 6, 2, DARK)]
    parts += [rect(608, top + 7, 6, 2, DARK), rect(608, top + 7, 1, 6, DARK),
              rect(613, top + 7, 1, 6, DARK), rect(608, top + 12, 6, 1, DARK)]
    parts.append(path("M 626,%g L 632,%g M 632,%g L 626,%g" % (top + 6.5, top + 12.5, top + 6.5, top + 12.5),
                      stroke=DARK, stroke_width=1.5))
    return parts


STANDARD_ITEMS = ["new", "open", "save", "|", "print", "preview", "spell", "|", "cut", "copy", "paste",
                  "painter", "|", "undo", "redo", "|", "sum", "fx", "sortasc", "sortdesc", "|", "chart",
                  "drawing", ("zoom", 50, "100%"), "help"]
FORMATTING_ITEMS = [("font", 104, "Arial CE"), ("size", 38, "10"), "|", "bold", "italic", "underline", "|",
                    "left", "center", "right", "merge", "|", "currency", "percent", "thousands", "incdec",
                    "decdec", "|", "borders", "fill", "fontcolor"]


NAME_BOX = (14, FORMULA[0] + 1, 74, 18)
FORMULA_BOX = (117, FORMULA[0] + 1, 522, 18)


def formula_bar(cells=True, active=True):
    top, h = FORMULA
    parts = [rect(0, top, 640, h, FACE)]
    parts += combo(*NAME_BOX, "A1" if active else "")
    parts += raised(92, top + 1, 22, 18)
    parts.append(text(99, top + 14, "=", 12, weight="bold"))
    parts += sunken(*FORMULA_BOX)
    if active and cells:
        parts.append(text(121, top + 14, CELLS[(1, 0)][0], CELL))
    return parts


def cell_text(col, row, value, align="left", bold=False, size=CELL):
    left, width = column_span(col)
    base = row_top(row) + ROW_H - 5
    if align == "left":
        return text(left + 3, base, value, size, weight="bold" if bold else None)
    if align == "right":
        return text(left + width - 4, base, value, size, anchor="end", weight="bold" if bold else None)
    return text(left + width / 2, base, value, size, anchor="middle", weight="bold" if bold else None)


def build_cells():
    cells = {}
    cells[(1, 0)] = ("Zestawienie nadwyżek akordowych", "left", True)
    cells[(2, 0)] = ("za miesiąc maj 1997 r.", "left", False)
    heads1 = ["Lp.", "Nazwisko", "Stawka", "Płaca", "Nadwyżka", "Premia", "Razem", "Uwagi"]
    heads2 = ["", "i imię", "godz.", "zasadnicza", "akordowa", "10%", "zarobek", ""]
    for c in range(8):
        cells[(4, c)] = (heads1[c], "center", True)
        if heads2[c]:
            cells[(5, c)] = (heads2[c], "center", True)
    totals = [0, 0, 0, 0]
    for i, (name, rate, surplus, bonus, remark) in enumerate(EMPLOYEES):
        row = 6 + i
        base = rate * HOURS
        extra = (base * surplus + 500) // 1000
        prize = (base * BONUS_PER_MILLE + 500) // 1000 if bonus else 0
        total = base + extra + prize
        for k, v in enumerate((base, extra, prize, total)):
            totals[k] += v
        cells[(row, 0)] = ("%d." % (i + 1), "center", False)
        cells[(row, 1)] = (name, "left", False)
        cells[(row, 2)] = (money(rate), "right", False)
        cells[(row, 3)] = (money(base), "right", False)
        cells[(row, 4)] = (money(extra), "right", False)
        cells[(row, 5)] = (money(prize), "right", False)
        cells[(row, 6)] = (money(total), "right", False)
        if remark:
            cells[(row, 7)] = (remark, "left", False)
    cells[(13, 1)] = ("Razem", "left", True)
    for k, v in enumerate(totals):
        cells[(13, 3 + k)] = (money(v), "right", True)
    cells[(15, 1)] = ("Sporządził: J. Nowicki", "left", False)
    return cells


CELLS = build_cells()


def overflow_cells():
    """(row, column) pairs whose right grid line a left-aligned text overflows,
    as the spreadsheet hides the grid under a text running into empty cells."""
    hidden = set()
    for (row, col), (value, align, bold) in CELLS.items():
        if align != "left":
            continue
        size = 13 if row == 1 else CELL
        right = column_span(col)[0] + 3 + (SANS_BOLD if bold else SANS).width(value, size)
        c = col
        while c + 1 < len(COLUMNS) and (row, c + 1) not in CELLS and right > column_span(c + 1)[0] - 1:
            hidden.add((row, c))
            c += 1
    return hidden


def sheet(cells=True, active=True):
    parts = []
    top = HEADINGS[0]
    # the frame between the toolbars and the sheet
    parts += [rect(0, 117, 640, 1, SHADOW), rect(0, 117, 4, 343, FACE), rect(2, 117, 1, 327, SHADOW),
              rect(3, 117, 1, 327, DARK)]
    # cells: white ground, grid lines
    parts.append(rect(COL_LEFT, SHEET_TOP, 595, SHEET_BOTTOM - SHEET_TOP, "#ffffff"))
    hidden = overflow_cells() if cells else set()
    for r in range(1, 18):
        y = row_top(r)
        h = min(ROW_H, SHEET_BOTTOM - y)
        x = COL_LEFT
        for c, (_, w) in enumerate(COLUMNS):
            x += w
            if (r, c) not in hidden:
                parts.append(rect(x - 1, y, 1, h, FACE))
    for r in range(1, 18):
        y = row_top(r) + ROW_H - 1
        if y < SHEET_BOTTOM:
            parts.append(rect(COL_LEFT, y, 595, 1, FACE))
    if cells:
        parts += table()
    parts += headings(active)
    if active:
        parts += active_cell()
    return parts


def table():
    """The sample table's borders, shading and cell texts."""
    parts = []
    # the table's borders: a box around the heading and the employees, a line above the total
    t_left = COL_LEFT
    t_right = COL_LEFT + 595 - 1
    t_top = row_top(4) - 1
    t_bottom = row_top(14) - 1
    for y in (t_top, row_top(6) - 1, row_top(13) - 1, row_top(13) - 3, t_bottom):
        parts.append(rect(t_left - 1, y, t_right - t_left + 2, 1, DARK))
    x = COL_LEFT - 1
    for _, w in COLUMNS:
        parts.append(rect(x, t_top, 1, t_bottom - t_top + 1, DARK))
        x += w
    parts.append(rect(x - 1, t_top, 1, t_bottom - t_top + 1, DARK))
    parts.append(rect(COL_LEFT, row_top(4), 594, 2 * ROW_H - 1, "#e0e0e0", opacity=0.9))
    # re-draw the inner verticals over the heading's shading
    x = COL_LEFT - 1
    for _, w in COLUMNS:
        parts.append(rect(x, row_top(4), 1, 2 * ROW_H, DARK))
        x += w
    parts.append(rect(x - 1, row_top(4), 1, 2 * ROW_H, DARK))
    for (row, col), (value, align, bold) in sorted(CELLS.items()):
        if row == 1:
            parts.append(cell_text(col, row, value, align, bold, size=13))
        else:
            parts.append(cell_text(col, row, value, align, bold))
    return parts


def headings(active=True):
    """The column and row headings; the active cell's own in bold."""
    top = HEADINGS[0]
    parts = []
    parts += raised(4, top, 24, HEADINGS[1])
    x = COL_LEFT
    for i, (name, w) in enumerate(COLUMNS):
        parts += raised(x, top, w, HEADINGS[1])
        parts.append(text(x + w / 2, top + 13, name, UI, anchor="middle", weight="bold" if active and i == 0 else None))
        x += w
    # row headings
    for r in range(1, 18):
        y = row_top(r)
        h = min(ROW_H, SHEET_BOTTOM - y)
        parts += raised(ROW_HEAD[0], y, ROW_HEAD[1], h)
        if h == ROW_H:
            parts.append(text(ROW_HEAD[0] + ROW_HEAD[1] / 2, y + 14, str(r), UI, anchor="middle",
                              weight="bold" if active and r == 1 else None))
    return parts


def active_cell():
    """The active cell A1: thick border and fill handle."""
    y = row_top(1)
    return [rect(COL_LEFT - 2, y - 2, 32, 3, DARK), rect(COL_LEFT - 2, y + ROW_H - 2, 32, 3, DARK),
              rect(COL_LEFT - 2, y - 2, 3, ROW_H + 3, DARK), rect(COL_LEFT + 27, y - 2, 3, ROW_H + 1, DARK),
              rect(COL_LEFT + 27, y + ROW_H - 2, 5, 5, DARK), rect(COL_LEFT + 26, y + ROW_H - 3, 1, 1, "#ffffff")]


def vertical_scroll():
    x, top, bottom = VSCROLL, HEADINGS[0], SHEET_BOTTOM
    parts = [rect(x, top, 16, bottom - top, "#e0e0e0")]
    parts += raised(x, top, 16, 16) + [triangle(x + 7.5, top + 8, "up", 3)]
    parts += raised(x, top + 16, 16, 16)
    parts += raised(x, bottom - 16, 16, 16) + [triangle(x + 7.5, bottom - 8, "down", 3)]
    return parts


# The sheet tabs: (name, left, top, width, height). Filled by tabs_row().
TAB_PLACES = []


def tabs_row():
    top, h = TABS
    parts = [rect(0, top, 640, h, FACE), rect(0, top, 640, 1, DARK)]
    for i, d in enumerate(("first", "left", "right", "last")):
        bx = 4 + 14 * i
        parts += raised(bx, top + 1, 14, h - 1)
        cx, cy = bx + 6.5, top + 8.5
        if d in ("first", "left"):
            parts.append(triangle(cx + (1 if d == "first" else 0), cy, "left", 3))
            if d == "first":
                parts.append(rect(bx + 3, top + 5, 1, 7, DARK))
        else:
            parts.append(triangle(cx - (1 if d == "last" else 0), cy, "right", 3))
            if d == "last":
                parts.append(rect(bx + 10, top + 5, 1, 7, DARK))
    names = ["Arkusz1", "Arkusz2", "Arkusz3", "Arkusz4"]
    x0 = 61
    tab_w = 61
    TAB_PLACES[:] = [(names[i], x0 + i * tab_w, top, tab_w, h) for i in range(len(names))]
    for i in reversed(range(len(names))):
        x = x0 + i * tab_w
        fill = "#ffffff" if i == 0 else FACE
        parts.append(path("M %d,%d L %d,%d L %d,%d L %d,%d" % (x - 1, top, x + 5, top + h - 1,
                                                              x + tab_w - 7, top + h - 1, x + tab_w - 1, top),
                          fill=fill, stroke=DARK, stroke_width=1, transform="translate(0.5,0)"))
        parts.append(text(x + tab_w / 2, top + 12, names[i], UI, anchor="middle",
                          weight="bold" if i == 0 else None))
    parts.append(rect(x0, top, tab_w - 1, 1, "#ffffff"))
    # the split box and the horizontal scroll bar
    parts += raised(306, top + 1, 4, h - 1)
    parts.append(rect(311, top + 1, 313, h - 1, "#e0e0e0"))
    parts += raised(311, top + 1, 16, h - 1) + [triangle(318.5, top + 8.5, "left", 3)]
    parts += raised(327, top + 1, 16, h - 1)
    parts += raised(608, top + 1, 16, h - 1) + [triangle(615.5, top + 8.5, "right", 3)]
    parts.append(rect(624, top, 16, h, FACE))
    return parts


def status_bar():
    top, h = STATUS
    parts = [rect(0, top, 640, h, FACE), rect(0, top, 640, 1, LIGHT)]
    parts.append(text(14, top + 14, "Gotowy", UI))
    for x, w, value in ((386, 96, "Suma=0"), (486, 48, ""), (538, 44, "NUM"), (586, 50, "")):
        parts += [rect(x, top + 2, w, 1, SHADOW), rect(x, top + 2, 1, h - 4, SHADOW),
                  rect(x, top + h - 3, w, 1, LIGHT), rect(x + w - 1, top + 2, 1, h - 4, LIGHT)]
        if value:
            parts.append(text(x + 4, top + 14, value, UI))
    # the size grip in the corner
    for i in range(3):
        o = 4 * i
        parts.append(path("M %d,%d L %d,%d" % (638 - o - 8, top + h - 1, 638, top + h - 9 - o),
                          stroke=SHADOW, stroke_width=1))
    return parts


def window_group(cells=True, active=True):
    """The whole window. Without `cells` the sheet is empty (a new workbook);
    without `active` no cell is marked active and the name box and the formula
    bar are empty, for pictures on which the active cell is drawn later."""
    parts = [rect(0, 0, 640, 480, FACE)] + title_bar() + menu_bar()
    parts += etched_h(0, 36, 640)[:1] + [rect(0, 36, 640, 1, SHADOW)]
    parts += toolbar(STANDARD[0], STANDARD[1], STANDARD_ITEMS)
    parts += toolbar(FORMATTING[0], FORMATTING[1], FORMATTING_ITEMS)
    parts += formula_bar(cells, active)
    parts += sheet(cells, active) + vertical_scroll() + tabs_row() + status_bar()
    return group(parts, id="excel-window")


def layout_lines():
    """The window's geometry and the sample table, as lines of words, for the
    lesson videos' recorder, which draws on the window picture: where cells,
    headings, the name box, the formula bar, the menus, the buttons and the
    tabs lie, what the menus hold and what each cell of the table says."""
    window_group()  # fills the places
    out = ["# Generated by tools/pictures/generate.py; edit the generator, not this file.",
           "columns %d %s" % (COL_LEFT, " ".join(str(w) for _, w in COLUMNS)),
           "sheet %d %d %d" % (SHEET_TOP, ROW_H, SHEET_BOTTOM),
           "headings %d %d %d %d" % (HEADINGS[0], HEADINGS[1], ROW_HEAD[0], ROW_HEAD[1]),
           "namebox %d %d %d %d" % NAME_BOX,
           "formula %d %d %d %d" % FORMULA_BOX,
           "status %d %d" % STATUS]
    for name, x, y, w, h in MENU_PLACES:
        out.append("menu %s %d %d %d %d %s" % (name, x, y, w, h, "|".join(MENU_ITEMS.get(name, []))))
    for kind, (x, y, w, h) in sorted(BUTTON_PLACES.items()):
        out.append("button %s %d %d %d %d" % (kind, x, y, w, h))
    for i, (name, x, y, w, h) in enumerate(TAB_PLACES):
        out.append("tab %d %d %d %d %d %s" % (i + 1, x, y, w, h, name))
    for (row, col), (value, align, bold) in sorted(CELLS.items()):
        out.append("cell %s%d %s %d %d %s" % ("ABCDEFGH"[col], row, align, 1 if bold else 0,
                                             13 if row == 1 else CELL, value))
    return "\n".join(out) + "\n"
