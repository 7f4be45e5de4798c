#!/usr/bin/python3
"""End to end on X11: the real `vorlin` against real X clients (xterm and a Tk text field),
the user typing through XTest with xdotool. Each case starts a fresh program on a data
folder of its own and reads back what the client received, never what the program thinks
it typed. Needs DISPLAY (scripts/with-xvfb.sh gives a private one), xdotool, xterm,
python3-tk and setxkbmap.

    x11_end_to_end.py VORLIN VORLINCTL [CASE...]
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# The program the Tk field runs in, as the application watch reads its path.
PYTHON = os.path.realpath(sys.executable)


class Failure(Exception):
    pass


def escape(text):
    """An attribute value as the item file stores text: references for what is not ASCII."""
    out = []
    for character in text:
        code = ord(character)
        if character in '<>&"' or code < 32 or code > 126:
            if code > 0xFFFF:
                code -= 0x10000
                out.append("&#x%X;&#x%X;" % (0xD800 + (code >> 10), 0xDC00 + (code & 0x3FF)))
            else:
                out.append("&#x%X;" % code)
        else:
            out.append(character)
    return "".join(out)


class Run:
    def __init__(self, vorlin, vorlinctl):
        self.vorlin = vorlin
        self.vorlinctl = vorlinctl
        self.work = tempfile.mkdtemp(prefix="vorlin-x11-e2e-")
        self.processes = []

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.kill()
                process.wait()
        shutil.rmtree(self.work, ignore_errors=True)

    def key(self, text):
        return subprocess.check_output([self.vorlinctl, "key", text], text=True).strip()

    def data_folder(self, name, items, apps=()):
        folder = os.path.join(self.work, name)
        os.makedirs(folder)
        records = []
        for item in items:
            kind = item.get("kind", 0)
            trigger = item["trigger"]
            records.append(
                '<item key="%s" name="%s" mnemonic="%s" kind="%d" trigger="%s" '
                'replacement="%s" eraseinput="%s" casesensitive="False" />'
                % (self.key(item.get("name", trigger) if kind == 2 else trigger),
                   escape(item.get("name", trigger)), escape(trigger), kind,
                   item.get("triggers", "9,13,32"), escape(item.get("text", "")),
                   "True" if item.get("erase") else "False"))
        with open(os.path.join(folder, "Vorlin.xml"), "w", encoding="ascii", newline="") as f:
            f.write("<vorlin>\r\n" + "\r\n".join(records) + "\r\n</vorlin>\r\n")
        if apps:
            with open(os.path.join(folder, "Apps.xml"), "w", encoding="ascii", newline="") as f:
                f.write("<apps>\r\n")
                for path, action in apps:
                    f.write('<app path="%s" action="%d" />\r\n' % (escape(path), action))
                f.write("</apps>\r\n")
        # No splash window in front of the client.
        with open(os.path.join(folder, "Options.xml"), "w", encoding="ascii", newline="") as f:
            f.write('<options>\r\n<options showsplash="False" />\r\n</options>\r\n')
        return folder

    def start_vorlin(self, folder):
        home = os.path.join(folder, "home")
        runtime = os.path.join(folder, "run")
        os.makedirs(home, exist_ok=True)
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        environment = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime)
        log = open(os.path.join(folder, "vorlin.log"), "w")
        process = subprocess.Popen([self.vorlin, "-inifile", folder], env=environment,
                                   stdout=log, stderr=subprocess.STDOUT)
        self.processes.append(process)
        wait_for(lambda: "ready" in read(os.path.join(folder, "vorlin.log")), 20,
                 "vorlin did not start: " + read(os.path.join(folder, "vorlin.log")))
        return process, environment

    def start_target(self, kind, name):
        output = os.path.join(self.work, name + ".txt")
        title = "vorlin-target-" + name
        if kind == "xterm":
            command = ["xterm", "-u8", "-T", title, "-geometry", "80x10+40+40",
                       "-e", sys.executable, os.path.join(HERE, "pty_recorder.py"), output]
        else:
            command = [sys.executable, os.path.join(HERE, "tk_field.py"), output, title]
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(process)
        window = subprocess.check_output(
            ["xdotool", "search", "--sync", "--onlyvisible", "--name", title], text=True,
            timeout=20).split()[0]
        subprocess.check_call(["xdotool", "windowfocus", "--sync", window])
        wait_for(lambda: os.path.exists(output), 10, "the target wrote nothing")
        return output, window


def read(path):
    try:
        with open(path, encoding="utf-8") as file:
            return file.read()
    except (FileNotFoundError, UnicodeDecodeError):
        return ""


def wait_for(condition, seconds, message):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.05)
    raise Failure(message)


def settled(path, expected, seconds=6):
    """The file's text once it equals `expected`, or once it stopped changing."""
    deadline = time.monotonic() + seconds
    last, since = None, time.monotonic()
    while time.monotonic() < deadline:
        text = read(path)
        if text == expected:
            time.sleep(0.3)  # nothing more may come
            return read(path)
        if text != last:
            last, since = text, time.monotonic()
        elif time.monotonic() - since > 1.5:
            return text
        time.sleep(0.05)
    return read(path)


