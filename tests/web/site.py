"""The site of build/web/site/ served on 127.0.0.1 by python3's http.server with the response
headers docs/building.md gives (serve.py), in headless Chromium: installable, its manifest with
an id, the page's title and summary as its short name and description, and a maskable icon
whose drawing lies in the safe zone; the headers on every file, and no other site able to frame
the page; under the same content security policy as the file with nothing reported; kept by its
service worker so that with the server stopped, or answering 404 or 500, it opens and draws; and
a changed build, served, is what the next visit shows, online and then offline.

Usage: site.py SITE PROJECT1.html CMAKE
SITE is the built site, PROJECT1.html the file whose policy the site's page must share; CMAKE
runs the build's own step that writes the service worker, for the changed build.
"""
import json
import pathlib
import re
import shutil
import socket
import subprocess
import sys
import time
import urllib.error
import urllib.request
from html import unescape

from PIL import Image

from chromium import (WORK, console_errors, js, ready, reference, same, screen_picture, start,
                      watch_policy)

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / 'support'))
from checks import Checks  # noqa: E402
from serve import HEADERS  # noqa: E402

SITE, PAGE, CMAKE = sys.argv[1:4]
WEB = pathlib.Path(__file__).resolve().parents[2] / 'app' / 'web'
SERVED = WORK / 'site'
check = Checks('web_site')

def free_port():
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


