#!/usr/bin/python3
"""Runs inside xterm for the end-to-end tests: puts the terminal in raw mode and writes the
text it receives to OUTPUT after every read, with Backspace (DEL or BS) taking back the last
character, so the file holds what a user would see typed. With --show it also shows the text
in the terminal.

    pty_recorder.py [--show] OUTPUT
"""
import os
import sys
import termios
import tty


def main():
    show = sys.argv[1] == "--show"
    output = sys.argv[2 if show else 1]
    stdin = sys.stdin.fileno()
    saved = termios.tcgetattr(stdin)
    tty.setraw(stdin)
    text = []
    pending = b""

    def save():
        temporary = output + ".tmp"
        with open(temporary, "w", encoding="utf-8") as file:
            file.write("".join(text))
        os.replace(temporary, output)

    save()
    try:
        while True:
            chunk = os.read(stdin, 4096)
            if not chunk:
                break
            pending += chunk
            try:
                decoded = pending.decode("utf-8")
                pending = b""
            except UnicodeDecodeError:
                continue
            for character in decoded:
                if character in ("\x7f", "\x08"):
                    if text:
                        text.pop()
                elif character == "\r":
                    text.append("\n")
                else:
                    text.append(character)
            if show:
                # The whole text again from the top, so a taken-back line break goes too.
                screen = "\x1b[H\x1b[2J" + "".join(text).replace("\n", "\r\n")
                os.write(sys.stdout.fileno(), screen.encode("utf-8"))
            save()
    finally:
        termios.tcsetattr(stdin, termios.TCSADRAIN, saved)


if __name__ == "__main__":
    main()
