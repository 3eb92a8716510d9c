#!/usr/bin/env python3
"""Writes the generated picture sources into assets/:

  part_excel_window.svg   the spreadsheet window of the screen tour (640 x 480)
  part_tour_scene.svg     that window at 160, 120 with the tour's nine red dots
  tour_io1.svg ... tour_io9.svg
                          the nine callout overlays: crops of the scene with
                          the explained part outlined and a callout box
  icon.svg, icon32.svg    the program icon, scalable and as 32 x 32 pixels in
                          the 16 standard colours

and into tools/demo-media/window/ the pictures the lesson videos are drawn on:

  window-table.svg        the window with the sample table and no active cell
  window-empty.svg        the window with an empty sheet and no active cell
  layout.txt              where the window's parts lie, and the table's cells

and into tools/demo-media/lesson2/ the desktop that lesson starts the program
from (desktop.py): pulpit.svg and the pictures laid over it.

Run it after changing the generator; the build itself only needs the SVG
files, which are committed. Needs python3 and, for the 32 x 32 icon,
rsvg-convert and fc-match.
"""
import os
import sys

sys.dont_write_bytecode = True  # leave no cache files in the source tree

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
LESSON_WINDOW = os.path.normpath(os.path.join(HERE, "..", "demo-media", "window"))
LESSON2 = os.path.normpath(os.path.join(HERE, "..", "demo-media", "lesson2"))

import desktop  # noqa: E402
import excel_window  # noqa: E402
import tour  # noqa: E402
import icon  # noqa: E402
import svg  # noqa: E402


def write(name, content, folder=ASSETS):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
        f.write(content)
    print("wrote " + os.path.relpath(os.path.join(folder, name), os.path.join(HERE, "..", "..")))


def main():
    write("part_excel_window.svg", svg.document(
        640, 480, excel_window.window_group(),
        "The spreadsheet program's window shown by the screen tour, in window pixels."))
    write("part_tour_scene.svg", tour.scene_document())
    for overlay in tour.OVERLAYS:
        write(overlay.file_name(), tour.overlay_document(overlay))
    write("window-table.svg", svg.document(
        640, 480, excel_window.window_group(cells=True, active=False),
        "The spreadsheet window with the sample table and no active cell, for the lesson videos."),
        LESSON_WINDOW)
    write("window-empty.svg", svg.document(
        640, 480, excel_window.window_group(cells=False, active=False),
        "The spreadsheet window of a new workbook, no active cell, for the lesson videos."),
        LESSON_WINDOW)
    write("layout.txt", excel_window.layout_lines(), LESSON_WINDOW)
    for name, content in desktop.documents():
        write(name, content, LESSON2)
    write("icon.svg", icon.scalable_document())
    write("icon32.svg", icon.pixel_document(os.path.join(ASSETS, "icon.svg")))


if __name__ == "__main__":
    main()
