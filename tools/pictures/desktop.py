"""The 1990s desktop that lesson 2 starts the spreadsheet program from, 640 x 480:
a teal desktop with three icons, the taskbar with its Start button and clock,
and, as pictures laid over it one by one, the Start button pressed, the Start
menu, its Programs entry lit, the Programs menu and its spreadsheet entry lit.

The places that the lesson's timeline points at (its "spot" lines) are those
below: START, PROGRAMS_ITEM and the spreadsheet's entry, EXCEL_ITEM."""
import svg

WIDTH, HEIGHT = 640, 480
TEAL = "#008080"
FACE = "#c0c0c0"
LIGHT = "#dfdfdf"
SHADOW = "#808080"
DARK = "#000000"
WHITE = "#ffffff"
NAVY = "#000080"
FONT = "Liberation Sans"

TASKBAR_TOP = 452
START = (2, 455, 54, 22)
CLOCK = (570, 455, 66, 22)

START_MENU = (2, 228, 172, 224)
START_BAND = (5, 231, 21, 218)
START_ITEM_LEFT, START_ITEM_WIDTH, START_ITEM_HEIGHT = 26, 143, 30
START_ITEMS = [("Programy", "programs", True), ("Dokumenty", "documents", True),
               ("Ustawienia", "settings", True), ("Znajdź", "find", True), ("Pomoc", "help", False),
               ("Uruchom...", "run", False), None, ("Zamknij system...", "shutdown", False)]
PROGRAMS_ITEM = (26, 231, 143, 30)

PROGRAMS_MENU = (171, 228, 180, 138)
PROGRAMS_ITEM_LEFT, PROGRAMS_ITEM_WIDTH, PROGRAMS_ITEM_HEIGHT = 174, 174, 22
PROGRAMS = [("Akcesoria", "group", True), ("Autostart", "group", True), ("Microsoft Excel", "sheet", False),
            ("Microsoft Word", "page", False), ("Eksplorator Windows", "explorer", False),
            ("Wiersz polecenia", "prompt", False)]
EXCEL_ITEM = (174, 275, 174, 22)


def raised(x, y, w, h, face=FACE):
    """A raised 3-D box: light top and left, dark bottom and right, two pixels deep."""
    return [
        svg.rect(x, y, w, h, face),
        svg.rect(x, y, w - 1, 1, LIGHT), svg.rect(x, y, 1, h - 1, LIGHT),
        svg.rect(x + 1, y + 1, w - 3, 1, WHITE), svg.rect(x + 1, y + 1, 1, h - 3, WHITE),
        svg.rect(x, y + h - 1, w, 1, DARK), svg.rect(x + w - 1, y, 1, h, DARK),
        svg.rect(x + 1, y + h - 2, w - 2, 1, SHADOW), svg.rect(x + w - 2, y + 1, 1, h - 2, SHADOW),
    ]


def sunken(x, y, w, h, face=FACE):
    return [
        svg.rect(x, y, w, h, face),
        svg.rect(x, y, w, 1, SHADOW), svg.rect(x, y, 1, h, SHADOW),
        svg.rect(x, y + h - 1, w, 1, WHITE), svg.rect(x + w - 1, y, 1, h, WHITE),
    ]


def pressed(x, y, w, h):
    """A button held down: dark top and left, light bottom and right."""
    return [
        svg.rect(x, y, w, h, FACE),
        svg.rect(x, y, w, 1, DARK), svg.rect(x, y, 1, h, DARK),
        svg.rect(x + 1, y + 1, w - 2, 1, SHADOW), svg.rect(x + 1, y + 1, 1, h - 2, SHADOW),
        svg.rect(x, y + h - 1, w, 1, WHITE), svg.rect(x + w - 1, y, 1, h, WHITE),
    ]


def flag(x, y):
    """The Start button's emblem of our own: four coloured tiles, slightly waved."""
    tiles = [(0, 0, "#e03020"), (6, 1, "#20a030"), (0, 6, "#2050d0"), (6, 7, "#f0c020")]
    return [svg.rect(x + dx, y + dy, 5, 5, colour) for dx, dy, colour in tiles]


def start_button(down=False):
    x, y, w, h = START
    shift = 1 if down else 0
    body = pressed(x, y, w, h) if down else raised(x, y, w, h)
    body += flag(x + 6 + shift, y + 5 + shift)
    body.append(svg.text(x + 21 + shift, y + 15 + shift, "Start", 11, DARK, FONT, weight="bold"))
    if down:
        # The focus rectangle, dotted, inside the pressed button.
        body.append(svg.rect(x + 3, y + 3, w - 6, h - 6, "none", stroke=DARK, stroke_width=1,
                             stroke_dasharray="1 1", transform="translate(0.5 0.5)"))
    return body


