"""The page in headless Chromium, driven as a user drives it: values typed
key by key, rows chosen, links followed. Its answers are held against
orvanta-cli on the same requests and against the core built natively
(orvanta-web-core). Run one group: page_test.py TableTest."""

import json
import math
import os
import re
import subprocess
import sys
import unittest
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_support as ps  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

# Requests as a user types them into the page, each with the orvanta-cli
# options that ask the same, and what the row pins.
REQUESTS = [
    ("astable, duty, E96 resistors",
     {"circuit": "AstableV1", "freq": "1k", "duty": "60", "rSeries": "E96"},
     ["solve", "AstableV1", "--freq", "1k", "--duty", "60", "--r-series", "E96"]),
    ("output-fed astable on a TLC555 at 9 V, RKM limit",
     {"circuit": "AstableV2", "model": "tlc555", "supply": "9", "freq": "38k", "cMax": "4u7"},
     ["solve", "AstableV2", "--model", "tlc555", "--supply", "9", "--freq", "38k",
      "--c-max", "4u7"]),
    ("monostable pulse on an NE555 with X7R and stray",
     {"circuit": "Monostable", "model": "ne555", "pulse": "10 ms", "capKind": "x7r",
      "stray": "22p"},
     ["solve", "Monostable", "--model", "ne555", "--pulse", "10 ms", "--cap-kind", "x7r",
      "--stray", "22p"]),
    ("range over a potentiometer with a tolerance box",
     {"circuit": "AstableV1", "target": "range", "range": "500:2k", "rTol": "5",
      "temp": "0:70"},
     ["solve", "AstableV1", "--range", "500:2k", "--r-tol", "5", "--temp", "0:70"]),
    ("monostable range on an ICM7555, E12 resistors, few designs",
     {"circuit": "Monostable", "model": "icm7555", "target": "range", "range": "1m:5m",
      "rSeries": "E12", "top": "3"},
     ["solve", "Monostable", "--model", "icm7555", "--range", "1m:5m", "--r-series", "E12",
      "--top", "3"]),
    ("fixed potentiometer beside R1, its wiper a quarter in",
     {"circuit": "AstableV1", "freq": "1k", "pot": "10k", "wiper": "250"},
     ["solve", "AstableV1", "--freq", "1k", "--pot", "10k", "--wiper", "250"]),
    ("diode-steered astable at 30 % duty with a 1N4148 on an NE555",
     {"circuit": "AstableDiode", "model": "ne555", "freq": "1k", "duty": "30",
      "diode": "1n4148"},
     ["solve", "AstableDiode", "--model", "ne555", "--freq", "1k", "--duty", "30",
      "--diode", "1n4148"]),
    ("control pin driven at 3 V through 1 kΩ on a TLC555",
     {"circuit": "AstableV1", "model": "tlc555", "freq": "2k", "control": "3",
      "controlR": "1k"},
     ["solve", "AstableV1", "--model", "tlc555", "--freq", "2k", "--control", "3",
      "--control-r", "1k"]),
    ("VCO: a range swept by the control voltage",
     {"circuit": "AstableV1", "model": "ne555", "target": "range", "range": "1k:1k5",
      "controlRange": "2:4"},
     ["solve", "AstableV1", "--model", "ne555", "--range", "1k:1k5", "--control-range", "2:4"]),
]

# A number as the writers print it, in a download's text.
NUMBER = re.compile(r"-?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?")


def fill(driver, fields):
    """Types the fields in an order a user would: circuit and kind first."""
    order = ["circuit", "target"] + [k for k in fields if k not in ("circuit", "target")]
    for name in order:
        if name in fields:
            ps.type_into(driver, name, fields[name])
    ps.wait_answer(driver)


def cli_json(args):
    status, out = ps.cli(*args, "--json")
    return status, json.loads(out)


def number_text(value):
    """A number as the CLI reads it back exactly (repr is the shortest)."""
    return repr(float(value))


def own_browsers(test):
    """Marks a test that opens the page itself, in browsers of other sizes or
    schemes: it starts from about:blank."""
    test.own_browsers = True
    return test


