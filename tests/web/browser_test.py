#!/usr/bin/python3
"""Plays the browser build in headless Chromium, driven over the DevTools protocol.

Each case serves build/web on 127.0.0.1, opens the page in a fresh browser profile and checks what a
player would see: pixels of known colours, touches on the on-screen buttons, the bot's JSON line in
the console, the store after a reload, the page with the server gone.

  browser_test.py --case NAME --web-dir build/web [--desktop build/release/haulhome]
  browser_test.py --screens OUT_DIR --web-dir build/web      (menu and run at 390x844 and 1280x720)
  browser_test.py --measure --web-dir build/web              (start-up, frame rate, download size)

Exit 0 when the case holds, 1 when it fails (with what was seen), 77 when it cannot run here.
"""
import argparse
import base64
import functools
import gzip
import http.server
import io
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

try:
    import websocket
    from PIL import Image
except ImportError as missing:  # the browser tools are installed by scripts/setup-web
    print(f"browser tests: {missing}; run scripts/setup-web", file=sys.stderr)
    sys.exit(77)

SKIP = 77


class Failure(Exception):
    pass


class Server:
    """build/web over HTTP on 127.0.0.1, on a port of its own; can stop and start again on that port."""

    def __init__(self, root):
        self.root = root
        self.port = 0
        self.httpd = None

    def start(self):
        if self.httpd:
            return self
        handler = functools.partial(QuietHandler, directory=self.root)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", self.port), handler)
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        return self

    def stop(self):
        if self.httpd:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.httpd = None

    def url(self, path):
        return f"http://127.0.0.1:{self.port}/{path}"


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        pass