class Server:
    """serve.py for SERVED on 127.0.0.1:port while in a `with`; with a status, answering every
    request with that error."""

    def __init__(self, port, status=None):
        self.port = port
        self.status = [] if status is None else [str(status)]

    def __enter__(self):
        self.process = subprocess.Popen(
            [sys.executable, str(pathlib.Path(__file__).resolve().parent / 'serve.py'),
             str(self.port), str(SERVED)] + self.status,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        end = time.monotonic() + 10
        while time.monotonic() < end:
            try:
                socket.create_connection(('127.0.0.1', self.port), timeout=1).close()
                return self
            except OSError:
                time.sleep(0.05)
        sys.exit(f'http.server did not start on port {self.port}')

    def __exit__(self, *_):
        self.process.terminate()
        self.process.wait()


def policy(html):
    return re.search(r'<meta http-equiv="Content-Security-Policy" content="([^"]*)">', html)[1]


def draws(driver, what):
    driver.execute_script("""
        document.getElementById('RadioButton2').click();
        document.getElementById('Edit1').value = '590123412345';
        document.getElementById('Button1').click();""")
    picture, _, exact = screen_picture(driver)
    check(exact and same(picture, reference('13', '590123412345')),
          f'{what}: draws EAN-13 590123412345 pixel-exact')


def credit(driver):
    return js(driver, "document.getElementById('Label1').textContent")


def worker_state(driver):
    return driver.execute_async_script("""
        const done = arguments[0];
        caches.keys().then((names) => done([!!navigator.serviceWorker.controller, names]));""")


# The headers on each kind of file the site serves, and the manifest's type.
def headers(url):
    for path in ('', 'sw.js', 'manifest.webmanifest', 'project1-512.png'):
        with urllib.request.urlopen(url + path) as response:
            missing = {name: response.headers.get(name) for name, value in HEADERS.items()
                       if response.headers.get(name) != value}
            check(not missing, f'/{path} comes with the server\'s headers: wrong {missing}')
            if path == 'manifest.webmanifest':
                kind = response.headers.get('Content-Type')
                check(kind == 'application/manifest+json', f'the manifest\'s type: {kind}')


# What an app store reads of the manifest, as Chromium parsed it.
def manifest(driver):
    parsed = driver.execute_cdp_cmd('Page.getAppManifest', {})
    check(parsed.get('errors') == [], f'the manifest parses without errors: {parsed.get("errors")}')
    data = json.loads(parsed.get('data') or '{}')
    html = (SERVED / 'index.html').read_text(encoding='utf-8')
    title = unescape(re.search(r'<title>([^<]*)</title>', html)[1])
    summary = unescape(re.search(r'<meta name="description" content="([^"]*)">', html)[1])
    check(data.get('id') == './', f'the manifest has an id, its folder: {data.get("id")!r}')
    check(data.get('short_name') == title.strip(),
          f'its short name is the window\'s title: {data.get("short_name")!r}')
    check(data.get('description') == summary,
          f'its description is the page\'s summary: {data.get("description")!r}')
    name = data.get('name', '')
    check(len(name) > len(title.strip()) and title.strip().split(' ')[0] in name,
          f'its name says more than the title: {name!r}')
    maskable = [icon for icon in data.get('icons', []) if 'maskable' in icon.get('purpose', '')]
    if not check(len(maskable) == 1, f'one maskable icon: {maskable}'):
        return
    icon = Image.open(SERVED / maskable[0]['src']).convert('RGBA')
    width, height = icon.size
    check(maskable[0].get('sizes') == f'{width}x{height}' and width == height >= 512,
          f'the maskable icon is a square of 512 pixels or more, as listed: {icon.size}')
    pixels = icon.load()
    background = pixels[0, 0]
    # The safe zone: the circle of 80 % of the width that every mask keeps. Outside it, only
    # the background, opaque; inside, the drawing.
    radius = 0.4 * width
    outside = [(x, y) for y in range(height) for x in range(width)
               if (x + 0.5 - width / 2) ** 2 + (y + 0.5 - height / 2) ** 2 > radius ** 2]
    stray = [xy for xy in outside if pixels[xy] != background]
    check(background[3] == 255 and not stray,
          f'outside the safe zone the maskable icon is its opaque background {background}: '
          f'{len(stray)} other pixels, the first {stray[:3]}')
    drawn = sum(1 for y in range(height) for x in range(width) if pixels[x, y] != background)
    check(drawn > width * height // 8, f'inside, the drawing: {drawn} pixels')


# No page of another site can show the site in a frame: a page of this server shows it in a
# frame from another address of the same machine, another site to the browser. The page is
# there only for this.
def framed(driver, port):
    parent = SERVED / 'framing.html'
    parent.write_text(f'<!DOCTYPE html><link rel="icon" href="data:,">'
                      f'<iframe src="http://localhost:{port}/"></iframe>', encoding='utf-8')
    try:
        driver.get(f'http://127.0.0.1:{port}/framing.html')
        end = time.monotonic() + 10
        refused = []
        while time.monotonic() < end and not refused:
            refused = [entry['message'] for entry in driver.get_log('browser')
                       if "frame-ancestors 'none'" in entry['message']]
            time.sleep(0.05)
        check(refused, 'another site\'s page cannot show it in a frame: Chromium refuses')
    finally:
        parent.unlink()


def first_visit(driver, url):
    driver.get(url)
    check(ready(driver), 'served, the page is ready')
    installability = driver.execute_cdp_cmd('Page.getInstallabilityErrors', {})
    check(installability.get('installabilityErrors') == [],
          f'no installability errors: {installability}')
    controlled = driver.execute_async_script("""
        const done = arguments[0];
        navigator.serviceWorker.ready.then(() => {
          if (navigator.serviceWorker.controller)
            done(true);
          navigator.serviceWorker.addEventListener('controllerchange', () => done(true));
        });""")
    check(controlled, 'a service worker controls the page')
    draws(driver, 'served')
    headers(url)
    manifest(driver)


def offline(driver, port, what):
    try:
        socket.create_connection(('127.0.0.1', port), timeout=1).close()
        stopped = False
    except OSError:
        stopped = True
    check(stopped, f'{what}: the server is stopped')
    driver.refresh()
    check(ready(driver), f'{what}: with the server stopped, a reload opens the page')
    draws(driver, f'{what}, offline')


# A server that answers every request with an error: the page opens as kept.
def failing_server(driver, port, status):
    with Server(port, status):
        try:
            urllib.request.urlopen(f'http://127.0.0.1:{port}/').close()
            answered = 200
        except urllib.error.HTTPError as error:
            answered = error.code
        check(answered == status, f'the server answers {status}: {answered}')
        driver.refresh()
        check(ready(driver), f'with a server answering {status}, a reload opens the page')
        draws(driver, f'with a server answering {status}')
        check(credit(driver) == '© 2026 EAN', f'with a server answering {status}, the build kept')


# A server that takes the connection and never answers, as on a weak signal: the page opens as
# kept, after the worker's few seconds of patience.
def silent_server(driver, port):
    with socket.socket() as silent:
        silent.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        silent.bind(('127.0.0.1', port))
        silent.listen()
        begun = time.monotonic()
        driver.refresh()
        opened = ready(driver)
        seconds = time.monotonic() - begun
        check(opened and seconds < 8,
              f'with a server that never answers, a reload opens the page: in {seconds:.1f} s')
    draws(driver, 'with a server that never answers')


def changed_build():
    """The served site as a new build would write it: another credit, and its worker written
    again by the build's own step. Returns the new credit."""
    index = SERVED / 'index.html'
    html = index.read_text(encoding='utf-8')
    index.write_text(html.replace('© 2026 EAN</div>', '© 2026 EAN, new build</div>'),
                     encoding='utf-8')
    old = (SERVED / 'sw.js').read_text()
    subprocess.run([CMAKE, f'-DSITE={SERVED}', f'-DWORKER={WEB / "sw.js.in"}', '-P',
                    str(WEB / 'site.cmake')], check=True)
    check((SERVED / 'sw.js').read_text() != old, 'a new build has a new service worker')
    return '© 2026 EAN, new build'


def main():
    shutil.copytree(SITE, SERVED)
    html = pathlib.Path(PAGE).read_text(encoding='utf-8')
    size = pathlib.Path(PAGE).stat().st_size
    check(size <= 150_000 and 'rel="manifest"' not in html.split('<script>')[0],
          f'the file stays one of at most 150 KB with no manifest, so no worker: {size} bytes')
    site_policy = policy((SERVED / 'index.html').read_text(encoding='utf-8'))
    check(site_policy == policy(pathlib.Path(PAGE).read_text(encoding='utf-8')),
          'the site\'s page has the file\'s content security policy')
    port = free_port()
    url = f'http://127.0.0.1:{port}/'
    driver = start()
    watch_policy(driver)
    try:
        with Server(port):
            first_visit(driver, url)
            framed(driver, port)
            driver.get(url)
            check(ready(driver), 'served again, the page is ready')
        offline(driver, port, 'the first build')
        for status in (404, 500):
            failing_server(driver, port, status)
        silent_server(driver, port)
        check(credit(driver) == '© 2026 EAN', 'offline, the first build')
        new_credit = changed_build()
        with Server(port):
            driver.get(url)
            check(ready(driver) and credit(driver) == new_credit,
                  f'the next visit shows the new build: {credit(driver)!r}')
            # The browser looks for a new worker after the visit, and the new one takes over.
            name = re.search(r"const CACHE = '([^']*)'", (SERVED / 'sw.js').read_text())[1]
            end = time.monotonic() + 20
            while time.monotonic() < end and worker_state(driver)[1] != [name]:
                time.sleep(0.1)
            state = worker_state(driver)
            check(state == [True, [name]], f'the new build\'s cache replaced the old: {state}')
        offline(driver, port, 'the new build')
        check(credit(driver) == new_credit, f'offline, the new build: {credit(driver)!r}')
        check(js(driver, 'violations') == [], f'no violation reported: {js(driver, "violations")}')
        # The worker's tries at the stopped server are all it logs.
        errors = console_errors(driver, 'ERR_CONNECTION_REFUSED')
        check(not errors, f'no console errors: {errors}')
    finally:
        driver.quit()
    return check.report()


if __name__ == '__main__':
    sys.exit(main())