# Icons, each drawn in a box of `size` pixels from (x, y).
def icon(kind, x, y, size):
    k = size / 16.0

    def r(dx, dy, w, h, fill, **kw):
        return svg.rect(round(x + dx * k, 2), round(y + dy * k, 2), round(w * k, 2), round(h * k, 2), fill, **kw)

    if kind == "computer":
        return [r(1, 1, 14, 10, "#d8d0b0", stroke=DARK, stroke_width=0.6), r(3, 3, 10, 6, TEAL),
                r(5, 11, 6, 2, "#b8b090"), r(2, 13, 12, 2, "#d8d0b0", stroke=DARK, stroke_width=0.6)]
    if kind == "bin":
        return [r(3, 2, 10, 2, "#a0a0a0", stroke=DARK, stroke_width=0.6),
                r(4, 4, 8, 11, "#d0d0d0", stroke=DARK, stroke_width=0.6),
                r(6, 5, 1, 9, SHADOW), r(9, 5, 1, 9, SHADOW)]
    if kind == "sheet":
        parts = [r(2, 1, 12, 14, WHITE, stroke="#106030", stroke_width=0.8), r(2, 1, 12, 3, "#1e8a44")]
        for row in (7, 10, 13):
            parts.append(r(2, row, 12, 0.5, "#1e8a44"))
        for col in (6, 10):
            parts.append(r(col, 4, 0.5, 11, "#1e8a44"))
        return parts
    if kind == "page":
        return [r(3, 1, 10, 14, WHITE, stroke="#203080", stroke_width=0.8), r(3, 1, 10, 3, "#2c4cb0"),
                r(5, 6, 6, 1, SHADOW), r(5, 9, 6, 1, SHADOW), r(5, 12, 4, 1, SHADOW)]
    if kind in ("programs", "group"):
        return [r(1, 3, 12, 10, FACE, stroke=DARK, stroke_width=0.6), r(1, 3, 12, 2, NAVY),
                r(4, 6, 11, 9, FACE, stroke=DARK, stroke_width=0.6), r(4, 6, 11, 2, NAVY)]
    if kind == "documents":
        return [r(1, 4, 14, 10, "#f0d060", stroke="#806000", stroke_width=0.6),
                r(4, 1, 8, 9, WHITE, stroke=DARK, stroke_width=0.6), r(1, 7, 14, 7, "#e0b830")]
    if kind == "settings":
        return [r(2, 2, 12, 12, FACE, stroke=DARK, stroke_width=0.6), r(5, 4, 1, 8, DARK), r(10, 4, 1, 8, DARK),
                r(4, 6, 3, 2, NAVY), r(9, 9, 3, 2, NAVY)]
    if kind == "find":
        return ['<circle %s/>' % svg.attrs(cx=round(x + 6 * k, 2), cy=round(y + 6 * k, 2), r=round(4 * k, 2),
                                           fill="#c8e8ff", stroke=DARK, stroke_width=round(1.2 * k, 2)),
                svg.path("M%.1f %.1fL%.1f %.1f" % (x + 9 * k, y + 9 * k, x + 14 * k, y + 14 * k),
                         stroke=DARK, stroke_width=round(2 * k, 2))]
    if kind == "help":
        return ['<circle %s/>' % svg.attrs(cx=round(x + 8 * k, 2), cy=round(y + 8 * k, 2), r=round(7 * k, 2),
                                           fill="#2050d0"),
                svg.text(round(x + 8 * k, 2), round(y + 13 * k, 2), "?", round(12 * k, 2), "#ffe040", FONT,
                         weight="bold", anchor="middle")]
    if kind == "run":
        return [r(1, 3, 14, 11, WHITE, stroke=DARK, stroke_width=0.6), r(1, 3, 14, 2, NAVY),
                svg.path("M%.1f %.1fL%.1f %.1fL%.1f %.1fZ" % (x + 5 * k, y + 7 * k, x + 11 * k, y + 9.5 * k,
                                                             x + 5 * k, y + 12 * k), fill="#20a030")]
    if kind == "shutdown":
        return [r(1, 2, 14, 9, "#d8d0b0", stroke=DARK, stroke_width=0.6), r(3, 4, 10, 5, "#101840"),
                r(2, 12, 12, 2, "#d8d0b0", stroke=DARK, stroke_width=0.6)]
    if kind == "explorer":
        return [r(1, 4, 14, 10, "#f0d060", stroke="#806000", stroke_width=0.6),
                '<circle %s/>' % svg.attrs(cx=round(x + 11 * k, 2), cy=round(y + 10 * k, 2), r=round(3 * k, 2),
                                           fill="#c8e8ff", stroke=DARK, stroke_width=0.6)]
    if kind == "prompt":
        return [r(1, 2, 14, 12, DARK), r(1, 2, 14, 2, NAVY),
                svg.text(round(x + 3 * k, 2), round(y + 11 * k, 2), "C:\\>", round(5 * k, 2), WHITE, FONT)]
    raise ValueError(kind)


def desktop_icon(kind, x, y, lines):
    parts = icon(kind, x, y, 32)
    for i, line in enumerate(lines):
        parts.append(svg.text(x + 16, y + 46 + 13 * i, line, 11, WHITE, FONT, anchor="middle"))
    return parts