def type_text(text, delay=12):
    subprocess.check_call(["xdotool", "type", "--delay", str(delay), "--", text])


def press(*keys):
    subprocess.check_call(["xdotool", "key", "--delay", "30"] + list(keys))


def expect(path, expected):
    text = settled(path, expected)
    if text != expected:
        raise Failure("expected %r, got %r" % (expected, text))


# The cases: each gets a fresh program and client.
BRB = {"trigger": "brb", "text": "be right back"}


def case_replacement(run, target="xterm"):
    folder = run.data_folder("replacement-" + target, [BRB])
    output, _ = run.start_target(target, "replacement-" + target)
    run.start_vorlin(folder)
    type_text("see you brb ")
    expect(output, "see you be right back ")


def case_replacement_erasing_trigger(run):
    folder = run.data_folder("erase", [dict(BRB, erase=True)])
    output, _ = run.start_target("xterm", "erase")
    run.start_vorlin(folder)
    type_text("I brb now")
    expect(output, "I be right backnow")


def case_fast_replace(run):
    folder = run.data_folder("fast", [{"trigger": "(c)", "text": "\u00a9", "kind": 7}])
    output, _ = run.start_target("xterm", "fast")
    run.start_vorlin(folder)
    type_text("Text (c) 2026")
    expect(output, "Text \u00a9 2026")


def case_shift_held_for_a_trigger(run):
    # ")" is typed with Shift held: the typer lets go of it and presses it again for the
    # user; nothing may stay held afterwards (later text would come out in capitals).
    folder = run.data_folder("shift", [{"trigger": "(c)", "text": "\u00a9", "kind": 7},
                                       {"trigger": "ty", "text": "thank you"}])
    output, _ = run.start_target("xterm", "shift")
    run.start_vorlin(folder)
    type_text("(c) x ", delay=40)
    type_text("ty ", delay=40)
    type_text("calc", delay=40)
    expect(output, "\u00a9 x thank you calc")


def case_calculator(run):
    folder = run.data_folder("calc", [{"trigger": "calc", "kind": 5, "triggers": "13,32"}])
    output, _ = run.start_target("tk", "calc")
    run.start_vorlin(folder)
    type_text("calc 2*21")
    press("Return")
    expect(output, "42")


def case_compatibility_pastes(run):
    folder = run.data_folder("compatibility", [BRB], apps=[(PYTHON, 1)])
    output, _ = run.start_target("tk", "compatibility")
    run.start_vorlin(folder)
    type_text("brb ")
    expect(output, "brbbe right back ")


def case_blocked_program_gets_nothing(run):
    folder = run.data_folder("blocked", [BRB], apps=[(shutil.which("xterm"), 2)])
    output, _ = run.start_target("xterm", "blocked")
    run.start_vorlin(folder)
    type_text("brb ")
    expect(output, "brb ")


def case_popup_keys(run):
    items = [{"trigger": "wonderful", "name": "wonderful", "kind": 2},
             {"trigger": "wondering", "name": "wondering", "kind": 2}]
    folder = run.data_folder("popup", items)
    output, _ = run.start_target("tk", "popup")
    run.start_vorlin(folder)
    type_text("wond")
    time.sleep(0.3)
    press("Down")
    press("Tab")
    type_text(" x ")
    expect(output, "wondering x ")
    # Escape closes the popup without reaching the application; then it does reach it.
    type_text("wond")
    time.sleep(0.3)
    press("Escape")
    press("Escape")
    expect(output, "wondering x wond[Esc]")


