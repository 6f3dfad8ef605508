"""The browsers the page is tested in, behind one small driver: get, execute_script,
find_element(By.ID, ...) with click and send_keys, keys and chords, screenshots, windows, and what
each engine can tell of accessibility, requests and console errors.

Chromium and WebKit (WebKitGTK's MiniBrowser on a private Xvfb) are driven by selenium; Firefox
by puppeteer-core over WebDriver BiDi, through firefox.js. Where an engine cannot tell something,
the driver says so once on standard output and gives the nearest thing it can check.
"""
import base64
import json
import os
import pathlib
import subprocess
import tempfile

from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.webkitgtk.service import Service as WebKitService

import chromium

HERE = pathlib.Path(__file__).resolve().parent
WIDTH, HEIGHT = 800, 600

# Role, name and description as the page's own attributes give them, for engines whose
# accessibility tree can be asked only part of that.
ATTRIBUTES = """
const e = document.getElementById(arguments[0]);
const text = (ids) => ids.split(' ').map((id) => document.getElementById(id).textContent).join(' ');
const implicit = { BUTTON: 'button', DIALOG: 'dialog', CANVAS: '', DIV: 'generic' }[e.tagName]
  ?? (e.type === 'radio' ? 'radio' : 'textbox');
return [e.getAttribute('role') || implicit,
        e.hasAttribute('aria-labelledby') ? text(e.getAttribute('aria-labelledby'))
          : e.getAttribute('aria-label') ?? '',
        e.hasAttribute('aria-describedby') ? text(e.getAttribute('aria-describedby'))
          : e.getAttribute('aria-description') ?? ''];
"""

# What the page logs as an error, or throws, kept for errors() to collect.
CATCH_ERRORS = """
window.caughtErrors = [];
const logError = console.error.bind(console);
console.error = (...parts) => { caughtErrors.push(parts.join(' ')); logError(...parts); };
addEventListener('error', (event) => caughtErrors.push(String(event.message)));
addEventListener('unhandledrejection', (event) => caughtErrors.push(String(event.reason)));
"""

_said = set()


def say_once(what):
    if what not in _said:
        _said.add(what)
        print(f'NOTE {what}', flush=True)


# The ARIA role names that WebDriver and BiDi use, as Chromium's tree names them.
def chromium_role(role):
    return {'img': 'image'}.get(role, role)


class Selenium:
    """Chromium or WebKit: selenium's own driver, with the few calls that differ between them."""

    def __init__(self, driver, engine):
        self.driver = driver
        self.engine = engine

    def __getattr__(self, name):
        return getattr(self.driver, name)

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def chord(self, modifiers, *keys):
        command = WEBKIT_HISTORY_KEYS.get((held(modifiers), keys)) if self.engine == 'webkit' \
            else None
        if command:
            say_once('webkit: Ctrl+Z through its driver undoes nothing, not even typing; Ctrl+Z, '
                     'Ctrl+Shift+Z and Ctrl+Y are the editor\'s own undo and redo commands')
            self.driver.execute_script(f"document.execCommand('{command}')")
            return
        actions = ActionChains(self.driver)
        for modifier in held(modifiers):
            actions.key_down(modifier)
        actions.send_keys(*keys)
        for modifier in reversed(held(modifiers)):
            actions.key_up(modifier)
        actions.perform()

    def open_window(self, url):
        """Opens url in a new window of its own, as a file manager would: nothing before it, no
        script that opened it. False where the driver cannot."""
        if self.engine == 'webkit':
            print('NOTE webkit: its driver opens a window on about:blank only, so a page is never '
                  'the first of its window: Close in a window opened from disk is not run',
                  flush=True)
            return False
        self.driver.execute_cdp_cmd('Target.createTarget', {'url': url, 'newWindow': True})
        return True

    def accessible(self, name):
        if self.engine == 'chromium':
            found = self.driver.execute_cdp_cmd(
                'Runtime.evaluate', {'expression': f'document.getElementById("{name}")'})
            nodes = self.driver.execute_cdp_cmd('Accessibility.getPartialAXTree', {
                'objectId': found['result']['objectId'], 'fetchRelatives': False})['nodes']
            value = lambda key: nodes[-1].get(key, {}).get('value', '')
            return value('role'), value('name'), value('description')
        say_once('webkit: WebDriver reads an element\'s computed role and name but no '
                 'description; the description is the page\'s own attribute')
        element = self.driver.find_element(By.ID, name)
        description = self.driver.execute_script(ATTRIBUTES, name)[2]
        return chromium_role(element.aria_role), element.accessible_name, description

    def set_viewport(self, width, height, ratio=1):
        """The page's viewport in CSS pixels, as on a screen of that size; Chromium only."""
        assert self.engine == 'chromium'
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': ratio, 'mobile': width < 600})

    def requests(self):
        """(url, document url) of every request since the last call."""
        if self.engine == 'chromium':
            found = []
            for entry in self.driver.get_log('performance'):
                message = json.loads(entry['message'])['message']
                if message['method'] == 'Network.requestWillBeSent':
                    params = message['params']
                    found.append((params['request']['url'], params.get('documentURL', '')))
            return found
        say_once('webkit: WebDriver logs no requests; the page\'s own resource timing lists '
                 'what the page in front fetched')
        return [(url, self.driver.current_url) for url in self.driver.execute_script(
            "return performance.getEntries().map(e => e.name)"
            ".filter(n => n.includes(':') && n !== 'picture')")]

    def types(self, text):
        """Whether the driver can type the text; where it cannot, the caller sets it."""
        if self.engine == 'webkit' and any(ord(c) > 0xFFFF for c in text):
            say_once('webkit: its driver drops characters beyond the Basic Multilingual Plane '
                     'when typing; such a text is set by script')
            return False
        return True

    def get_screenshot_as_png(self):
        if self.engine == 'webkit':
            # WebKit's driver takes the last frame shown, which may be older than the last change
            # to the page: the picture once the next two frames have been shown.
            self.driver.execute_async_script(
                'requestAnimationFrame(() => requestAnimationFrame(arguments[0]))')
        return self.driver.get_screenshot_as_png()

    def get(self, url):
        self.driver.get(url)
        if self.engine == 'webkit':
            self.driver.execute_script(CATCH_ERRORS)

    def errors(self):
        if self.engine == 'chromium':
            return [entry['message'] for entry in self.driver.get_log('browser')
                    if entry['level'] in ('SEVERE', 'ERROR')]
        say_once('webkit: its driver gives no console; errors are caught in the page from the '
                 'moment it has loaded')
        return self.driver.execute_script('return (window.caughtErrors || []).splice(0)')

    def quit(self):
        try:
            self.driver.quit()
        finally:
            for stop in getattr(self, 'stops', ()):
                stop()


