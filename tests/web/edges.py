"""Edges of the page in headless Chromium: its content security policy, which lets the page work
and nothing leave it; the window before the engine is ready, and a Draw, a Clear or text pasted
then; a Draw of a full input of non-ASCII characters in a build whose WebAssembly stack is
64 KB; and the engine's memory full.

Usage: edges.py PROJECT1.html PROJECT1-STACK64K.html
"""
import pathlib
import socket
import sys

from chromium import (cleared_picture, console_errors, js, paste, ready, reference, same,
                      screen_picture, start, watch_policy)

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / 'support'))
from cases import expected  # noqa: E402
from checks import Checks  # noqa: E402

PAGE, SMALL_STACK = sys.argv[1:3]
check = Checks('web_edges')

# Holds the engine back, until the test calls releaseEngine(): the page's compilation of its
# WebAssembly ends only then.
HOLD_ENGINE = """
const instantiate = WebAssembly.instantiate;
const released = new Promise((resolve) => { window.releaseEngine = resolve; });
WebAssembly.instantiate = (...args) => released.then(() => instantiate(...args));
"""


def draw(driver, symbology, digits):
    driver.execute_script("""
        document.getElementById(arguments[0]).click();
        document.getElementById('Edit1').value = arguments[1];
        document.getElementById('Button1').click();""",
        'RadioButton1' if symbology == '8' else 'RadioButton2', digits)
    picture, _, _ = screen_picture(driver)
    return same(picture, reference(symbology, digits))


# The page works under its policy with nothing reported; a request to another address, by
# fetch or by an image, is refused and reported and never reaches that address.
def policy(driver):
    watch = watch_policy(driver)
    driver.get(pathlib.Path(PAGE).resolve().as_uri())
    check(ready(driver), 'under its policy the page is ready')
    check(draw(driver, '13', '590123412345'), 'under its policy the page draws')
    check(js(driver, 'violations') == [], f'no violation reported: {js(driver, "violations")}')
    with socket.socket() as other:
        other.bind(('127.0.0.1', 0))
        other.listen()
        other.settimeout(1)
        address = f'http://127.0.0.1:{other.getsockname()[1]}/'
        fetched = driver.execute_async_script("""
            const [address, done] = arguments;
            new Image().src = address + 'image.png';
            fetch(address + 'data').then(() => done('fetched'), (error) => done(String(error)));
            setTimeout(() => done('sent, with no answer'), 2000);
            """, address)
        check(fetched.startswith('TypeError'), f'a fetch from another address is refused: {fetched}')
        try:
            other.accept()[0].close()
            reached = True
        except TimeoutError:
            reached = False
        check(not reached, f'nothing reached {address}')
    reported = sorted(js(driver, 'violations'))
    check(reported == [f'connect-src {address}data', f'img-src {address}image.png'],
          f'both refusals reported: {reported}')
    driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', watch)


# Before the engine is ready the window is there, its picture empty in its frame; Draw and Clear
# do nothing, and a paste puts nothing in. Then the engine takes over.
def before_ready(driver):
    script = driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument',
                                    {'source': HOLD_ENGINE})
    console_errors(driver)  # those of the pages before
    driver.get(pathlib.Path(PAGE).resolve().as_uri())
    check(not ready(driver, 1), 'the engine is held back')
    picture, _, _ = screen_picture(driver)
    check(same(picture, cleared_picture()), 'before the engine, the picture is empty in its frame')
    driver.execute_script("""
        document.getElementById('Edit1').value = '590123412345';
        document.getElementById('Button1').click();""")
    picture, _, _ = screen_picture(driver)
    shown = js(driver, "document.getElementById('Message').open")
    check(same(picture, cleared_picture()) and not shown,
          f'Draw before the engine draws nothing and says nothing: message shown {shown}')
    driver.execute_script("document.getElementById('Button2').click()")
    got = js(driver, "document.getElementById('Edit1').value")
    check(got == '590123412345', f'Clear before the engine leaves the input: {got!r}')
    driver.execute_script("document.getElementById('Edit1').value = ''")
    got = paste(driver, '12a\n345')
    check(got == '', f'a paste before the engine is ready puts nothing in: {got!r}')
    errors = console_errors(driver)
    check(not errors, f'nor any of them an error: {errors}')
    driver.execute_script('releaseEngine()')
    check(ready(driver), 'the engine, let go, is ready')
    got = paste(driver, '1234567\n890')
    check(got == '1234567', f'then a paste takes its first line: {got!r}')
    check(draw(driver, '8', '1234567'), 'then Draw draws EAN-8 12345670')
    driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', script)


def small_stack(driver):
    driver.get(pathlib.Path(SMALL_STACK).resolve().as_uri())
    check(ready(driver), 'the page with a 64 KB stack is ready')
    full = 'я' * 32767
    driver.execute_script("""
        document.getElementById('Edit1').value = arguments[0];
        document.getElementById('Button1').click();""", full)
    text = js(driver, "document.getElementById('MessageText').textContent")
    check(text == expected('EAN-8 letter inside'), f'a full input of Cyrillic letters: {text!r}')
    check(js(driver, "document.getElementById('Edit1').value") == full, 'the input as it was')
    driver.execute_script("document.getElementById('Message').close()")
    check(draw(driver, '13', '590123412345'), 'then the engine still draws EAN-13 590123412345')


# With the engine's memory full (it does not grow), a paste puts nothing in and Draw changes
# nothing but says why in the console, rather than writing at address 0; once there is room
# again, both work.
def full_memory(driver):
    driver.get(pathlib.Path(PAGE).resolve().as_uri())
    check(ready(driver), 'the page is ready')
    taken = js(driver, """(window.blocks = [], [1 << 20, 1 << 12, 1 << 6, 8].forEach((size) => {
        for (let at; (at = engine.malloc(size)); ) blocks.push(at); }), blocks.length)""")
    check(taken > 0 and js(driver, 'engine.malloc(8)') == 0, f'the memory is full ({taken} blocks)')
    got = paste(driver, '1234567')
    check(got == '', f'with the memory full a paste puts nothing in: {got!r}')
    console_errors(driver)
    driver.execute_script("""
        document.getElementById('Edit1').value = '1234567';
        document.getElementById('Button1').click();""")
    errors = console_errors(driver)
    check(any('no room for the input' in error for error in errors),
          f'with the memory full Draw says why: {errors}')
    picture, _, _ = screen_picture(driver)
    check(same(picture, cleared_picture()), 'with the memory full Draw draws nothing')
    js(driver, '(blocks.forEach((at) => engine.free(at)), null)')
    got = paste(driver, '12\n3')
    check(got == '123456712', f'with room again a paste puts in its first line: {got!r}')
    check(draw(driver, '8', '1234567'), 'and Draw draws EAN-8 12345670')


def main():
    driver = start()
    try:
        policy(driver)
        before_ready(driver)
        small_stack(driver)
        full_memory(driver)
    finally:
        driver.quit()
    return check.report()


if __name__ == '__main__':
    sys.exit(main())