def arrow(x, y, colour):
    """The small black triangle that marks an entry with a menu of its own."""
    return svg.path("M%d %dL%d %dL%d %dZ" % (x, y - 4, x + 4, y, x, y + 4), fill=colour)


def start_item_top(index):
    top = START_MENU[1] + 3
    for i, item in enumerate(START_ITEMS[:index]):
        top += START_ITEM_HEIGHT if item else 8
    return top


def start_item(index, lit=False):
    label, kind, sub = START_ITEMS[index]
    top = start_item_top(index)
    colour = WHITE if lit else DARK
    parts = []
    if lit:
        parts.append(svg.rect(START_ITEM_LEFT, top, START_ITEM_WIDTH, START_ITEM_HEIGHT, NAVY))
    parts += icon(kind, START_ITEM_LEFT + 4, top + 3, 24)
    parts.append(svg.text(START_ITEM_LEFT + 34, top + 19, label, 12, colour, FONT))
    if sub:
        parts.append(arrow(START_ITEM_LEFT + START_ITEM_WIDTH - 10, top + 15, colour))
    return parts


def start_menu():
    x, y, w, h = START_MENU
    parts = raised(x, y, w, h)
    bx, by, bw, bh = START_BAND
    parts.append(svg.rect(bx, by, bw, bh, SHADOW))
    parts.append(svg.text(0, 0, "Pulpit", 15, FACE, FONT, weight="bold",
                          transform="translate(%d %d) rotate(-90)" % (bx + 16, by + bh - 8)))
    for i, item in enumerate(START_ITEMS):
        if item is None:
            top = start_item_top(i)
            parts.append(svg.rect(START_ITEM_LEFT + 2, top + 3, START_ITEM_WIDTH - 4, 1, SHADOW))
            parts.append(svg.rect(START_ITEM_LEFT + 2, top + 4, START_ITEM_WIDTH - 4, 1, WHITE))
        else:
            parts += start_item(i)
    return parts


def programs_item(index, lit=False):
    label, kind, sub = PROGRAMS[index]
    top = PROGRAMS_MENU[1] + 3 + PROGRAMS_ITEM_HEIGHT * index
    colour = WHITE if lit else DARK
    parts = []
    if lit:
        parts.append(svg.rect(PROGRAMS_ITEM_LEFT, top, PROGRAMS_ITEM_WIDTH, PROGRAMS_ITEM_HEIGHT, NAVY))
    parts += icon(kind, PROGRAMS_ITEM_LEFT + 3, top + 3, 16)
    parts.append(svg.text(PROGRAMS_ITEM_LEFT + 25, top + 15, label, 12, colour, FONT))
    if sub:
        parts.append(arrow(PROGRAMS_ITEM_LEFT + PROGRAMS_ITEM_WIDTH - 10, top + 11, colour))
    return parts


def programs_menu():
    parts = raised(*PROGRAMS_MENU)
    for i in range(len(PROGRAMS)):
        parts += programs_item(i)
    return parts


def desktop():
    parts = [svg.rect(0, 0, WIDTH, HEIGHT, TEAL)]
    parts += desktop_icon("computer", 22, 12, ["Mój komputer"])
    parts += desktop_icon("bin", 22, 84, ["Kosz"])
    parts += desktop_icon("sheet", 22, 156, ["Microsoft", "Excel"])
    parts.append(svg.rect(0, TASKBAR_TOP, WIDTH, HEIGHT - TASKBAR_TOP, FACE))
    parts.append(svg.rect(0, TASKBAR_TOP, WIDTH, 1, LIGHT))
    parts.append(svg.rect(0, TASKBAR_TOP + 1, WIDTH, 1, WHITE))
    parts += start_button()
    parts += sunken(*CLOCK)
    parts.append(svg.text(CLOCK[0] + CLOCK[2] - 8, CLOCK[1] + 15, "10:15", 11, DARK, FONT, anchor="end"))
    return parts


def documents():
    """(file name, SVG text) of each picture, all 640 x 480; the laid-over ones transparent."""
    def doc(body, comment):
        return svg.document(WIDTH, HEIGHT, "\n".join(body), comment)

    return [
        ("pulpit.svg", doc(desktop(), "Lesson 2: the desktop with its icons and taskbar.")),
        ("start-wcisniety.svg", doc(start_button(down=True), "Lesson 2, laid over the desktop: the Start button held down.")),
        ("menu-start.svg", doc(start_menu(), "Lesson 2, laid over the desktop: the Start menu.")),
        ("menu-start-programy.svg", doc(start_item(0, lit=True), "Lesson 2, laid over the Start menu: its Programs entry lit.")),
        ("menu-programy.svg", doc(programs_menu(), "Lesson 2, laid over the desktop: the Programs menu.")),
        ("menu-programy-excel.svg", doc(programs_item(2, lit=True), "Lesson 2, laid over the Programs menu: the spreadsheet's entry lit.")),
    ]
