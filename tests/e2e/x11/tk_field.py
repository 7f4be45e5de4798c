#!/usr/bin/python3
"""A Tk text field for the end-to-end tests: whatever it holds is written to OUTPUT after
every change (the whole text, UTF-8, written beside and moved in place), so the test reads
what the application received, never what the program under test thinks it typed.

    tk_field.py OUTPUT [TITLE]
"""
import os
import sys
import tkinter


def main():
    output = sys.argv[1]
    title = sys.argv[2] if len(sys.argv) > 2 else "Vorlin test field"
    root = tkinter.Tk()
    root.title(title)
    root.geometry("640x240+40+40")
    text = tkinter.Text(root, font=("DejaVu Sans", 12), undo=False)
    text.pack(fill="both", expand=True)

    def save(_event=None):
        content = text.get("1.0", "end-1c")
        temporary = output + ".tmp"
        with open(temporary, "w", encoding="utf-8") as file:
            file.write(content)
        os.replace(temporary, output)
        text.edit_modified(False)

    text.bind("<<Modified>>", save)
    # Escape inserts nothing in a Text: mark it, so a test sees that it arrived.
    text.bind("<Escape>", lambda _event: text.insert("insert", "[Esc]"))
    save()
    text.focus_force()
    root.mainloop()


if __name__ == "__main__":
    main()