class PageCase(unittest.TestCase):
    """One server and one browser of each size and scheme for the class; each
    test starts from the page loaded anew from its address without a
    fragment, nothing stored, the answer shown."""

    width = 1280
    height = 900

    @classmethod
    def setUpClass(cls):
        cls.server = ps.Server()
        cls.addClassCleanup(cls.server.close)
        cls.browsers = ps.Browsers()
        cls.addClassCleanup(cls.browsers.close)

    def setUp(self):
        self.driver = self.browser(self.width, self.height)
        self.server.httpd.paths.clear()
        if not getattr(getattr(self, self._testMethodName), "own_browsers", False):
            self.driver.get(self.server.url)
            ps.wait_answer(self.driver)

    def browser(self, width, height, dark=False):
        """The class's browser of that width and scheme, at about:blank."""
        driver = self.browsers.get(width, height, dark)
        ps.blank(driver, self.server.origin)
        return driver

    def reload(self, url=None):
        ps.blank(self.driver, self.server.origin)
        self.driver.get(url or self.server.url)
        ps.wait_answer(self.driver)


class TableTest(PageCase):
    def test_first_row_is_the_cli_best_design(self):
        for i, (tag, fields, args) in enumerate(REQUESTS):
            with self.subTest(tag):
                if i:  # the first has the page setUp loaded
                    self.reload()
                fill(self.driver, fields)
                status, expected = cli_json(args)
                self.assertEqual(status, 0, tag)
                self.assertEqual(ps.first_design(self.driver), expected["designs"][0], tag)
                rows = self.driver.find_elements(By.CSS_SELECTOR, "#designs tbody tr")
                self.assertEqual(len(rows), len(expected["designs"]), tag)

    def test_choosing_a_row_changes_the_design_shown(self):
        fill(self.driver, {"freq": "2k"})
        second = self.driver.find_elements(By.CSS_SELECTOR, "#designs tbody tr")[1]
        expected = json.loads(second.get_attribute("data-design"))
        second.find_element(By.TAG_NAME, "button").send_keys("\n")
        ps.wait_answer(self.driver)
        chosen = self.driver.find_element(By.CSS_SELECTOR, "#designs tbody tr.chosen")
        self.assertEqual(json.loads(chosen.get_attribute("data-design")), expected)
        design = json.loads(ps.download(self.driver, "dl-design"))
        self.assertEqual(design["designs"], [expected])


