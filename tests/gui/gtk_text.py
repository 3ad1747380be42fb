"""GTK's own text widgets holding a text from a file, for the tests that
compare what Orca says for them with what it says for the program: a
read-only text view with the caret at the end, as the listing opens, or an
entry with the caret at the end, as the box is after a search. Both have
the program's font; the view shows as many pixels of text as the listing
does, since Page Up and Page Down go by them. Given a text to find, F3
and Shift+F3 select its next and previous occurrence in the view as the
program does, round either end.

    gtk_text.py view|entry TITLE FILE [FIND]"""

import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402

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


def find_keys(widget, pattern):
    """F3 and Shift+F3: from the selection (the caret when none), the next
    occurrence after it, or one byte past its start when it is one; and the
    mirror of that backwards."""
    def on_key(widget, event):
        if Gdk.keyval_name(event.keyval) != "F3":
            return False
        buffer = widget.get_buffer()
        text = buffer.get_text(buffer.get_start_iter(), buffer.get_end_iter(), True)
        bounds = buffer.get_selection_bounds()
        if bounds:
            start, end = (i.get_offset() for i in bounds)
        else:
            start = end = buffer.get_iter_at_mark(buffer.get_insert()).get_offset()
        is_match = text[start:end] == pattern
        if event.state & Gdk.ModifierType.SHIFT_MASK:
            before = end - 1 if is_match else start
            at = text.rfind(pattern, 0, before)
            at = text.rfind(pattern) if at < 0 else at
        else:
            at = text.find(pattern, start + 1 if is_match else end)
            at = text.find(pattern) if at < 0 else at
        buffer.select_range(buffer.get_iter_at_offset(at + len(pattern)),
                            buffer.get_iter_at_offset(at))
        widget.scroll_mark_onscreen(buffer.get_insert())
        return True
    widget.connect("key-press-event", on_key)


def entry(text):
    # cin keeps its caret where it was when its window gets the focus back;
    # GTK's would select all.
    Gtk.Settings.get_default().set_property("gtk-entry-select-on-focus", False)
    widget = Gtk.Entry(text=text)
    widget.set_position(-1)
    return widget, widget


def main():
    kind, title, path, *find = sys.argv[1:]
    with open(path, encoding="utf-8") as file:
        text = file.read()
    style = Gtk.CssProvider()
    style.load_from_data(FONT_CSS)
    Gtk.StyleContext.add_provider_for_screen(
        Gtk.Window().get_screen(), style, Gtk.STYLE_PROVIDER_PRIORITY_APPLICATION)
    content, focus = {"view": view, "entry": entry}[kind](text)
    if find:
        find_keys(focus, find[0])
    window = Gtk.Window(title=title, resizable=False)
    window.connect("destroy", Gtk.main_quit)
    window.add(content)
    focus.grab_focus()
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main()
