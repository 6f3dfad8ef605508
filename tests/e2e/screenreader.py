#!/usr/bin/env python3
"""What a blind user hears: the Orca screen reader against the program, driven by keyboard.

Usage: screenreader.py qt PROJECT1
       screenreader.py firefox|chromium PAGE.html

Runs Debian's orca in a session of its own: a private Xvfb with openbox (a window gets no keys
without a window manager), a private session bus that activates no services, the AT-SPI bus, and
a settings folder whose speech server writes every utterance to a file instead of speaking
(orca/speechrecorder.py; speech-dispatcher with no audio device would hang after the first
sentence). Then it presses the keys a user would and waits, each time for a bounded while, for
the line Orca must say: the window's title and the focused control at start, the input's name,
the drawn code after Draw (EAN-8 and EAN-13), the phrase after Clear, a refused input's message
and the control the focus returns to. The expected texts come from the tables the window tests
share: tests/window.txt (names, the picture's descriptions, what is announced) and
tests/cases.txt (inputs and messages). Every process it starts, it ends by its id.
"""
import json
import os
import pathlib
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
TESTS = HERE.parent
# Under load (two cores shared with builds) Orca and a browser take their time; a step that takes
# longer than this has failed.
PATIENCE = float(os.environ.get('PROJECT1_ORCA_PATIENCE', '30'))

checks = 0


def passed(what):
    global checks
    checks += 1
    print(f'ok {checks} - {what}', flush=True)


class Failure(Exception):
    pass


# --- The shared tables -------------------------------------------------------------------------

def table_rows(path):
    for line in path.read_text(encoding='utf-8').split('\n'):
        line = line.removesuffix('\r')
        if line and not line.startswith('#'):
            yield line.split('|')


def read_tables():
    """What the window tests expect: names by control, the picture's description by case label,
    what is announced after a command by control, and the cases of cases.txt by label."""
    heard, described, announced = {}, {}, {}
    for kind, *fields in table_rows(TESTS / 'window.txt'):
        if kind == 'heard':
            heard[fields[0]] = fields[1]
        elif kind == 'picture':
            described[fields[0]] = fields[2]
        elif kind == 'announced':
            announced[fields[0]] = fields[1]
    cases = {}
    for name, symbology, typed, expected, marks in table_rows(TESTS / 'cases.txt'):
        label = f'EAN-{symbology} {name}'
        cases[label] = {'label': label, 'symbology': symbology, 'input': typed,
                        'expected': expected, 'marks': marks.split()}
    return heard, described, announced, cases


# --- The session -------------------------------------------------------------------------------