class DownloadTest(PageCase):
    def parts_args(self, circuit, design, fields):
        args = [circuit, "--r1", number_text(design["r1"]), "--cap", number_text(design["cap"])]
        if design["r2"] is not None:
            args += ["--r2", number_text(design["r2"])]
        if design["pot"] is not None:
            args += ["--pot", number_text(design["pot"])]
        for key, option in (("model", "--model"), ("supply", "--supply"), ("stray", "--stray"),
                            ("capKind", "--cap-kind"), ("diode", "--diode"),
                            ("control", "--control"), ("controlR", "--control-r")):
            if key in fields:
                args += [option, fields[key]]
        return args

    def test_downloads_equal_the_cli_output(self):
        cases = [
            ("range design on a TLC555: design, sweep, netlist",
             {"circuit": "AstableV1", "model": "tlc555", "target": "range", "range": "1k:3k",
              "stray": "15p"},
             ["solve", "AstableV1", "--model", "tlc555", "--range", "1k:3k", "--stray", "15p"]),
            ("monostable on an NE555 with a C0G capacitor: design, netlist",
             {"circuit": "Monostable", "model": "ne555", "pulse": "1m", "capKind": "c0g"},
             ["solve", "Monostable", "--model", "ne555", "--pulse", "1m", "--cap-kind", "c0g"]),
            ("fixed potentiometer at wiper 700: design, sweep at every wiper, netlist",
             {"circuit": "AstableV1", "model": "ne555", "freq": "500", "pot": "47k",
              "wiper": "700"},
             ["solve", "AstableV1", "--model", "ne555", "--freq", "500", "--pot", "47k",
              "--wiper", "700"]),
            ("AstableDiode at 30 % duty with a 1N4148: design, netlist with its card",
             {"circuit": "AstableDiode", "model": "ne555", "freq": "1k", "duty": "30",
              "diode": "1n4148"},
             ["solve", "AstableDiode", "--model", "ne555", "--freq", "1k", "--duty", "30",
              "--diode", "1n4148"]),
            ("monostable with its control pin at 2.5 V: design, netlist",
             {"circuit": "Monostable", "model": "tlc555", "pulse": "5m", "control": "2.5"},
             ["solve", "Monostable", "--model", "tlc555", "--pulse", "5m", "--control",
              "2.5"]),
        ]
        for i, (tag, fields, args) in enumerate(cases):
            with self.subTest(tag):
                if i:  # the first has the page setUp loaded
                    self.reload()
                fill(self.driver, fields)
                status, design_json = ps.cli(*args, "--top", "1", "--json")
                self.assertEqual(status, 0)
                self.assertEqual(ps.download(self.driver, "dl-design"), design_json)
                design = json.loads(design_json)["designs"][0]
                parts = self.parts_args(fields["circuit"], design, fields)
                # A range design's netlist is at wiper 0, where its table row is.
                wiper = [] if design["pot"] is None else ["--wiper", str(design["wiper"] or 0)]
                status, netlist = ps.cli("netlist", *parts, *wiper)
                self.assertEqual(status, 0)
                self.assertEqual(ps.download(self.driver, "dl-netlist"), netlist)
                if design["pot"] is not None:
                    status, sweep = ps.cli("sweep", *parts, "--csv")
                    self.assertEqual(status, 0)
                    self.assertEqual(ps.download(self.driver, "dl-sweep"), sweep)
                else:
                    self.assertIsNone(
                        self.driver.find_element(By.ID, "dl-sweep").get_attribute("href"))

    def test_samples_equal_the_native_core(self):
        fields = {"circuit": "AstableV1", "freq": "440", "samples": "3000", "cTol": "5"}
        fill(self.driver, fields)
        ps.wait_samples(self.driver)
        native = json.loads(ps.web_core("tolerance", {**self.request(), **fields}))
        self.assertEqual(ps.download(self.driver, "dl-samples"), native["samplesCsv"])
        lines = native["samplesCsv"].splitlines()
        self.assertEqual(sum(1 for l in lines if not l.startswith("#")), 3000 + 1)

    def request(self):
        return json.loads(self.driver.execute_script(
            "const r = {}; for (const e of document.getElementById('request').elements)"
            " if (e.name) r[e.name] = e.value; r.chosen = '0'; return JSON.stringify(r);"))


