"""The page's figures in headless Chromium (Debian's chromium through
Selenium), printed as rows of run_benchmarks.sh's table:
 - navigation to the first table row, the page served from 127.0.0.1, each
   run in a fresh tab with its cache emptied;
 - a keystroke in the frequency field to the re-ranked table (E96/E12,
   AstableV1), as the page measures it from the input event to the table
   written;
 - the module and script's size, raw and gzip-compressed (gzip -9).
Usage: web_bench.py BUILD_WEB [NAVIGATIONS [KEYSTROKES]]."""

import gzip
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import page_support as ps  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402


def row(case, values, unit, note):
    values = sorted(values)
    fmt = (lambda v: "%.1f" % v) if unit == "ms" else (lambda v: "%d" % v)
    print("| %-7s | %-50s | %9s | %9s | %9s | %-7s | %s |" % (
        "web", case, fmt(values[0]), fmt(statistics.median(values)), fmt(values[-1]), unit, note))


def verdict(value, limit):
    return "met" if value < limit else "NOT MET"


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "build-web"
    navigations = int(sys.argv[2]) if len(sys.argv) > 2 else 11
    keystrokes = int(sys.argv[3]) if len(sys.argv) > 3 else 60
    server = ps.Server(folder)
    driver = ps.browser()
    try:
        first = []
        for _ in range(navigations):
            driver.execute_cdp_cmd("Network.clearBrowserCache", {})
            driver.get("about:blank")
            driver.get(server.url)
            ps.wait_answer(driver)
            first.append(driver.execute_script("return window.orvanta.firstRow"))
        median = statistics.median(first)
        row("navigation to the first table row", first, "ms",
            "target < 500: %s" % verdict(median, 500))

        ps.type_into(driver, "rSeries", "E96")
        ps.wait_answer(driver)
        field = ps.type_into(driver, "freq", "1k")
        ps.wait_answer(driver)
        shares = {"editToTable": [], "coreTook": [], "tableTook": [], "editToDrawn": []}
        for i in range(keystrokes):
            field.send_keys("2" if i % 2 == 0 else Keys.BACKSPACE)
            ps.wait_answer(driver)
            for name, values in shares.items():
                values.append(driver.execute_script("return window.orvanta." + name))
        median = statistics.median(shares["editToTable"])
        row("keystroke to re-ranked table, E96/E12", shares["editToTable"], "ms",
            "target < 30 (median): %s" % verdict(median, 30))
        row("  of it the core's call, in the worker", shares["coreTook"], "ms", "")
        row("  of it the page's reading and table", shares["tableTook"], "ms", "")
        row("keystroke to notes, plots and downloads drawn", shares["editToDrawn"], "ms",
            "they follow the table")
    finally:
        driver.quit()
        server.close()

    files = ["orvanta.js", "app.js"]
    raw = sum(os.path.getsize(os.path.join(folder, f)) for f in files)
    packed = sum(len(gzip.compress(open(os.path.join(folder, f), "rb").read(), 9)) for f in files)
    row("size, orvanta.js (module inside) + app.js", [raw], "bytes",
        "target < 1 MB: %s" % verdict(raw, 1_000_000))
    row("size, the same gzip -9", [packed], "bytes", "target < 400 kB: %s" % verdict(packed, 400_000))


if __name__ == "__main__":
    main()
