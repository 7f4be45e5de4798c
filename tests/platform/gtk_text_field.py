"""A GTK 3 window with one text field, for the caret tests.

Prints "window XID FIELD_X FIELD_Y FIELD_WIDTH FIELD_HEIGHT" (the field in screen
coordinates) once it shows, and again after each command read from its input:
"caret N" puts the caret before the N-th character, "report" changes nothing. It ends when
its input ends.
"""
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("GdkX11", "3.0")
from gi.repository import GdkX11, GLib, Gtk  # noqa: E402,F401  (GdkX11: get_xid)

window = Gtk.Window(title="Vorlin caret test")
field = Gtk.Entry()
field.set_text("Hello world")
window.add(field)
window.move(100, 200)
window.show_all()


def report():
    _, left, top = field.get_window().get_origin()
    box = field.get_allocation()
    print("window %d %d %d %d %d" % (window.get_window().get_xid(), left + box.x, top + box.y,
                                      box.width, box.height), flush=True)


def on_command(source, condition):
    line = sys.stdin.readline()
    if not line:
        Gtk.main_quit()
        return False
    words = line.split()
    if words and words[0] == "caret":
        field.set_position(int(words[1]))
    report()
    return True


GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, on_command)
GLib.idle_add(lambda: report() and False)
Gtk.main()