def find_chromium():
    for name in (os.environ.get("HH_CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    return None


class Browser:
    """One headless Chromium with a profile of its own, and its first tab over the DevTools protocol."""

    def __init__(self, width=540, height=960, scale=1.0, mobile=True, profile=None):
        chromium = find_chromium()
        if not chromium:
            raise SystemExit(SKIP)
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="haulhome-chromium-")
        flags = [
            "--headless=new", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
            "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--disable-quic", "--disable-default-apps",
            "--disable-extensions", "--mute-audio", "--remote-debugging-port=0",
            f"--user-data-dir={self.profile}", f"--window-size={width},{height}",
        ]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium refuses to start as root with its sandbox
        self.process = subprocess.Popen([chromium, *flags, "about:blank"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.time() > deadline or self.process.poll() is not None:
                raise Failure("Chromium did not start")
            time.sleep(0.05)
        port = open(port_file).read().split()[0]
        deadline = time.time() + 10
        while True:
            targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
            pages = [t for t in targets if t["type"] == "page"]
            if pages:
                break
            if time.time() > deadline:
                raise Failure("Chromium opened no tab")
            time.sleep(0.05)
        self.ws = websocket.create_connection(pages[0]["webSocketDebuggerUrl"], timeout=60,
                                              suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.send("Runtime.enable")
        self.send("Page.enable")
        self.resize(width, height, scale, mobile)

    def resize(self, width, height, scale=1.0, mobile=True):
        self.width, self.height, self.scale = width, height, scale
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile})
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    def _event(self, message):
        if message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"]["args"]
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))

    def send(self, method, params=None):
        self.next_id += 1
        mine = self.next_id
        self.ws.send(json.dumps({"id": mine, "method": method, "params": params or {}}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == mine:
                if "error" in message:
                    raise Failure(f"{method}: {message['error']}")
                return message.get("result", {})
            self._event(message)

    def pump(self, seconds):
        """Reads events (console lines) for a while."""
        end = time.time() + seconds
        self.ws.settimeout(0.05)
        try:
            while time.time() < end:
                try:
                    self._event(json.loads(self.ws.recv()))
                except websocket.WebSocketTimeoutException:
                    pass
        finally:
            self.ws.settimeout(60)

    def evaluate(self, expression, await_promise=True):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": await_promise})
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails'].get('text')} "
                          f"{result['exceptionDetails'].get('exception', {}).get('description', '')}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout, what):
        end = time.time() + timeout
        while time.time() < end:
            try:
                value = self.evaluate(expression, await_promise=True)
            except Failure:
                value = None
            if value:
                return value
            self.pump(0.1)
        raise Failure(f"timed out after {timeout} s waiting for {what} ({expression})\n"
                      f"console:\n  " + "\n  ".join(self.console[-30:]))

    def open(self, url):
        self.send("Page.navigate", {"url": url})
        self.wait_for("document.readyState === 'complete' && location.href.startsWith('http')", 30,
                      "the page")

    def reload(self):
        self.send("Page.reload", {"ignoreCache": False})

    def screenshot(self):
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        image = Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")
        # In page units, whatever the device pixel ratio.
        if image.size != (self.width, self.height):
            image = image.resize((self.width, self.height))
        return image

    def touch(self, x, y, hold=0.12):
        point = [{"x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1, "id": 1}]
        self.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        self.pump(hold)
        self.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def frames(self):
        return self.evaluate("(window.Module && Module.hhFrames) || 0") or 0

    def wait_frames(self, count, timeout=60):
        start = self.frames()
        self.wait_for(f"(window.Module && Module.hhFrames || 0) >= {start + count}", timeout,
                      f"{count} more frames")


def near(colour, expected, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def share_of(image, box, expected, tolerance=40):
    """The share of the pixels in `box` (left, top, right, bottom) near the colour `expected`."""
    region = image.crop(box)
    pixels = list(region.getdata())
    return sum(1 for p in pixels if near(p, expected, tolerance)) / max(1, len(pixels))


# Colours of the game's screens (540 x 960 page).
LOADING_BLUE = (41, 77, 133)
PLAY_GREEN = (22, 124, 50)
JUMP_BLUE = (30, 89, 195)
PLAY_BOX = (140, 790, 400, 860)
JUMP_BOX = (320, 850, 500, 915)
HINT_YELLOW = (247, 214, 68)
HINT_BOX = (240, 670, 520, 740)
WORLD_BOX = (0, 240, 220, 640)


def start_page(browser, server, query=""):
    browser.open(server.url("haulhome.html" + query))
    browser.wait_for("window.Module && Module.hhFrames > 0", 120, "the first frame")


def finish_tutorial(browser, server):
    """A first launch plays the tutorial; the bot plays it here, so that the menu comes next."""
    start_page(browser, server, "?autoplay=1&runs=1&seed=7")
    browser.wait_for("window.hhExitCode !== undefined", 900, "the bot's run")
    browser.wait_for("Module.hhSynced()", 20, "the store written back")


def wait_for_screen(browser, test, timeout, what):
    end = time.time() + timeout
    image = None
    while time.time() < end:
        try:
            image = browser.screenshot()
        except Failure:  # the page is still being replaced
            browser.pump(0.2)
            continue
        if test(image):
            return image
        browser.pump(0.2)
    path = os.path.join(tempfile.gettempdir(), f"haulhome-web-{what.replace(' ', '-')}.png")
    if image:
        image.save(path)
    raise Failure(f"timed out waiting for {what}; the last screen is in {path}")


def case_loading_then_menu(server, args):
    browser = Browser()
    try:
        browser.open(server.url("haulhome.html"))
        wait_for_screen(browser, lambda im: share_of(im, (0, 0, 540, 300), LOADING_BLUE, 25) > 0.8, 120,
                        "the loading screen")
        # The first launch leaves the loading screen for the tutorial run.
        wait_for_screen(browser, lambda im: share_of(im, (0, 0, 540, 300), LOADING_BLUE, 25) < 0.2, 60,
                        "the loading screen to end")
        browser.close()
        browser = None
        browser = Browser()
        finish_tutorial(browser, server)
        start_page(browser, server)
        wait_for_screen(browser, lambda im: share_of(im, PLAY_BOX, PLAY_GREEN) > 0.5, 60, "the menu's PLAY")
    finally:
        if browser:
            browser.close()


def case_touch_play_and_jump(server, args):
    browser = Browser()
    try:
        # The first launch's tutorial run holds at its first hurdle until the player jumps: a touch on
        # JUMP moves it on. The world (the track and the runner, left of the hint) stands still until then.
        start_page(browser, server, "?seed=7")
        wait_for_screen(browser, lambda im: share_of(im, JUMP_BOX, JUMP_BLUE) > 0.3
                        and share_of(im, HINT_BOX, HINT_YELLOW) > 0.5, 120, "the tutorial's jump hint")
        browser.pump(0.5)
        held = browser.screenshot().crop(WORLD_BOX)
        browser.pump(0.7)
        still = browser.screenshot().crop(WORLD_BOX)
        if image_difference(held, still) > 0.01:
            raise Failure("the tutorial did not hold at the jump hint")
        browser.touch(410, 880, hold=0.4)
        moved = wait_for_screen(browser, lambda im: image_difference(still, im.crop(WORLD_BOX)) > 0.05, 10,
                                "the runner to jump and the run to go on")
        if share_of(moved, HINT_BOX, HINT_YELLOW) > 0.5:
            raise Failure("the jump hint stayed after the jump")
        browser.close()

        # With the tutorial done the menu comes up: a touch on PLAY starts a run.
        browser = Browser()
        finish_tutorial(browser, server)
        start_page(browser, server)
        menu = wait_for_screen(browser, lambda im: share_of(im, PLAY_BOX, PLAY_GREEN) > 0.5, 60, "the menu")
        browser.pump(1.0)
        browser.touch(270, 825)
        run = wait_for_screen(browser, lambda im: share_of(im, PLAY_BOX, PLAY_GREEN) < 0.1
                              and share_of(im, JUMP_BOX, JUMP_BLUE) > 0.3, 20, "the run's JUMP button")
        if image_difference(menu, run) < 0.2:
            raise Failure("a touch on PLAY did not start a run")
    finally:
        browser.close()


def image_difference(a, b):
    """The share of pixels that differ clearly between two screens."""
    pa, pb = list(a.getdata()), list(b.getdata())
    return sum(1 for x, y in zip(pa, pb) if not near(x, y, 24)) / max(1, len(pa))


def bot_lines(console):
    lines = []
    for line in console:
        line = line.strip()
        if line.startswith("{") and '"outcome"' in line:
            lines.append(json.loads(line))
    return lines


def case_autoplay_matches_desktop(server, args):
    if not args.desktop or not os.path.exists(args.desktop):
        print(f"no desktop game at {args.desktop}; build the release preset first", file=sys.stderr)
        raise SystemExit(SKIP)
    seeds = [int(s) for s in args.seeds.split(",")]
    mismatches = []
    for seed in seeds:
        query = f"autoplay=1&runs={args.runs}&seed={seed}"
        browser = Browser()
        try:
            start_page(browser, server, "?" + query)
            browser.wait_for("window.hhExitCode !== undefined", 900, f"the bot's run on seed {seed}")
            browser.pump(0.3)
            web = bot_lines(browser.console)
        finally:
            browser.close()
        folder = tempfile.mkdtemp(prefix="haulhome-desktop-")
        try:
            out = subprocess.run([args.desktop, "--headless", "--autoplay", "--runs", str(args.runs), "--seed", str(seed),
                                  "--data-dir", folder], capture_output=True, text=True, timeout=300)
        finally:
            shutil.rmtree(folder, ignore_errors=True)
        desktop = [json.loads(l) for l in out.stdout.splitlines() if l.startswith("{")]
        if len(web) != args.runs or len(desktop) != args.runs:
            raise Failure(f"seed {seed}: {len(web)} browser and {len(desktop)} desktop lines\n{web}\n{desktop}")
        for w, d in zip(web, desktop):
            compare_runs(seed, w, d, args, mismatches)
    if mismatches:
        raise Failure("\n".join(mismatches))


def compare_runs(seed, w, d, args, mismatches):
    print(f"seed {seed}\n  browser: {json.dumps(w, sort_keys=True)}\n  desktop: {json.dumps(d, sort_keys=True)}")
    if w == d:
        return
    differing = sorted(k for k in set(w) | set(d) if w.get(k) != d.get(k))
    print(f"seed {seed} run {d.get('run')}: the lines differ in {', '.join(differing)}")
    if args.coin_tolerance < 0:
        mismatches.append(f"seed {seed} run {d.get('run')}: the lines differ in {', '.join(differing)}")
        return
    # Where floating point parts them, the outcome and the haul still hold.
    for key in ("outcome", "tutorial", "character"):
        if w.get(key) != d.get(key):
            mismatches.append(f"seed {seed}: {key} {w.get(key)} in the browser, {d.get(key)} on the desktop")
    for key in ("coinsCarried", "coinsBanked", "wallet"):
        if abs(int(w.get(key) or 0) - int(d.get(key) or 0)) > args.coin_tolerance:
            mismatches.append(f"seed {seed}: {key} {w.get(key)} in the browser, {d.get(key)} on the desktop")


STORE_FILES_JS = """(() => {
    const out = {};
    for (const name of ["prefs.sqlite3", "prefs.sqlite3-wal"]) {
        const path = "/data/" + name;
        if (!FS.analyzePath(path).exists) continue;
        const bytes = FS.readFile(path);
        let text = "";
        for (let i = 0; i < bytes.length; i += 0x8000)
            text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        out[name] = btoa(text);
    }
    return out;
})()"""


def store_rows(files):
    """The preference rows of a store given as {file name: base64 bytes}, read with SQLite here."""
    folder = tempfile.mkdtemp(prefix="haulhome-web-store-")
    try:
        for name, data in files.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(base64.b64decode(data))
        db = sqlite3.connect(os.path.join(folder, "prefs.sqlite3"))
        rows = dict(db.execute("SELECT key, value FROM preferences").fetchall())
        db.close()
        return rows
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def case_upgrade_survives_reload(server, args):
    browser = Browser()
    try:
        # The shopping bot banks and buys an upgrade; the page reloads right after the purchase is
        # committed, long before the (slowed) write-back to IndexedDB has begun.
        browser.open(server.url("haulhome.html?autoplay=1&autoplay-shop=1&seed=7"))
        browser.wait_for("window.Module && typeof Module.hhRequestSync === 'function'", 120, "the page's glue")
        browser.evaluate("""(() => {
            // A slow disk: every write-back to IndexedDB waits three seconds before it starts.
            const syncfs = FS.syncfs;
            FS.syncfs = function (populate, done) {
                if (populate) return syncfs.call(FS, populate, done);
                setTimeout(() => syncfs.call(FS, populate, done), 3000);
            };
            const ask = Module.hhRequestSync;
            Module.hhRequestSync = function () {
                ask();
                setTimeout(() => {
                    const path = "/data/analytics.jsonl";
                    const rows = FS.analyzePath(path).exists ? FS.readFile(path, {encoding: "utf8"}) : "";
                    if (window.hhReloading || !/Upgrade_Buy/.test(rows)) return;
                    window.hhReloading = true;
                    sessionStorage.setItem("hhBeforeReload", JSON.stringify(%s));
                    sessionStorage.setItem("hhSyncedBeforeReload", String(Module.hhSynced()));
                    sessionStorage.setItem("hhJournalBefore", String(localStorage.getItem("haulhome-store-journal") !== null));
                    location.replace(location.pathname);
                }, 0);
            };
        })()""" % STORE_FILES_JS)
        browser.wait_for("sessionStorage.getItem('hhBeforeReload') !== null && !location.search && "
                         "window.Module && Module.hhFrames > 5", 600, "a purchase and the reload")
        synced = browser.evaluate("sessionStorage.getItem('hhSyncedBeforeReload')")
        print("journal restored:", browser.evaluate("!!Module.hhJournalRestored"),
              "journal now:", browser.evaluate("localStorage.getItem('haulhome-store-journal') !== null"))
        before = store_rows(json.loads(browser.evaluate("sessionStorage.getItem('hhBeforeReload')")))
        after = store_rows(browser.evaluate(STORE_FILES_JS))
        kept = ("Coins", "CharacterCredentialSaveData1")
        print(f"write-back done before the reload: {synced}, journal:", browser.evaluate("sessionStorage.getItem('hhJournalBefore')"))
        for key in kept:
            print(f"  {key}: {before.get(key)!r} -> {after.get(key)!r}")
        record = json.loads(after.get("CharacterCredentialSaveData1") or "{}")
        if record.get("SpeedUpgradePrice", 10) == 10 and record.get("StaminaUpgradePrice", 10) == 10 and \
                record.get("StrengthOfHoldingCoinUpgradePrice", 10) == 10 and record.get("JumpPrice", 10) == 10:
            raise Failure(f"no upgrade in the store after the reload: {record}")
        lost = [key for key in kept if before.get(key) != after.get(key)]
        if lost:
            raise Failure(f"the reload lost {', '.join(lost)}")
    finally:
        browser.close()


def case_offline_after_first_visit(server, args):
    browser = Browser()
    try:
        start_page(browser, server, "?seed=3")
        browser.wait_for("navigator.serviceWorker.ready.then(() => true)", 60, "the service worker")
        browser.wait_for("caches.keys().then(names => Promise.all(names.map(n => caches.open(n)"
                         ".then(c => c.keys())))).then(lists => lists.some(l => l.length >= 7))", 60,
                         "every file in the offline copy")
        server.stop()
        try:
            urllib.request.urlopen(server.url("haulhome.html"), timeout=2)
            raise Failure("the server still answers")
        except OSError:
            pass
        browser.evaluate("window.hhBeforeReload = true")
        browser.reload()
        browser.wait_for("!window.hhBeforeReload && window.Module && Module.hhFrames > 30", 120,
                         "the game with the server stopped")
        image = browser.screenshot()
        if share_of(image, (0, 0, 540, 960), (0, 0, 0), 8) > 0.9:
            raise Failure("the offline page shows a black screen")
    finally:
        browser.close()
        server.start()


def take_screens(server, args):
    os.makedirs(args.screens, exist_ok=True)
    for width, height, scale in ((390, 844, 2.0), (1280, 720, 1.0)):
        browser = Browser(width, height, scale, mobile=width < height)
        try:
            finish_tutorial(browser, server)
            start_page(browser, server)
            browser.wait_for("Module.hhFrames >= 150", 300, "the menu")
            browser.screenshot().save(os.path.join(args.screens, f"web-menu-{width}x{height}.png"))
            # The bot steps at the fixed time step: frame 900 is 15 s into the page, 12 s into the run.
            start_page(browser, server, "?autoplay=1&runs=1&seed=7")
            browser.wait_for("Module.hhFrames >= 900", 600, "the run")
            browser.screenshot().save(os.path.join(args.screens, f"web-run-{width}x{height}.png"))
        finally:
            browser.close()


def measure(server, args):
    sizes = {}
    for name in ("haulhome.wasm", "haulhome.data", "haulhome.js", "haulhome.html"):
        raw = open(os.path.join(args.web_dir, name), "rb").read()
        sizes[name] = (len(raw), len(gzip.compress(raw, 9)))
    browser = Browser()
    try:
        finish_tutorial(browser, server)
        starts = []
        for _ in range(3):
            start_page(browser, server)
            browser.wait_for("window.hhFirstFrame", 60, "the first frame")
            starts.append(browser.evaluate("window.hhFirstFrame - window.hhMainStart"))
        start_page(browser, server, "?autoplay=1&seed=7")
        browser.pump(4.0)
        f0, t0 = browser.frames(), time.time()
        browser.pump(10.0)
        fps = (browser.frames() - f0) / (time.time() - t0)
    finally:
        browser.close()
    print(json.dumps({"bytes (raw, gzip)": sizes,
                      "gzip total": sum(g for _, g in sizes.values()),
                      "script to first frame ms": [round(s) for s in starts],
                      "frames per second (run, 540x960)": round(fps, 1),
                      "load average": os.getloadavg(), "cores": os.cpu_count()}, indent=2))


CASES = {
    "LoadingThenMenu": case_loading_then_menu,
    "TouchPlayAndJump": case_touch_play_and_jump,
    "AutoplayMatchesDesktop": case_autoplay_matches_desktop,
    "UpgradeSurvivesReload": case_upgrade_survives_reload,
    "OfflineAfterFirstVisit": case_offline_after_first_visit,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--web-dir", required=True)
    parser.add_argument("--case", choices=sorted(CASES))
    parser.add_argument("--screens")
    parser.add_argument("--measure", action="store_true")
    parser.add_argument("--desktop")
    parser.add_argument("--seeds", default="7")
    parser.add_argument("--runs", type=int, default=2)
    parser.add_argument("--coin-tolerance", type=int, default=-1,
                        help="coins the two may differ by; -1: the lines must be the same")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.web_dir, "haulhome.wasm")):
        print(f"no browser build in {args.web_dir}; run cmake --build --preset web", file=sys.stderr)
        return SKIP
    server = Server(args.web_dir).start()
    try:
        if args.screens:
            take_screens(server, args)
        elif args.measure:
            measure(server, args)
        else:
            CASES[args.case](server, args)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        server.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