def case_dead_key_layout(run):
    subprocess.check_call(["setxkbmap", "us", "-variant", "intl"])
    try:
        # The replacement holds characters that sit on dead keys of this layout.
        folder = run.data_folder("dead", [{"trigger": "cafe", "text": "it's \"caf\u00e9 cr\u00e8me\""},
                                          {"trigger": "n\u00e9e", "text": "born"}])
        output, _ = run.start_target("xterm", "dead")
        run.start_vorlin(folder)
        type_text("cafe ")
        # n, the layout's dead acute key and e, then e: the trigger typed through a dead
        # key (keycodes: n 57, the apostrophe key 48, e 26, space 65).
        subprocess.check_call([sys.executable, os.path.join(HERE, "press_keys.py"),
                               "57", "48", "26", "26", "65"])
        expect(output, "it's \"caf\u00e9 cr\u00e8me\" born ")
    finally:
        subprocess.check_call(["setxkbmap", "us"])


def case_emoji(run):
    folder = run.data_folder("emoji", [{"trigger": "smile", "text": "\U0001F600 \u20ac5"}])
    output, _ = run.start_target("xterm", "emoji")
    run.start_vorlin(folder)
    type_text("smile ")
    expect(output, "\U0001F600 \u20ac5 ")


def case_typing_on_at_full_speed(run):
    folder = run.data_folder("fast-typist", [BRB])
    output, _ = run.start_target("xterm", "fast-typist")
    run.start_vorlin(folder)
    type_text("brb now and brb then ", delay=0)
    expect(output, "be right back now and be right back then ")


def case_second_start_leaves_one_instance(run):
    folder = run.data_folder("single", [BRB])
    process, environment = run.start_vorlin(folder)
    second = subprocess.run([run.vorlin, "-inifile", folder], env=environment, timeout=20)
    if second.returncode != 0 or process.poll() is not None:
        raise Failure("the second start did not leave the first one running")
    subprocess.check_call(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Vorlin$"],
                          timeout=10, stdout=subprocess.DEVNULL)


def case_sigterm_saves(run):
    folder = run.data_folder("sigterm", [BRB])
    output, _ = run.start_target("xterm", "sigterm")
    process, _ = run.start_vorlin(folder)
    type_text("brb ")
    expect(output, "be right back ")
    process.send_signal(signal.SIGTERM)
    process.wait(timeout=20)
    items = read(os.path.join(folder, "Vorlin.xml"))
    if 'usage="2"' not in items:
        raise Failure("the use of brb was not saved: " + items)
    if not os.path.exists(os.path.join(folder, "Vorlin.aaee")):
        raise Failure("no automatic archive")


def case_without_record(run):
    # Run on a server without the RECORD extension: the program says why it cannot see
    # keys, and still runs its windows (a second start shows the main window).
    folder = run.data_folder("no-record", [BRB])
    process, environment = run.start_vorlin(folder)
    log = read(os.path.join(folder, "vorlin.log"))
    if "cannot see or type keystrokes" not in log or "RECORD" not in log:
        raise Failure("no clear message: " + log)
    subprocess.run([run.vorlin, "-inifile", folder], env=environment, timeout=20, check=True)
    subprocess.check_call(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Vorlin$"],
                          timeout=10, stdout=subprocess.DEVNULL)
    if process.poll() is not None:
        raise Failure("the program ended")


# The cases each run starts with; "without-record" needs a server without RECORD.
CASES = {
    "replacement": case_replacement,
    "replacement-tk": lambda run: case_replacement(run, "tk"),
    "erase-trigger": case_replacement_erasing_trigger,
    "fast-replace": case_fast_replace,
    "shift-held": case_shift_held_for_a_trigger,
    "calculator": case_calculator,
    "compatibility": case_compatibility_pastes,
    "blocked": case_blocked_program_gets_nothing,
    "popup": case_popup_keys,
    "dead-keys": case_dead_key_layout,
    "emoji": case_emoji,
    "full-speed": case_typing_on_at_full_speed,
    "single-instance": case_second_start_leaves_one_instance,
    "sigterm": case_sigterm_saves,
}
SEPARATE_CASES = {"without-record": case_without_record}


def main():
    vorlin, vorlinctl = sys.argv[1], sys.argv[2]
    names = sys.argv[3:] or list(CASES)
    cases = dict(CASES, **SEPARATE_CASES)
    failures = 0
    for name in names:
        run = Run(vorlin, vorlinctl)
        started = time.monotonic()
        try:
            cases[name](run)
            print("ok   %-18s %.1f s" % (name, time.monotonic() - started), flush=True)
        except (Failure, subprocess.SubprocessError) as error:
            failures += 1
            print("FAIL %-18s %s" % (name, error), flush=True)
            for log in sorted(os.listdir(run.work)):
                path = os.path.join(run.work, log, "vorlin.log")
                if os.path.exists(path):
                    print("     vorlin said: " + read(path).strip().replace("\n", "\n     "))
        finally:
            run.close()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
