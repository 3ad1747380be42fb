"""GTK's own text widgets holding a text from a file, for the tests that
compare what Orca says for them with what it says for the program: a
read-only text view with the caret at the end, as the listing opens, or an
entry with the caret at the end, as the box is after a search. Both have
the program's font; the view shows as many pixels of text as the listing
does, since Page Up and Page Down go by them.

    gtk_text.py view|entry TITLE FILE"""

import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gtk  # noqa: E402

# At 96 DPI: Liberation Sans 11 px, and the result window's 262 x 284 less
# the memo's frame (2 px a side) and the margins inside it (2 px across,
# 1 px down).
FONT_CSS = b"* { font-family: 'Liberation Sans'; font-size: 11px; }"
VIEW_WIDTH, VIEW_HEIGHT = 254, 278


def view(text):
    widget = Gtk.TextView(editable=False, cursor_visible=True)
    # Its accessible object takes the caret to be at 0 until it sees it
    # move, and tells no move to where it thinks it is: made now, it sees
    # the caret go to the end.
    widget.get_accessible()
    buffer = widget.get_buffer()
    buffer.set_text(text)
    buffer.place_cursor(buffer.get_end_iter())
    scrolled = Gtk.ScrolledWindow()
    scrolled.set_size_request(VIEW_WIDTH, VIEW_HEIGHT)
    scrolled.add(widget)
    return scrolled, widget


def entry(text):
    # cin keeps its caret where it was when its window gets the focus back;
    # GTK's would select all.
    Gtk.Settings.get_default().set_property("gtk-entry-select-on-focus", False)
    widget = Gtk.Entry(text=text)
    widget.set_position(-1)
    return widget, widget


def main():
    kind, title, path = sys.argv[1:]
    with open(path, encoding="utf-8") as file:
        text = file.read()
    style = Gtk.CssProvider()
    style.load_from_data(FONT_CSS)
    Gtk.StyleContext.add_provider_for_screen(
        Gtk.Window().get_screen(), style, Gtk.STYLE_PROVIDER_PRIORITY_APPLICATION)
    content, focus = {"view": view, "entry": entry}[kind](text)
    window = Gtk.Window(title=title, resizable=False)
    window.connect("destroy", Gtk.main_quit)
    window.add(content)
    focus.grab_focus()
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main()