def start_chromium(work, ratio, logs=True, prefs=None):
    return Selenium(chromium.start(f'--force-device-scale-factor={ratio}', logs=logs, prefs=prefs),
                    'chromium')


def private_display():
    """A private Xvfb; its display number, and how to stop it."""
    read, write = os.pipe()
    server = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0', '1280x1024x24',
                               '-nolisten', 'tcp'], pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        raise RuntimeError('Xvfb gave no display')
    return f':{number}', lambda: (server.terminate(), server.wait())


def start_webkit(work, ratio):
    if ratio != int(ratio):
        raise ValueError('GTK scales its windows by whole numbers only')
    display, stop_display = private_display()
    log = pathlib.Path(tempfile.mkstemp(dir=work, suffix='-webkit.log')[1])
    environment = dict(os.environ, DISPLAY=display, GDK_SCALE=str(int(ratio)), GDK_BACKEND='x11')
    environment.pop('WAYLAND_DISPLAY', None)
    options = webdriver.WebKitGTKOptions()
    options.binary_location = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser'
    for argument in ('--automation', '--javascript-can-open-windows-automatically=true'):
        options.add_argument(argument)
    # Selenium's WebKitGTK driver here passes no environment to its service: started by hand.
    service = WebKitService('/usr/bin/WebKitWebDriver', log_path=str(log), env=environment)
    try:
        service.start()
        driver = webdriver.Remote(service.service_url, options=options)
    except Exception:
        service.stop()
        stop_display()
        raise
    driver.set_script_timeout(10)
    driver.set_window_size(WIDTH, HEIGHT)
    wrapped = Selenium(driver, 'webkit')
    wrapped.stops = [service.stop, stop_display]
    return wrapped


# Undo and redo by their keys, as WebKit's editor commands.
WEBKIT_HISTORY_KEYS = {
    ((Keys.CONTROL,), ('z',)): 'undo',
    ((Keys.CONTROL, Keys.SHIFT), ('z',)): 'redo',
    ((Keys.CONTROL,), ('y',)): 'redo',
}

# Selenium's key codes as puppeteer names the keys.
PUPPETEER_KEYS = {
    Keys.CONTROL: 'Control', Keys.SHIFT: 'Shift', Keys.ALT: 'Alt', Keys.TAB: 'Tab',
    Keys.ENTER: 'Enter', Keys.RETURN: 'Enter', Keys.SPACE: ' ', Keys.ESCAPE: 'Escape',
    Keys.DELETE: 'Delete', Keys.BACKSPACE: 'Backspace', Keys.END: 'End', Keys.HOME: 'Home',
    Keys.ARROW_UP: 'ArrowUp', Keys.ARROW_DOWN: 'ArrowDown', Keys.ARROW_LEFT: 'ArrowLeft',
    Keys.ARROW_RIGHT: 'ArrowRight',
}


