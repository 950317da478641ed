#!/usr/bin/python3
# The design window read as a screen reader reads it: a private X server and
# D-Bus session with the accessibility bus, `orvanta --design` on the xcb
# platform with accessibility on, and a client on libatspi that finds every
# input by its name (a combo box by the label that names it) and reads the
# designs table's first row, which must be the best design orvanta-cli finds
# for the same target.
#
#   design_window_atspi_test.py ORVANTA ORVANTA_CLI
#
# Every process started here runs in a session of its own and is ended by its
# process id.
import json
import os
import select
import signal
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Gio", "2.0")
gi.require_version("GLib", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

WAIT_SECONDS = 60
INPUT_NAMES = [
    "Circuit", "Chip model", "Supply voltage", "Target frequency", "Target duty cycle",
    "Tuning range", "Resistor series", "Capacitor series", "Potentiometer series",
    "Resistor minimum", "Resistor maximum", "Capacitor minimum", "Capacitor maximum",
    "Resistor tolerance", "Capacitor tolerance", "Potentiometer tolerance", "Temperature range",
]
HEADERS = ["Rank", "R1", "Potentiometer", "R2", "C", "Frequency", "Duty", "Error"]
PREFIXES = {"p": 1e-12, "n": 1e-9, "µ": 1e-6, "m": 1e-3, "": 1, "k": 1e3, "M": 1e6, "G": 1e9}

started = []


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def start(args, **kw):
    process = subprocess.Popen(args, start_new_session=True, **kw)
    started.append(process)
    return process


def end_all():
    for process in reversed(started):
        if process.poll() is None:
            os.kill(process.pid, signal.SIGTERM)
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def pump(seconds):
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not context.iteration(False):
            time.sleep(0.01)


def wait_until(what, probe):
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            fail("timed out waiting for " + what)
        pump(0.1)


def first_line(args, what):
    """Starts `args` with a pipe's write end as {fd}; the first line it writes."""
    read_end, write_end = os.pipe()
    start([a.format(fd=write_end) for a in args], pass_fds=[write_end])
    os.close(write_end)
    line = b""
    deadline = time.monotonic() + WAIT_SECONDS
    while not line.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([read_end], [], [], left)[0]:
            fail("timed out waiting for " + what)
        chunk = os.read(read_end, 256)
        if not chunk:
            fail(what + " ended before it was ready")
        line += chunk
    os.close(read_end)
    return line.decode().strip()


def part_value(text):
    """"56 kΩ" -> 56000.0, "150 nF" -> 1.5e-07."""
    number, unit = text.split(" ")
    prefix = unit[:-1] if len(unit) > 1 else ""
    return float(number) * PREFIXES[prefix]


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.get_child_count()):
        yield from walk(node.get_child_at_index(i), depth + 1)


def main(orvanta, cli):
    scratch = tempfile.mkdtemp(prefix="orvanta-design-atspi-")
    display = first_line(["Xvfb", "-displayfd", "{fd}", "-screen", "0", "1600x1000x24", "-dpi",
                          "96", "-nolisten", "tcp", "-noreset"], "Xvfb")
    bus = first_line(["dbus-daemon", "--session", "--nofork", "--print-address={fd}"],
                     "dbus-daemon")
    os.environ.update(DISPLAY=":" + display, DBUS_SESSION_BUS_ADDRESS=bus, HOME=scratch,
                      XDG_RUNTIME_DIR=scratch, XDG_CONFIG_HOME=os.path.join(scratch, "config"))
    start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1"],
          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    session = Gio.DBusConnection.new_for_address_sync(
        bus, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    wait_until("org.a11y.Bus", lambda: session.call_sync(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        GLib.Variant("(s)", ("org.a11y.Bus",)), GLib.VariantType("(b)"),
        Gio.DBusCallFlags.NONE, 5000, None).unpack()[0])
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    Atspi.init()
    Atspi.set_timeout(10000, 30000)

    start([orvanta, "--design"], env=dict(os.environ, QT_QPA_PLATFORM="xcb",
                                          QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C.UTF-8"),
          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def application():
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == "Orvanta" and app.get_child_count() > 0:
                return app
        return None

    def table_with_rows():
        app = application()
        if app is None:
            return None
        for node in walk(app):
            if node.get_role() == Atspi.Role.TABLE and node.get_name() == "Designs":
                if Atspi.Table.get_n_rows(node) > 0:
                    return node
        return None

    table = wait_until("the designs table with rows", table_with_rows)
    nodes = list(walk(application()))

    # Every input by its name: a text box by its own, a combo box by the
    # label that names it.
    texts = {n.get_name() for n in nodes if n.get_role() == Atspi.Role.TEXT}
    labelled_combos = set()
    for n in nodes:
        if n.get_role() != Atspi.Role.LABEL:
            continue
        for relation in n.get_relation_set():
            if relation.get_relation_type() != Atspi.RelationType.LABEL_FOR:
                continue
            for t in range(relation.get_n_targets()):
                if relation.get_target(t).get_role() == Atspi.Role.COMBO_BOX:
                    labelled_combos.add(n.get_name())
    missing = [name for name in INPUT_NAMES if name not in texts | labelled_combos]
    if missing:
        fail("inputs not found by name: %s (text boxes: %s; labelled combo boxes: %s)"
             % (missing, sorted(texts), sorted(labelled_combos)))

    target = next(n for n in nodes if n.get_role() == Atspi.Role.TEXT
                  and n.get_name() == "Target frequency")
    duty = next(n for n in nodes if n.get_role() == Atspi.Role.TEXT
                and n.get_name() == "Target duty cycle")
    target_text = Atspi.Text.get_text(target, 0, -1)
    duty_text = Atspi.Text.get_text(duty, 0, -1)

    # The first row, cell by cell, under its column headers.
    columns = range(Atspi.Table.get_n_columns(table))
    headers = [Atspi.Table.get_column_header(table, c).get_name() for c in columns]
    if headers != HEADERS:
        fail("headers %s" % headers)
    row = [Atspi.Table.get_accessible_at(table, 0, c).get_name() for c in columns]

    expected = json.loads(subprocess.run(
        [cli, "solve", "AstableV1", "--freq", target_text, "--duty", duty_text, "--json"],
        check=True, capture_output=True, text=True).stdout)["designs"][0]
    for column, key in (("R1", "r1"), ("R2", "r2"), ("C", "cap")):
        shown = part_value(row[HEADERS.index(column)])
        if abs(shown / expected[key] - 1) > 1e-9:
            fail("first row %s is %s, orvanta-cli says %s" % (column, row, expected[key]))
    if row[0] != "1" or row[HEADERS.index("Potentiometer")] != "\u2014":
        fail("first row %s" % row)
    print("first row: %s (target %s, duty %s)" % (" | ".join(row), target_text, duty_text))
    print("PASS")


if __name__ == "__main__":
    try:
        main(sys.argv[1], sys.argv[2])
    finally:
        end_all()