class FieldTest(PageCase):
    def rows(self):
        return [r.get_attribute("data-design") for r in
                self.driver.find_elements(By.CSS_SELECTOR, "#designs tbody tr")]

    def test_bad_values_are_marked_and_the_last_results_stay(self):
        cases = [
            ("two prefixes", "freq", "4k7k", ["--freq", "4k7k"]),
            ("comma as the decimal point", "freq", "1,5k", ["--freq", "1,5k"]),
            ("supply beyond the TLC555", "supply", "20", ["--model", "tlc555", "--supply", "20"]),
            ("duty above 100 %", "duty", "150", ["--duty", "150"]),
            ("smallest R above the largest", "rMin", "20M", None),
            ("tolerance of 100 %", "rTol", "100", None),
        ]
        fill(self.driver, {"model": "tlc555", "freq": "1k"})
        good = self.rows()
        self.assertTrue(good)
        for tag, name, text, args in cases:
            with self.subTest(tag):
                # A bad text's prefixes may be good values ("1" of "1,5k"),
                # which the page solves as it solves any: the field holds all
                # but the last character, and the last is typed.
                element = self.driver.find_element(By.ID, name)
                self.driver.execute_script("arguments[0].value = arguments[1];", element,
                                           text[:-1])
                element.send_keys(text[-1])
                ps.wait_answer(self.driver)
                self.assertEqual(element.get_attribute("aria-invalid"), "true", tag)
                reason = self.driver.find_element(By.ID, "reason-" + name).text
                self.assertTrue(reason, tag)
                if args is not None:
                    base = {"--freq": "1k", "--model": "tlc555"}
                    base.update(zip(args[::2], args[1::2]))
                    cli_args = ["solve", "AstableV1"] + [x for kv in base.items() for x in kv]
                    run = subprocess.run([ps.CLI, *cli_args], capture_output=True,
                                         env=ps.NATIVE_ENV)
                    err = run.stderr.decode()
                    self.assertNotEqual(run.returncode, 0, tag)
                    self.assertIn(reason, err, tag)
                self.assertEqual(self.rows(), good, tag)
                self.assertFalse(self.driver.find_element(By.ID, "error").get_attribute("hidden"))
                fixed = {"freq": "1k", "supply": "5", "duty": "", "rMin": "1k", "rTol": "1"}[name]
                ps.type_into(self.driver, name, fixed)
                ps.wait_answer(self.driver)
                self.assertIsNone(element.get_attribute("aria-invalid"), tag)
                self.assertEqual(self.rows(), good, tag)

    def type_last_key(self, name, text):
        """Types a bad text's last key onto the rest (its prefixes may be good)."""
        element = self.driver.find_element(By.ID, name)
        self.driver.execute_script("arguments[0].value = arguments[1];", element, text[:-1])
        element.send_keys(text[-1])
        ps.wait_answer(self.driver)
        return element

    def test_bad_diode_pot_and_control_values_are_marked_and_the_last_results_stay(self):
        base = ["solve", "AstableDiode", "--model", "tlc555", "--freq", "1k", "--pot", "10k",
                "--wiper", "500"]
        cases = [
            ("diode not in the table", "diode", "1n4001", "1n4148", None),
            ("fixed drop of 5 V", "diode", "ideal:5", "1n4148", None),
            ("control voltage at the supply", "control", "5", "", ["--control", "5"]),
            ("control voltage below zero", "control", "-0.5", "", ["--control", "-0.5"]),
            ("negative control source", "controlR", "-1", "0", None),
            ("control source with the pin open", "controlR", "1k", "0", None),
            ("wiper beyond the track", "wiper", "1001", "500", None),
            ("potentiometer of no ohms", "pot", "0", "10k", None),
        ]
        fill(self.driver, {"circuit": "AstableDiode", "model": "tlc555", "freq": "1k",
                           "pot": "10k"})
        good = self.rows()
        self.assertTrue(good)
        for tag, name, text, fixed, args in cases:
            with self.subTest(tag):
                element = self.type_last_key(name, text)
                self.assertEqual(element.get_attribute("aria-invalid"), "true", tag)
                reason = self.driver.find_element(By.ID, "reason-" + name).text
                self.assertTrue(reason, tag)
                if args is not None:
                    run = subprocess.run([ps.CLI, *base, *args], capture_output=True,
                                         env=ps.NATIVE_ENV)
                    self.assertNotEqual(run.returncode, 0, tag)
                    self.assertIn(reason, run.stderr.decode(), tag)
                self.assertEqual(self.rows(), good, tag)
                self.assertFalse(self.driver.find_element(By.ID, "error").get_attribute("hidden"))
                ps.type_into(self.driver, name, fixed)
                ps.wait_answer(self.driver)
                self.assertIsNone(element.get_attribute("aria-invalid"), tag)
                self.assertEqual(self.rows(), good, tag)

    def test_window_model_refuses_astable_diode_on_the_model_field(self):
        fill(self.driver, {"circuit": "AstableDiode", "model": "ideal", "freq": "1k"})
        good = self.rows()
        self.assertTrue(good)
        ps.type_into(self.driver, "model", "window")
        ps.wait_answer(self.driver)
        model = self.driver.find_element(By.ID, "model")
        self.assertEqual(model.get_attribute("aria-invalid"), "true")
        reason = self.driver.find_element(By.ID, "reason-model").text
        run = subprocess.run([ps.CLI, "solve", "AstableDiode", "--model", "window", "--freq",
                              "1k"], capture_output=True, env=ps.NATIVE_ENV)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn(reason, run.stderr.decode())
        self.assertEqual(self.rows(), good)
        self.assertEqual(self.driver.find_element(By.ID, "error").text, reason)

    def test_fields_a_circuit_or_target_does_not_take_are_disabled(self):
        cases = [
            ("AstableV1, frequency: pot and wiper, no diode",
             {"circuit": "AstableV1", "freq": "1k"}, {"pot", "wiper"}, {"diode"}),
            ("AstableDiode, frequency: pot, wiper and diode",
             {"circuit": "AstableDiode", "model": "ideal", "freq": "1k"},
             {"pot", "wiper", "diode"}, set()),
            ("Monostable, pulse: pot and wiper", {"circuit": "Monostable", "pulse": "1m"},
             {"pot", "wiper"}, {"diode"}),
            ("range: neither pot nor wiper, the control range shown",
             {"circuit": "AstableDiode", "model": "ideal", "target": "range",
              "range": "1k:2k"}, {"diode", "controlRange"}, {"pot", "wiper"}),
        ]
        for i, (tag, fields, enabled, disabled) in enumerate(cases):
            with self.subTest(tag):
                if i:  # the first has the page setUp loaded
                    self.reload()
                fill(self.driver, fields)
                for name in enabled:
                    element = self.driver.find_element(By.ID, name)
                    self.assertTrue(element.is_enabled() and element.is_displayed(), name)
                for name in disabled:
                    self.assertFalse(self.driver.find_element(By.ID, name).is_enabled(), name)

    def test_a_shared_link_restores_the_diode_pot_and_control_pin(self):
        fields = {"circuit": "AstableDiode", "model": "ne555", "freq": "2k", "duty": "35",
                  "diode": "ideal:0.6", "pot": "5k", "wiper": "250", "control": "3.5",
                  "controlR": "100"}
        fill(self.driver, fields)
        self.assertTrue(self.rows())
        link = self.driver.current_url
        design = ps.download(self.driver, "dl-design")
        self.driver.get("about:blank")
        self.driver.get(link)
        ps.wait_answer(self.driver)
        for name, value in fields.items():
            self.assertEqual(self.driver.find_element(By.ID, name).get_attribute("value"), value,
                             name)
        self.assertEqual(ps.download(self.driver, "dl-design"), design)
        self.assertTrue(self.driver.find_element(By.ID, "note").get_attribute("hidden"))

    def test_a_shared_link_restores_its_design(self):
        fill(self.driver, {"circuit": "Monostable", "model": "lmc555", "pulse": "2m2",
                           "rSeries": "E48", "supply": "3.3"})
        self.driver.find_elements(By.CSS_SELECTOR, "#designs tbody tr button")[2].click()
        ps.wait_answer(self.driver)
        link = self.driver.current_url
        chosen = self.driver.find_element(
            By.CSS_SELECTOR, "#designs tbody tr.chosen").get_attribute("data-design")
        design = ps.download(self.driver, "dl-design")
        # Opened in a browser that never saw the page: the link alone.
        other = ps.browser()
        self.addCleanup(other.quit)
        other.get(link)
        ps.wait_answer(other)
        for name, value in (("circuit", "Monostable"), ("model", "lmc555"), ("pulse", "2m2"),
                            ("rSeries", "E48"), ("supply", "3.3")):
            self.assertEqual(other.find_element(By.ID, name).get_attribute("value"), value)
        self.assertEqual(other.find_element(
            By.CSS_SELECTOR, "#designs tbody tr.chosen").get_attribute("data-design"), chosen)
        self.assertEqual(ps.download(other, "dl-design"), design)
        self.assertTrue(other.find_element(By.ID, "note").get_attribute("hidden"))

    def test_hostile_or_truncated_links_fall_back_to_defaults_with_a_note(self):
        base = self.server.url
        cases = [
            ("truncated circuit name", "#circuit=Monosta"),
            ("broken percent escape", "#freq=%E0%A4%A"),
            ("markup in a value", "#freq=" + urllib.parse.quote("<img src=x onerror=alert(1)>")),
            ("over-long value", "#freq=" + "9" * 5000),
            ("value the core refuses", "#freq=1k&supply=-5&model=ne555"),
            ("diode the core refuses", "#circuit=AstableDiode&model=ideal&diode=1n9999"),
            ("wiper beyond the track", "#pot=10k&wiper=5000"),
            ("markup as the control voltage",
             "#model=ne555&control=" + urllib.parse.quote("<img src=x onerror=alert(1)>")),
            ("control range the core refuses",
             "#model=ne555&target=range&range=1k:2k&controlRange=4:2"),
        ]
        defaults = None
        for tag, fragment in cases:
            with self.subTest(tag):
                self.reload(base + fragment)
                rows = self.rows()
                self.assertTrue(rows, tag)
                if defaults is None and tag == "truncated circuit name":
                    defaults = rows
                self.assertTrue(self.driver.find_element(By.ID, "error").get_attribute("hidden"),
                                tag)
                if tag != "over-long value":  # ignored outright: the defaults, no note needed
                    self.assertFalse(
                        self.driver.find_element(By.ID, "note").get_attribute("hidden"), tag)
                self.assertEqual(self.driver.find_elements(By.TAG_NAME, "img"), [], tag)


