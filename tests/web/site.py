"""The site of build/web/site/ served on 127.0.0.1 by python3's http.server, in headless
Chromium: installable, under the same content security policy as the file with nothing reported,
kept by its service worker so that with the server stopped it opens and draws; and a changed
build, served, is what the next visit shows, online and then offline.

Usage: site.py SITE PROJECT1.html CMAKE
SITE is the built site, PROJECT1.html the file whose policy the site's page must share; CMAKE
runs the build's own step that writes the service worker, for the changed build.
"""
import pathlib
import re
import shutil
import socket
import subprocess
import sys
import time

from chromium import (WORK, console_errors, js, ready, reference, same, screen_picture, start,
                      watch_policy)

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / 'support'))
from checks import Checks  # noqa: E402

SITE, PAGE, CMAKE = sys.argv[1:4]
WEB = pathlib.Path(__file__).resolve().parents[2] / 'app' / 'web'
SERVED = WORK / 'site'
check = Checks('web_site')

def free_port():
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


class Server:
    """python3 -m http.server for SERVED on 127.0.0.1:port while in a `with`."""

    def __init__(self, port):
        self.port = port

    def __enter__(self):
        self.process = subprocess.Popen(
            [sys.executable, '-m', 'http.server', str(self.port), '--bind', '127.0.0.1',
             '--directory', str(SERVED)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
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
        offline(driver, port, 'the first build')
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