def held(modifiers):
    """A modifier key, or a tuple of them, as a tuple."""
    return (modifiers,) if isinstance(modifiers, str) else tuple(modifiers)


def puppeteer_keys(keys):
    return [PUPPETEER_KEYS.get(key, key) for text in keys
            for key in ([text] if text in PUPPETEER_KEYS else list(text))]


class FirefoxElement:
    def __init__(self, driver, name):
        self.driver = driver
        self.name = name

    def click(self):
        self.driver.call('click', id=self.name)

    def send_keys(self, *keys):
        # As WebDriver's Element Send Keys: the focus, and the caret after the text.
        self.driver.execute_script("""
            const e = document.getElementById(arguments[0]);
            if (document.activeElement !== e) {
              e.focus();
              e.setSelectionRange(e.value.length, e.value.length);
            }""", self.name)
        self.driver.keys(*keys)


class FirefoxSwitch:
    def __init__(self, driver):
        self.driver = driver

    def window(self, handle):
        self.driver.call('switch', handle=handle)


class Firefox:
    """Firefox through firefox.js, one JSON line a call."""

    def __init__(self, work, ratio, prefs=None):
        self.bridge = subprocess.Popen(['node', str(HERE / 'firefox.js')], cwd=HERE,
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                       env=dict(os.environ, TMPDIR=str(work)))
        self.switch_to = FirefoxSwitch(self)
        self.version = self.call('launch', ratio=ratio, width=WIDTH, height=HEIGHT,
                                 prefs=prefs or {})
        self.capabilities = {'browserVersion': self.version}

    def call(self, op, **arguments):
        self.bridge.stdin.write(json.dumps(dict(arguments, op=op)) + '\n')
        self.bridge.stdin.flush()
        line = self.bridge.stdout.readline()
        if not line:
            raise RuntimeError(f'firefox.js ended during {op}')
        answer = json.loads(line)
        if 'error' in answer:
            raise RuntimeError(f'firefox.js {op}: {answer["error"]}')
        return answer['value']

    def get(self, url):
        self.call('goto', url=url)

    def execute_script(self, script, *args):
        return self.call('eval', script=script, args=list(args))

    def types(self, text):
        return True

    def find_element(self, by, name):
        assert by == By.ID
        return FirefoxElement(self, name)

    def keys(self, *keys):
        self.call('keys', actions=[['press', key] for key in puppeteer_keys(keys)])

    def chord(self, modifiers, *keys):
        names = [PUPPETEER_KEYS[modifier] for modifier in held(modifiers)]
        self.call('keys', actions=[['down', name] for name in names] +
                  [['press', key] for key in puppeteer_keys(keys)] +
                  [['up', name] for name in reversed(names)])

    def open_window(self, url):
        self.call('open', url=url)
        return True

    def set_viewport(self, width, height, ratio=1):
        self.call('viewport', width=width, height=height, ratio=ratio)

    def get_screenshot_as_png(self):
        return base64.b64decode(self.call('screenshot'))

    def accessible(self, name):
        say_once('firefox: BiDi reads no accessibility tree but finds nodes by role and name: '
                 'the page\'s attributes give role and name, which Firefox\'s tree must confirm '
                 '(an empty name only by role); the description is the attribute')
        role, label, description = self.execute_script(ATTRIBUTES, name)
        if not self.call('accessible', id=name, role=chromium_role(role), name=label):
            return 'not in Firefox\'s tree as', role, label
        return chromium_role(role), label, description

    @property
    def window_handles(self):
        return self.call('handles')

    @property
    def current_window_handle(self):
        return self.call('current')

    def requests(self):
        return [tuple(request) for request in self.call('requests')]

    def errors(self):
        return self.call('errors')

    def quit(self):
        try:
            self.call('quit')
        except RuntimeError:
            pass
        try:
            self.bridge.wait(10)
        except subprocess.TimeoutExpired:
            self.bridge.kill()


def start(engine, work, ratio=1, prefs=None):
    """The engine; `prefs`, the preferences of its profile, for Chromium and Firefox."""
    if engine == 'webkit':
        assert not prefs
        return start_webkit(work, ratio)
    return {'chromium': start_chromium, 'firefox': Firefox}[engine](work, ratio, prefs=prefs)