class LayoutTest(PageCase):
    def overflow(self):
        return self.driver.execute_script("""
            const w = document.documentElement.clientWidth;
            const out = [];
            if (document.documentElement.scrollWidth > w) out.push('page ' +
                document.documentElement.scrollWidth + ' > ' + w);
            for (const e of document.querySelectorAll('body *')) {
              if (e.closest('.table-wrap') && !e.classList.contains('table-wrap')) continue;
              const r = e.getBoundingClientRect();
              if (r.width && r.right > w + 0.5) out.push(e.tagName + '#' + e.id + ' ' + r.right);
            }
            return out;""")

    @own_browsers
    def test_nothing_overflows_at_360_px(self):
        self.driver = self.browser(360, 800)
        for fields in ({}, {"circuit": "AstableV1", "target": "range", "range": "100:10k"},
                       {"circuit": "AstableDiode", "model": "ne555", "pot": "10k",
                        "control": "3", "diode": "1n4001"}):
            self.reload()
            fill(self.driver, fields)
            self.assertEqual(self.overflow(), [], fields)
        # The last: the diode, pot and control fields in use, the diode marked.
        os.makedirs(ps.SCREENSHOTS, exist_ok=True)
        ps.fit(self.driver, 360, 1000)
        self.driver.save_screenshot(os.path.join(ps.SCREENSHOTS, "web-360-fields.png"))

    def test_every_control_has_a_name(self):
        fill(self.driver, {"freq": "3k3"})
        ps.wait_samples(self.driver)
        tree = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        roles = {"textbox", "combobox", "button", "link", "checkbox", "radio", "slider",
                 "spinbutton", "ListBox", "listbox", "table", "columnheader", "img"}
        controls = [n for n in tree if not n.get("ignored") and
                    n.get("role", {}).get("value") in roles]
        self.assertGreater(len(controls), 30)
        nameless = [n["role"]["value"] for n in controls
                    if not n.get("name", {}).get("value", "").strip()]
        self.assertEqual(nameless, [])
        for element in self.driver.find_elements(By.CSS_SELECTOR, "input, select"):
            label = self.driver.find_elements(
                By.CSS_SELECTOR, 'label[for="%s"]' % element.get_attribute("id"))
            self.assertEqual(len(label), 1, element.get_attribute("id"))
        headers = self.driver.find_elements(By.CSS_SELECTOR, "#designs thead th[scope=col]")
        self.assertGreater(len(headers), 5)
        status = self.driver.find_element(By.ID, "status")
        self.assertEqual(status.get_attribute("aria-live"), "polite")
        self.assertIn("Best:", status.text)

    def test_keyboard_alone_reaches_the_fields_and_rows(self):
        from selenium.webdriver.common.keys import Keys
        body = self.driver.find_element(By.TAG_NAME, "body")
        body.send_keys(Keys.TAB)
        seen = []
        for _ in range(60):
            active = self.driver.switch_to.active_element
            seen.append(active.get_attribute("id") or active.get_attribute("aria-label"))
            active.send_keys(Keys.TAB)
        self.assertIn("freq", seen)
        self.assertIn("Choose design 2", seen)

    def test_runs_from_a_file_url_offline(self):
        self.driver.get("file://" + os.path.abspath(os.path.join(ps.WEB_BUILD, "index.html")) +
                        "#freq=555&rSeries=E48")
        ps.wait_answer(self.driver)
        status, expected = cli_json(["solve", "AstableV1", "--freq", "555", "--r-series", "E48"])
        self.assertEqual(status, 0)
        self.assertEqual(ps.first_design(self.driver), expected["designs"][0])

    def test_asks_for_nothing_but_its_own_files(self):
        fill(self.driver, {"freq": "1k5"})
        ps.wait_samples(self.driver)
        self.assertEqual(sorted(set(self.server.httpd.paths)),
                         ["/app.js", "/index.html", "/orvanta.js", "/style.css"])

    @own_browsers
    def test_screenshots(self):
        os.makedirs(ps.SCREENSHOTS, exist_ok=True)
        for width, height in ((360, 1400), (1280, 1250)):
            for dark in (False, True):
                self.driver = self.browser(width, height, dark)
                self.driver.get(self.server.url + "#model=tlc555&target=range&range=1k:3k&samples=20000")
                ps.wait_answer(self.driver)
                ps.wait_samples(self.driver)
                scheme = self.driver.execute_script(
                    "return matchMedia('(prefers-color-scheme: dark)').matches")
                self.assertEqual(scheme, dark)
                name = "web-%d-%s.png" % (width, "dark" if dark else "light")
                self.driver.save_screenshot(os.path.join(ps.SCREENSHOTS, name))


