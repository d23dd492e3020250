"""Headless Chromium driven over the DevTools protocol on a pipe, with the standard library.

Chromium started with --remote-debugging-pipe reads commands from its file descriptor 3 and
writes answers and events to its descriptor 4, each message one JSON text ended by a NUL byte.
No port is opened and nothing reaches the network: the page is a local file, the profile a
temporary folder that goes with the browser.

Every wait has a fixed limit (LIMIT seconds by default) and ends in BrowserError when it runs
out, so that a browser that hangs fails the test instead of holding it.
"""

import base64
import json
import os
import select
import shutil
import subprocess
import tempfile
import time

LIMIT = 60.0


class BrowserError(Exception):
    pass


def find_chromium():
    """The browser to run: $TOVA_CHROMIUM, else chromium (Debian's package) on the PATH."""
    named = os.environ.get("TOVA_CHROMIUM")
    if named:
        return named
    for name in ("chromium", "chromium-browser"):
        found = shutil.which(name)
        if found:
            return found
    return None


class Browser:
    """One headless Chromium with one tab. Use as a context manager."""

    def __init__(self, binary, width=1280, height=2000):
        self.binary = binary
        self.profile = tempfile.mkdtemp(prefix="tova-chromium-")
        self.width, self.height = width, height
        self.next_id = 0
        self.buffer = b""
        self.events = []
        self.process = None
        self.session = None

    def __enter__(self):
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        args = [
            self.binary, "--headless", "--remote-debugging-pipe",
            "--user-data-dir=" + self.profile, "--no-first-run", "--no-default-browser-check",
            # Root in a container has no user namespaces for the browser's sandbox.
            "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
            "--disable-extensions", "--disable-background-networking", "--disable-sync",
            "--disable-component-update", "--disable-default-apps", "--mute-audio",
            "--hide-scrollbars", "--force-color-profile=srgb",
            # The links of a long roster are clicked faster than a reader could: the browser
            # would stop following jumps within the page after 200 in 10 seconds.
            "--disable-ipc-flooding-protection",
            "--window-size=%d,%d" % (self.width, self.height), "about:blank",
        ]

        # In the child, the pipe's ends become descriptors 3 and 4 (moved out of the way first,
        # in case one of them already is 3 or 4); the parent's own descriptors are not
        # inherited (Python opens them close-on-exec), so these two are all the browser gets.
        def map_fds():
            high_r = os.dup(to_browser_r)
            high_w = os.dup(from_browser_w)
            os.dup2(high_r, 3)
            os.dup2(high_w, 4)

        self.log = open(os.path.join(self.profile, "stderr.log"), "wb")
        self.process = subprocess.Popen(
            args, stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log,
            close_fds=False, preexec_fn=map_fds)
        os.close(to_browser_r)
        os.close(from_browser_w)
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = self.call("Target.attachToTarget",
                                 {"targetId": target, "flatten": True})["sessionId"]
        for domain in ("Page", "Runtime", "Log"):
            self.send(domain + ".enable")
        return self

    def __exit__(self, *exc):
        try:
            if self.process and self.process.poll() is None:
                try:
                    self.call("Browser.close", timeout=10)
                except BrowserError:
                    pass
                try:
                    self.process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    self.process.kill()
                    self.process.wait(timeout=10)
        finally:
            for fd in (self.to_browser, self.from_browser):
                try:
                    os.close(fd)
                except OSError:
                    pass
            self.log.close()
            shutil.rmtree(self.profile, ignore_errors=True)

    def stderr_tail(self):
        try:
            with open(os.path.join(self.profile, "stderr.log"), "rb") as f:
                return f.read()[-2000:].decode("utf-8", "replace")
        except OSError:
            return ""

    # The protocol: a command carries an id, its answer the same id; everything else is an
    # event, kept in self.events for the waits below.
    def _post(self, method, params, session):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        data = json.dumps(message).encode() + b"\0"
        while data:
            data = data[os.write(self.to_browser, data):]
        return self.next_id

    def _read_message(self, deadline):
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise BrowserError("the browser did not answer in time")
            ready, _, _ = select.select([self.from_browser], [], [], left)
            if not ready:
                continue
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                raise BrowserError("the browser closed its pipe:\n" + self.stderr_tail())
            self.buffer += chunk
        text, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(text)

    def call(self, method, params=None, timeout=LIMIT, browser_level=None):
        session = None if (browser_level or method.startswith(("Target.", "Browser."))) \
            else self.session
        wanted = self._post(method, params, session)
        deadline = time.monotonic() + timeout
        while True:
            message = self._read_message(deadline)
            if message.get("id") == wanted:
                if "error" in message:
                    raise BrowserError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def send(self, method, params=None):
        return self.call(method, params)

    def wait_event(self, method, timeout=LIMIT):
        deadline = time.monotonic() + timeout
        while True:
            for i, event in enumerate(self.events):
                if event["method"] == method:
                    return self.events.pop(i)
            self.events.append(self._read_message(deadline))

    def drain(self, seconds=0.2):
        """Takes in the events that come within the next moment."""
        deadline = time.monotonic() + seconds
        try:
            while True:
                self.events.append(self._read_message(deadline))
        except BrowserError:
            if self.process.poll() is not None:
                raise

    # What the tests use.
    def set_width(self, width, height=None, mobile=False):
        self.call("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height or self.height, "deviceScaleFactor": 1,
            "mobile": mobile})

    def _navigate(self, url, timeout):
        answer = self.call("Page.navigate", {"url": url}, timeout=timeout)
        if answer.get("errorText"):
            raise BrowserError("cannot open %s: %s" % (url, answer["errorText"]))
        # A load event may still come from the page before; the document itself tells.
        deadline = time.monotonic() + timeout
        while True:
            self.wait_event("Page.loadEventFired", timeout=max(0.1, deadline - time.monotonic()))
            if self.evaluate("document.readyState === 'complete' && location.href") == url:
                return
            if time.monotonic() > deadline:
                raise BrowserError("%s did not load in time" % url)

    def open(self, url, timeout=LIMIT):
        """Loads url afresh (from an empty page, so that no fragment of the page before makes
        it a jump within the page) and waits for its load event; returns the seconds it
        took."""
        self._navigate("about:blank", timeout)
        self.events = []
        start = time.monotonic()
        self._navigate(url, timeout)
        return time.monotonic() - start

    def evaluate(self, expression, timeout=LIMIT):
        """The value of a JavaScript expression (a promise is awaited), as JSON."""
        answer = self.call("Runtime.evaluate", {
            "expression": expression, "returnByValue": True, "awaitPromise": True},
            timeout=timeout)
        if "exceptionDetails" in answer:
            details = answer["exceptionDetails"]
            raise BrowserError("script failed: %s" % details.get("exception", {}).get(
                "description", details.get("text")))
        return answer["result"].get("value")

    def console_errors(self):
        """The page's errors since the last call: console.error, uncaught exceptions, and the
        browser's own error log (a resource that failed to load, a refused inline script)."""
        self.drain()
        errors = []
        events, self.events = self.events, []
        for event in events:
            method, params = event["method"], event.get("params", {})
            if method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
                errors.append("console.%s: %s" % (params["type"], " ".join(
                    str(a.get("value", a.get("description", ""))) for a in params.get("args", []))))
            elif method == "Runtime.exceptionThrown":
                details = params.get("exceptionDetails", {})
                errors.append("exception: %s" % details.get("exception", {}).get(
                    "description", details.get("text")))
            elif method == "Log.entryAdded" and params["entry"].get("level") == "error":
                errors.append("log: %s %s" % (params["entry"].get("text"),
                                              params["entry"].get("url", "")))
        return errors

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