class Session:
    """Xvfb, openbox, a private session bus, the AT-SPI bus and Orca, each ended by its id."""

    def __init__(self):
        self.work = pathlib.Path(tempfile.mkdtemp(prefix='project1-orca-'))
        self.processes = []
        self.speech_log = self.work / 'speech.jsonl'
        self.speech_log.touch()
        self.read_at = 0
        # Every utterance heard and every key pressed, in order, for the transcript; and what
        # was said after the line last waited for.
        self.heard = []
        self.pending = []
        home = self.work / 'home'
        runtime = self.work / 'run'
        for folder in (home, runtime):
            folder.mkdir(mode=0o700)
        self.env = {
            'PATH': os.environ.get('PATH', '/usr/bin:/bin'),
            'HOME': str(home),
            'XDG_CONFIG_HOME': str(home / '.config'),
            'XDG_DATA_HOME': str(home / '.local/share'),
            'XDG_CACHE_HOME': str(home / '.cache'),
            'XDG_RUNTIME_DIR': str(runtime),
            'LANG': 'C.UTF-8',
            'NO_AT_BRIDGE': '0',
            'GTK_A11Y': 'atspi',
            'PROJECT1_SPEECH_LOG': str(self.speech_log),
        }

    def start(self, command, log, **kw):
        env = dict(self.env, **kw.pop('env', {}))
        out = open(self.work / log, 'ab')
        process = subprocess.Popen(command, env=env, stdout=out, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, start_new_session=True, **kw)
        self.processes.append(process)
        return process

    def wait_for(self, what, ready, patience=PATIENCE):
        deadline = time.monotonic() + patience
        while time.monotonic() < deadline:
            value = ready()
            if value:
                return value
            time.sleep(0.05)
        raise Failure(f'{what}: not within {patience:.0f} s')

    def start_x(self):
        # Xvfb picks a free display itself and writes its number. The server answers only
        # clients that hold its cookie, so the test never talks to another test's server that a
        # race gave the same number; then it tries again.
        authority = self.work / 'xauthority'
        # A wildcard entry (family ffff, no address, no display number) fits whatever display
        # the server picks; the hex name is MIT-MAGIC-COOKIE-1.
        subprocess.run(['xauth', '-q', '-f', str(authority), 'nmerge', '-'], check=True,
                       stderr=subprocess.DEVNULL,
                       input=f'ffff 0000  0000  0012 4d49542d4d414749432d434f4f4b49452d31 0010 '
                             f'{os.urandom(16).hex()}\n', text=True)
        self.env['XAUTHORITY'] = str(authority)
        for attempt in range(3):
            read_end, write_end = os.pipe()
            server = self.start(['Xvfb', '-displayfd', str(write_end), '-auth', str(authority),
                                 '-screen', '0', '1280x1024x24', '-nolisten', 'tcp',
                                 '-noreset'], 'xvfb.log', pass_fds=(write_end,))
            os.close(write_end)
            with os.fdopen(read_end) as pipe:
                number = pipe.readline().strip()
            env = dict(self.env, DISPLAY=f':{number}')
            if number and server.poll() is None and subprocess.run(
                    ['xdpyinfo'], env=env, capture_output=True).returncode == 0:
                self.env['DISPLAY'] = env['DISPLAY']
                return
            self.end(server)
        raise Failure('Xvfb did not start')

    def start_buses(self):
        config = self.work / 'session.conf'
        # No <servicedir>: nothing is started on demand, only what the test starts runs.
        config.write_text(f'''<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={self.work}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
''')
        read_end, write_end = os.pipe()
        self.start(['dbus-daemon', '--nofork', f'--config-file={config}',
                    f'--print-address={write_end}'], 'dbus.log', pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            address = pipe.readline().strip()
        if not address:
            raise Failure('the session bus did not start')
        self.env['DBUS_SESSION_BUS_ADDRESS'] = address
        self.start(['/usr/libexec/at-spi-bus-launcher', '--launch-immediately', '--a11y=1',
                    '--screen-reader=1'], 'at-spi.log')

        def bus_ready():
            return subprocess.run(
                ['dbus-send', '--session', '--print-reply', '--dest=org.a11y.Bus',
                 '/org/a11y/bus', 'org.a11y.Bus.GetAddress'], env=self.env,
                capture_output=True).returncode == 0
        self.wait_for('the AT-SPI bus', bus_ready)

    def start_window_manager(self):
        self.start(['openbox', '--sm-disable'], 'openbox.log')

        def managed():
            return subprocess.run(['xprop', '-root', '_NET_SUPPORTING_WM_CHECK'], env=self.env,
                                  capture_output=True, text=True).stdout.count('window id') > 0
        self.wait_for('openbox', managed)

    def start_orca(self):
        prefs = self.work / 'orca'
        prefs.mkdir()
        # Read by Orca at its first start, before it chooses a speech server; what it sets
        # becomes the saved settings.
        (prefs / 'orca-customizations.py').write_text(f'''import sys
sys.path.insert(0, {str(HERE / "orca")!r})
import orca.settings
orca.settings.speechServerFactory = "speechrecorder"
orca.settings.speechFactoryModules = ["speechrecorder"]
orca.settings.enableSpeech = True
orca.settings.enableEchoByWord = False
# A page is read from its focus, as a window is: no reading of the whole page as it loads.
orca.settings.sayAllOnLoad = False
orca.settings.pageSummaryOnLoad = False
''')
        arguments = ['orca', '-u', str(prefs)]
        if os.environ.get('PROJECT1_ORCA_DEBUG'):
            arguments += ['--debug-file', str(self.work / 'orca-debug.out')]
        # Orca will not start while any process of the user is named orca, on whatever display
        # or bus (`pgrep -u UID -x orca`), so two of these tests, or a user's own Orca, would
        # stop it. This Orca has a session of its own: its check is answered by a pgrep that
        # finds none, which also keeps it from ending anyone else's Orca.
        shims = self.work / 'bin'
        shims.mkdir()
        (shims / 'pgrep').write_text('#!/bin/sh\nexit 1\n')
        (shims / 'pgrep').chmod(0o755)
        self.start(arguments, 'orca.log', env={'PATH': f'{shims}:{self.env["PATH"]}'})
        # Orca says it is on once it listens.
        self.expect('Orca speaks once it has started', lambda line: 'Screen reader on' in line)

    def utterances(self):
        """What Orca said since the last call, one entry each."""
        with open(self.speech_log, 'rb') as log:
            log.seek(self.read_at)
            text = log.read()
        complete = text[:text.rfind(b'\n') + 1]
        self.read_at += len(complete)
        return [json.loads(line) for line in complete.decode('utf-8').splitlines()]

    def expect(self, what, matches, patience=PATIENCE):
        """Waits for a spoken line that `matches`; returns what was said up to it, which joins
        the transcript. What was said after it is left for the next call."""
        said = []

        def heard():
            self.pending += self.utterances()
            while self.pending:
                entry = self.pending.pop(0)
                said.append(entry)
                if entry['kind'] == 'speak' and matches(entry['text']):
                    return True
            return False
        try:
            self.wait_for(what, heard, patience)
        except Failure:
            raise Failure(f'{what}: Orca did not say it within {patience:.0f} s; it said:\n'
                          + transcript(said))
        finally:
            self.heard += said
        return said

    def drain(self):
        """Adds what Orca has said and no call has waited for to the transcript."""
        self.heard += self.pending + self.utterances()
        self.pending = []

    def key(self, *keys):
        for key in keys:
            self.heard.append({'kind': 'pressed', 'text': key})
            subprocess.run(['xdotool', 'key', '--clearmodifiers', key], env=self.env, check=True)

    def type(self, text):
        self.heard.append({'kind': 'typed', 'text': text})
        subprocess.run(['xdotool', 'type', '--delay', '30', text], env=self.env, check=True)

    def end(self, process):
        """Ends `process` and what it started, by its process group."""
        if process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()

    def stop(self):
        for process in reversed(self.processes):
            self.end(process)


def transcript(entries):
    lines = []
    for entry in entries:
        kind = entry['kind']
        if kind == 'speak':
            mark = '' if entry.get('interrupt', True) else ' (queued)'
            lines.append(f'  Orca: "{entry["text"]}"{mark}')
        elif kind in ('pressed', 'typed'):
            lines.append(f'  [{kind} {entry["text"]}]')
        elif kind == 'key':
            lines.append(f'  Orca echoes the key: {entry["text"]}')
        elif kind == 'character':
            lines.append(f'  Orca echoes: {entry["text"]}')
        elif kind == 'stop':
            lines.append('  Orca stops speaking')
    return '\n'.join(lines)


TITLE = 'EAN-8 & EAN-13'


def containing(text):
    return lambda line: text in line


def starting_with(text):
    return lambda line: line.startswith(text)


def containing_word(text):
    """`text` on its own: "1234567", not the "12345670" of a drawn code."""
    return lambda line: re.search(rf'(?<!\w){re.escape(text)}(?!\w)', line) is not None


def launch(session, front_end, program):
    """Starts the program, or the browser with the page, in the session."""
    if front_end == 'qt':
        session.start([str(program)], 'program.log')
        return
    profile = session.work / 'profile'
    profile.mkdir()
    if front_end == 'firefox':
        # A first start with nothing to show but the page: no welcome, no default browser
        # question, nothing fetched.
        (profile / 'user.js').write_text("""
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.firstRunURL", "");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.tabs.warnOnClose", false);
user_pref("app.update.disabledForTesting", true);
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.connectivity-service.enabled", false);
""")
        session.start(['firefox-esr', '--no-remote', '--new-instance', '--profile',
                       str(profile), program.as_uri()], 'browser.log',
                      env={'GNOME_ACCESSIBILITY': '1', 'MOZ_CRASHREPORTER_DISABLE': '1'})
    else:
        arguments = ['chromium', f'--user-data-dir={profile}', '--no-first-run',
                     '--no-default-browser-check', '--force-renderer-accessibility',
                     '--disable-gpu', '--password-store=basic',
                     '--disable-features=Translate,TranslateUI']
        if os.geteuid() == 0:
            arguments.append('--no-sandbox')
        session.start(arguments + [program.as_uri()], 'browser.log')


def run(session, front_end, program):
    heard, described, announced, cases = read_tables()
    ean8 = cases['EAN-8 check digit 0, weighted total 60']
    ean13 = cases['EAN-13 5901234123457, parities LGGLLG']
    refused = next(case for case in cases.values()
                   if case['symbology'] == '13' and 'screen' in case['marks']
                   and not case['expected'].isdigit() and case['input'])
    cleared = announced['Button2']
    latencies = []

    def press(keys, what, expected, typed=None, announcement=False, match=containing):
        """Types `typed` over the input, presses `keys` and waits for a line that `match`es
        `expected`."""
        if typed is not None:
            session.key('ctrl+a')
            session.type(typed)
        start = time.monotonic()
        session.key(*keys)
        said = session.expect(what, match(expected))
        if announcement:
            latencies.append(time.monotonic() - start)
        passed(f'{what}: "{expected}"')
        return said

    launch(session, front_end, program)
    session.expect("the window's title", containing(TITLE), patience=2 * PATIENCE)
    passed(f'at start, the title: "{TITLE}"')
    session.expect('the focused control at start', containing(heard['RadioButton1']))
    passed(f'at start, the focused control: "{heard["RadioButton1"]}"')
    press(['Tab'], 'Tab to the input', heard['Edit1'])
    press(['Tab'], 'EAN-8 typed, Tab to Draw', heard['Button1'], typed=ean8['input'])
    press(['space'], 'Draw', described[ean8['label']], announcement=True)
    # Each Shift+Tab waits for Orca to say where it landed: of two pressed at once, the second now
    # and then went unheard in Chromium. Back on the input, every front end says its digits,
    # selected (Firefox nothing more).
    press(['shift+Tab'], 'back to the input', ean8['input'], match=containing_word)
    press(['shift+Tab'], 'back to the symbology', heard['RadioButton1'])
    press(['Down'], 'EAN-13 chosen', heard['RadioButton2'])
    if front_end != 'qt':
        # In browse mode the arrow moves Orca's caret onto the radio button; Space selects it.
        # "selected", not "not selected".
        press(['space'], 'EAN-13 selected', 'selected', match=starting_with)
    press(['Tab'], 'Tab to the input', heard['Edit1'])
    press(['Tab'], 'EAN-13 typed, Tab to Draw', heard['Button1'], typed=ean13['input'])
    press(['space'], 'Draw', described[ean13['label']], announcement=True)
    press(['Tab'], 'Tab to Clear', heard['Button2'])
    press(['space'], 'Clear', cleared, announcement=True)
    press(['shift+Tab'], 'back to Draw', heard['Button1'])
    press(['shift+Tab'], 'back to the input', heard['Edit1'])
    press(['Tab'], f'{refused["label"]} typed, Tab to Draw', heard['Button1'],
          typed=refused['input'])
    said = press(['space'], 'Draw refused: the message opens', refused['expected'])
    # The focus on its OK button, said before or after the text.
    if not any(entry['kind'] == 'speak' and 'OK' in entry['text'] for entry in said):
        session.expect('the focus on OK', containing('OK'))
    passed('the focus on OK')
    if front_end == 'chromium':
        # Chromium drops the OK button as the dialog closes; Orca 43 then moves its focus to
        # Draw without a word (it clears its context from the dropped button and does not
        # present the new one), whatever the page does.
        session.key('Return')
        print('NOTE: chromium: Orca 43 says nothing of the focus that returns to Draw after the '
              'message; not checked')
    else:
        press(['Return'], 'the message closed: the focus back on Draw', heard['Button1'])
    # Each announcement once: no echo of it later, nor before.
    session.drain()
    for text in (described[ean8['label']], described[ean13['label']], cleared):
        times = sum(1 for entry in session.heard
                    if entry['kind'] == 'speak' and text in entry['text'])
        if times != 1:
            raise Failure(f'"{text}" was said {times} times')
    passed('each announcement said once')
    print(f'screenreader-{front_end}: '
          + ', '.join(f'{seconds:.2f}' for seconds in latencies)
          + ' s from the key to what Orca said of Draw (EAN-8, EAN-13) and Clear')


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ('qt', 'firefox', 'chromium'):
        sys.exit(__doc__)
    front_end, program = sys.argv[1], pathlib.Path(sys.argv[2]).resolve()
    session = Session()
    ok = False
    try:
        session.start_x()
        session.start_buses()
        session.start_window_manager()
        session.start_orca()
        passed('Orca runs with the speech recorder')
        run(session, front_end, program)
        ok = True
    except Failure as failure:
        print(f'FAIL: {failure}', file=sys.stderr)
    finally:
        session.stop()
        session.drain()
        print(f'What Orca said ({front_end}):\n' + transcript(session.heard))
        if ok:
            shutil.rmtree(session.work, ignore_errors=True)
        else:
            print(f'The session\'s logs are kept in {session.work}', file=sys.stderr)
    print(f'screenreader-{front_end}: {checks} checks passed' if ok else '')
    sys.exit(0 if ok else 1)


if __name__ == '__main__':
    main()