class NativeTest(PageCase):
    """The WebAssembly core against the native one, on requests that cover
    every circuit, model, target kind and the node's options."""

    def test_wasm_answers_equal_native_answers(self):
        requests = [fields for _, fields, _ in REQUESTS] + [
            {"circuit": "AstableV1", "freq": "32.768k", "model": "ideal", "rSeries": "E192"},
            {"circuit": "AstableV2", "freq": "0.5", "model": "icm7555", "capKind": "alu",
             "supply": "12"},
            {"circuit": "Monostable", "pulse": "1", "model": "lmc555", "cSeries": "E6",
             "stray": "0"},
            {"circuit": "AstableV1", "freq": "2M", "model": "ne555"},
            {"circuit": "AstableV1", "target": "range", "range": "10:20", "model": "ne555",
             "potTol": "10", "cTc": "-750", "temp": "-40:85"},
            {"circuit": "AstableV1", "freq": "4k7k"},
            # Numbers read and written through the library's other path in
            # WebAssembly: exponents, long fractions, tiny and huge values.
            {"circuit": "AstableV1", "freq": "2.5e3", "duty": "66.66666666666666666667",
             "rMin": "0.000001M", "cMax": "1e-3"},
            {"circuit": "AstableV2", "freq": "1e400"},
            {"circuit": "Monostable", "pulse": "1e-400"},
            {"circuit": "Monostable", "pulse": "123456789012345678901234567890e-30 s"},
        ]
        for request in requests:
            with self.subTest(json.dumps(request)):
                text = json.dumps(request)
                wasm = self.driver.execute_async_script(
                    "const done = arguments[arguments.length - 1];"
                    "window.orvanta.ask(arguments[0], arguments[1]).then(done);", "solve", text)
                self.assertEqual(wasm, ps.web_core("solve", request))
        request = {"circuit": "Monostable", "pulse": "3m", "model": "tlc555", "samples": "2000",
                   "rTol": "5", "temp": "-20:60", "rTc": "100"}
        wasm = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "window.orvanta.ask(arguments[0], arguments[1]).then(done);", "tolerance",
            json.dumps(request))
        self.assertEqual(wasm, ps.web_core("tolerance", request))
        defaults = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "window.orvanta.ask('defaults', '').then(done);")
        self.assertEqual(defaults, ps.web_core("defaults", {}))

    def test_fused_routines_move_a_last_digit_at_most(self):
        # The native build as a user runs it, with glibc's fused multiply-add
        # exp and log: where its numbers differ from the page's, they differ
        # by a few units in the last place, and only in the numbers (the
        # plain routines give the page's bytes: above).
        request = {"circuit": "AstableV1", "model": "tlc555", "target": "range",
                   "range": "1k:3k", "stray": "15p"}
        wasm = json.loads(self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "window.orvanta.ask(arguments[0], arguments[1]).then(done);", "solve",
            json.dumps(request)))
        native = json.loads(ps.web_core("solve", request, env=os.environ))
        moved = 0
        for name, text in wasm["downloads"].items():
            with self.subTest(name):
                ours, theirs = NUMBER.split(text), NUMBER.split(native["downloads"][name])
                self.assertEqual(ours, theirs)
                for a, b in zip(NUMBER.findall(text), NUMBER.findall(native["downloads"][name])):
                    if a != b:
                        moved += 1
                        self.assertLessEqual(abs(float(a) - float(b)), 4 * math.ulp(float(a)),
                                             (a, b))
        self.assertLess(moved, 10)


if __name__ == "__main__":
    unittest.main(verbosity=2)
