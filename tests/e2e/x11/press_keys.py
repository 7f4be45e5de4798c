#!/usr/bin/python3
"""Presses and releases physical keys by their X keycodes, as a keyboard would (through
XTest), for what xdotool types through keycodes of its own: a dead key must come from the
layout's own key for a program to see the key the user pressed.

    press_keys.py KEYCODE...
"""
import sys
import time

from Xlib import X, display
from Xlib.ext import xtest


def main():
    connection = display.Display()
    for keycode in (int(argument) for argument in sys.argv[1:]):
        xtest.fake_input(connection, X.KeyPress, keycode)
        connection.sync()
        time.sleep(0.02)
        xtest.fake_input(connection, X.KeyRelease, keycode)
        connection.sync()
        time.sleep(0.02)


if __name__ == "__main__":
    main()
