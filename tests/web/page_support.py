"""The page's test harness: build-web/ served from 127.0.0.1 on a free port
by a server the tests start and stop, and Debian's Chromium driven headless
by Selenium through Debian's chromium-driver, one browser of each size and
scheme kept for a whole group of tests."""

import contextlib
import functools
import http.server
import json
import os
import subprocess
import threading

from selenium import webdriver
from selenium.common.exceptions import NoAlertPresentException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

WEB_BUILD = os.environ.get("ORVANTA_WEB_BUILD", "build-web")
CLI = os.environ.get("ORVANTA_CLI", "build/orvanta-cli")
WEB_CORE = os.environ.get("ORVANTA_WEB_CORE", "build/orvanta-web-core")
SCREENSHOTS = os.environ.get("ORVANTA_SCREENSHOTS", "build/screenshots")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        self.server.paths.append(self.path)
        super().do_GET()


class Server:
    """The page's folder on 127.0.0.1, on a port the system picks."""

    def __init__(self, folder=WEB_BUILD):
        handler = functools.partial(QuietHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.httpd.paths = []  # every path asked for, in order
        self.origin = "http://127.0.0.1:%d" % self.httpd.server_address[1]
        self.url = self.origin + "/index.html"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join()


def browser(width=1280, height=900, dark=False):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                "--window-size=%d,%d" % (width, height), "--force-device-scale-factor=1",
                "--no-first-run", "--disable-extensions"):
        options.add_argument(arg)
    if dark:
        options.add_argument("--force-dark-mode")
        options.add_argument("--blink-settings=preferredColorScheme=0")
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_script_timeout(60)
    # The emulated scheme, where the flags are not enough.
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
        "features": [{"name": "prefers-color-scheme", "value": "dark" if dark else "light"}]})
    # Every load asks the server for every file, as a new browser's first does.
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    fit(driver, width, height)
    return driver


def fit(driver, width, height):
    """Sizes the viewport; below 500 px as a phone's, where the window's size
    alone does not set it."""
    driver.set_window_size(width, height)
    if width < 500:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": True})


def blank(driver, origin):
    """Leaves the page for about:blank and drops all that `origin` stored."""
    with contextlib.suppress(NoAlertPresentException):
        driver.switch_to.alert.dismiss()  # one a failed test left open
    driver.get("about:blank")
    # local_storage takes the session storage with it; "all" would also clear
    # the browser's own caches, five times slower.
    driver.execute_cdp_cmd("Storage.clearDataForOrigin", {
        "origin": origin,
        "storageTypes": "cookies,local_storage,indexeddb,cache_storage,service_workers"})


class Browsers:
    """One browser for each width and scheme, started when first asked for
    and kept until close(), which quits them all."""

    def __init__(self):
        self.drivers = {}

    def get(self, width, height, dark=False):
        driver = self.drivers.get((width, dark))
        if driver is None:
            driver = self.drivers[(width, dark)] = browser(width, height, dark)
        else:
            fit(driver, width, height)
        return driver

    def close(self):
        # Every quit is tried, even after one fails; the failure is raised after.
        with contextlib.ExitStack() as quits:
            for driver in self.drivers.values():
                quits.callback(driver.quit)
            self.drivers = {}


# How often a wait looks again: an answer takes tens of milliseconds, not the
# half second Selenium waits between looks unless told.
POLL = 0.05


def wait_answer(driver, timeout=60):
    """Waits until the page shows the answer to its newest request."""
    WebDriverWait(driver, timeout, poll_frequency=POLL).until(lambda d: d.execute_script(
        "const s = window.orvanta; return Boolean(s && s.defaults && !s.inFlight &&"
        " s.pending === null && s.shown === s.lastSolveId);"))


def wait_samples(driver, timeout=120):
    WebDriverWait(driver, timeout, poll_frequency=POLL).until(
        lambda d: d.find_element(By.ID, "dl-samples").get_attribute("href"))


def type_into(driver, name, text):
    """Clears a field and types `text` as a user does, key by key."""
    element = driver.find_element(By.ID, name)
    if element.tag_name == "select":
        from selenium.webdriver.support.ui import Select
        Select(element).select_by_value(text)
    else:
        from selenium.webdriver.common.keys import Keys
        if element.get_attribute("value"):
            element.send_keys(Keys.CONTROL, "a")
            element.send_keys(Keys.BACKSPACE)
        if text:
            element.send_keys(text)
    return element


def first_design(driver):
    row = driver.find_element(By.CSS_SELECTOR, "#designs tbody tr")
    return json.loads(row.get_attribute("data-design"))


def download(driver, link_id):
    """The bytes a download link gives, read from its own object URL."""
    return driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "fetch(document.getElementById(arguments[0]).href).then(r => r.text()).then(done);",
        link_id)


# glibc picks, on a processor with fused multiply-add, variants of exp, log
# and pow compiled to use it, which may round a last bit differently from the
# same routines without it; WebAssembly has no fused multiply-add, and its C
# library runs those routines plainly. The native programs the page is held
# against run with the plain variants, so that the page's numbers equal
# theirs byte for byte.
NATIVE_ENV = dict(os.environ, GLIBC_TUNABLES="glibc.cpu.hwcaps=-AVX2,-FMA")


def cli(*args):
    result = subprocess.run([CLI, *args], capture_output=True, env=NATIVE_ENV)
    return result.returncode, result.stdout.decode("utf-8")


def web_core(what, request, env=NATIVE_ENV):
    result = subprocess.run([WEB_CORE, what], input=json.dumps(request).encode(),
                            capture_output=True, check=True, env=env)
    return result.stdout.decode("utf-8")
