#!/usr/bin/python3
# The real program read as a screen reader reads it: a private X server, a
# private D-Bus session with the accessibility bus, the program on the xcb
# platform with accessibility on, and a client on libatspi that finds each
# result display by its role and name and reads its caption as text.
#
#   screen_reader_test.py PROGRAM results       first start, the wiper moved
#                                               over AT-SPI and by the mouse
#                                               wheel, each change announced
#   screen_reader_test.py PROGRAM huge-setting  a ten-million-digit stored R1
#                                               beside a normal start: the
#                                               captions, the message, memory
#
# The X server, the buses and the clean-up are atspi_session's.
import os
import subprocess
import sys
import time

from atspi_session import AtspiSession, GLib, fail, pump, wait_until, walk

# How long to wait for the program or a caption before calling it hung. No
# test asserts speed; these only keep a hang from stalling the run.
STARTUP_SECONDS = 60
CHANGE_SECONDS = 20
# The stored R1 of the huge-setting case, in digits.
HUGE_DIGITS = 10_000_000
# The displays by their accessible names, and what they show at first start.
FIRST_START = {
    "RV1 effective value": "RV1= 5.0K",
    "Frequency": "0.929032 Hz",
    "Period": "1.076 Sec",
    "Duty cycle": "67.74% Hi",
}


class Program:
    """The program under test with a home of its own, optionally with a
    settings file, and its standard error kept."""

    def __init__(self, session, path, name, settings=None):
        scratch = session.scratch
        self.home = os.path.join(scratch, name)
        config = os.path.join(self.home, ".config")
        os.makedirs(config)
        os.chmod(self.home, 0o700)
        self.settings_path = os.path.join(config, "Orvanta", "Orvanta.conf")
        if settings is not None:
            os.makedirs(os.path.dirname(self.settings_path))
            with open(self.settings_path, "wb") as file:
                file.write(settings)
        self.errors_path = os.path.join(scratch, name + ".stderr")
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   HOME=self.home, XDG_RUNTIME_DIR=self.home, XDG_CONFIG_HOME=config,
                   LC_ALL="C.UTF-8")
        with open(self.errors_path, "wb") as errors:
            self.started = time.monotonic()
            self.process = session.start([path], env=env, stdout=subprocess.DEVNULL,
                                         stderr=errors)

    def peak_rss_kib(self):
        with open("/proc/%d/status" % self.process.pid) as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        fail("no VmHWM for the program")

    def sanitized(self):
        """Whether the program runs with AddressSanitizer's runtime, linked in
        as a library (GCC) or into the program itself (clang)."""
        with open("/proc/%d/maps" % self.process.pid) as maps:
            if any("asan" in line for line in maps):
                return True
        with open("/proc/%d/exe" % self.process.pid, "rb") as program:
            return b"__asan_init" in program.read()

    def own_lines(self):
        """The lines the program itself wrote to standard error (not Qt's)."""
        with open(self.errors_path, "rb") as errors:
            return [l.decode() for l in errors.read().splitlines() if l.startswith(b"Orvanta: ")]


def find_application(Atspi, program):
    def probe():
        if program.process.poll() is not None:
            fail("the program ended with status %d" % program.process.returncode)
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_process_id() == program.process.pid:
                    return app
            except GLib.Error:
                pass
        return None

    return wait_until("the program on the accessibility bus", STARTUP_SECONDS, probe)


def find(Atspi, app, role, name):
    def probe():
        for node in walk(app):
            if node.get_role() == role and node.get_name() == name:
                return node
        return None

    return wait_until("%s %r" % (role.value_nick, name), STARTUP_SECONDS, probe)


def displays(Atspi, app):
    """The four result displays: labels found by their accessible names, each
    inside the window and with a description of what it shows."""
    frame = wait_until("the main window", STARTUP_SECONDS,
                       lambda: next((n for n in walk(app) if n.get_role() == Atspi.Role.FRAME),
                                    None))
    window = frame.get_extents(Atspi.CoordType.SCREEN)
    found = {}
    for name in FIRST_START:
        label = find(Atspi, app, Atspi.Role.LABEL, name)
        if not label.get_description():
            fail(name + " has no description")
        box = label.get_extents(Atspi.CoordType.SCREEN)
        if not (window.x <= box.x and box.x + box.width <= window.x + window.width
                and window.y <= box.y and box.y + box.height <= window.y + window.height):
            fail(name + " lies outside the window")
        found[name] = label
    return found


def caption(Atspi, label):
    return Atspi.Text.get_text(label, 0, -1)


def read_captions(Atspi, labels):
    return {name: caption(Atspi, label) for name, label in labels.items()}


def wait_for_captions(Atspi, labels, expected, what):
    seen = {}

    def probe():
        seen.update(read_captions(Atspi, labels))
        return all(seen[name] == text for name, text in expected.items())

    deadline = time.monotonic() + CHANGE_SECONDS
    while not probe():
        if time.monotonic() > deadline:
            fail("%s: read %r, expected %r" % (what, seen, expected))
        pump(0.05)
    print("%s: read %s" % (what, "; ".join("%s = %r" % kv for kv in sorted(seen.items()))),
          flush=True)


def results(session, path):
    Atspi = session.Atspi
    # A screen reader listens for text changes; each new result must reach it.
    # Listening before the program starts, the program knows of the listener
    # from its first moment.
    heard = []

    def on_insert(event):
        try:
            heard.append((event.source.get_name(), event.any_data))
        except GLib.Error:
            pass

    listener = Atspi.EventListener.new(on_insert)
    listener.register("object:text-changed:insert")

    program = Program(session, path, "results")
    app = find_application(Atspi, program)
    labels = displays(Atspi, app)
    wait_for_captions(Atspi, labels, FIRST_START, "first start")

    wiper = find(Atspi, app, Atspi.Role.SCROLL_BAR, "RV1 wiper")
    if Atspi.Value.get_current_value(wiper) != 500:
        fail("the wiper is not at 500")
    if not Atspi.Value.set_current_value(wiper, 1000):
        fail("the wiper refused the value 1000")
    at_full = {"RV1 effective value": "RV1= 10.0K", "Frequency": "0.9 Hz",
               "Period": "1.111 Sec", "Duty cycle": "68.75% Hi"}
    wait_for_captions(Atspi, labels, at_full, "wiper set to 1000 over AT-SPI")
    wait_until("the four new results announced", CHANGE_SECONDS,
               lambda: all((name, text) in heard for name, text in at_full.items()))
    print("announced: %s" % "; ".join("%s: %r" % pair for pair in heard), flush=True)

    # Real X input: four notches of the wheel rolled down over the wiper move
    # it right by three steps each, as on any horizontal scroll bar.
    if not Atspi.Value.set_current_value(wiper, 100):
        fail("the wiper refused the value 100")
    wait_for_captions(Atspi, labels, {"RV1 effective value": "RV1= 1.0K"},
                      "wiper set to 100 over AT-SPI")
    box = wiper.get_extents(Atspi.CoordType.SCREEN)
    x, y = box.x + box.width // 2, box.y + box.height // 2
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "--repeat", "4",
                    "--delay", "50", "5"], check=True, timeout=CHANGE_SECONDS)
    wait_until("the wiper at 112", CHANGE_SECONDS,
               lambda: Atspi.Value.get_current_value(wiper) == 112)
    wait_for_captions(Atspi, labels,
                      {"RV1 effective value": "RV1= 1.1K", "Frequency": "0.952885 Hz",
                       "Period": "1.049 Sec", "Duty cycle": "66.91% Hi"},
                      "four wheel notches down over the wiper (value 112)")
    listener.deregister("object:text-changed:insert")
    if program.process.poll() is not None:
        fail("the program ended while it was read")


def huge_setting(session, path):
    Atspi = session.Atspi
    measured = {}
    for name, settings in (("normal", None),
                           ("huge", b"[Properties]\nRV1=" + b"7" * HUGE_DIGITS + b"\n")):
        program = Program(session, path, name, settings)
        app = find_application(Atspi, program)
        labels = displays(Atspi, app)
        wait_for_captions(Atspi, labels, FIRST_START, name + " start")
        seconds = time.monotonic() - program.started
        r1 = find(Atspi, app, Atspi.Role.TEXT, "R1, kilo-ohms")
        r1_text = Atspi.Text.get_text(r1, 0, -1)
        if r1_text != "50":
            fail("%s start: R1 shows %r, not the default" % (name, r1_text[:40]))
        pump(1.0)  # let the start settle before reading its peak
        measured[name] = program.peak_rss_kib()
        sanitized = program.sanitized()
        lines = program.own_lines()
        expected = [] if settings is None else [
            "Orvanta: ignored RV1 in %s: longer than 32767 characters" % program.settings_path]
        if lines != expected:
            fail("%s start wrote %r, expected %r" % (name, lines, expected))
        print("%s start: captions read after %.1f s, peak RSS %d KiB, messages %r"
              % (name, seconds, measured[name], lines), flush=True)
        if program.process.poll() is not None:
            fail("the program ended while it was read")
        session.end(program.process)
    # The refused value costs what reading the file costs (its bytes, the
    # settings' UTF-16 copy, the UTF-8 text handed to the window logic) and
    # nothing after: six bytes a stored byte leave room for the allocator,
    # far below the hundreds of megabytes that laying the text out took.
    # AddressSanitizer keeps every freed block in quarantine, so there the peak
    # counts all memory ever allocated rather than what is live: the figures
    # are printed, and the normal build's run holds them to the bound.
    allowance = 6 * HUGE_DIGITS // 1024
    if sanitized:
        print("AddressSanitizer build: peak RSS reported, not compared", flush=True)
    elif measured["huge"] > measured["normal"] + allowance:
        fail("peak RSS %d KiB with the huge value, %d KiB without"
             % (measured["huge"], measured["normal"]))


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in ("results", "huge-setting"):
        fail("usage: screen_reader_test.py PROGRAM results|huge-setting")
    path = os.path.abspath(sys.argv[1])
    with AtspiSession(screen="1024x768x24") as session:
        if sys.argv[2] == "results":
            results(session, path)
        else:
            huge_setting(session, path)
    print("PASS", flush=True)


if __name__ == "__main__":
    main()
