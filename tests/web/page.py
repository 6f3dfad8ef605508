"""The page in a browser engine, opened from disk and driven by keyboard and mouse, its picture
read back from screenshots: headless Chromium, headless Firefox or WebKitGTK's MiniBrowser, each
behind the driver of engines.py.

Usage: page.py [--engine=chromium|firefox|webkit] PROJECT1.html [SCREENSHOT.png]
Every symbol on screen must equal its reference picture in tests/pictures pixel for pixel. The
optional SCREENSHOT is where the window with an EAN-13 symbol is saved.
"""
import io
import pathlib
import re
import socket
import subprocess
import sys
import tempfile
import time

from PIL import Image
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / 'support'))
from cases import CASES, read_cases  # noqa: E402
from checks import Checks  # noqa: E402
import engines  # noqa: E402
import chromium  # noqa: E402
import colours  # noqa: E402
from chromium import cleared_picture, ready, same, screen_picture, wait_until  # noqa: E402

ENGINE = sys.argv.pop(1).removeprefix('--engine=') if sys.argv[1].startswith('--engine=') \
    else 'chromium'
PAGE = pathlib.Path(sys.argv[1]).resolve()
SCREENSHOT = sys.argv[2] if len(sys.argv) > 2 else None
URL = PAGE.as_uri()
WORK = pathlib.Path(tempfile.mkdtemp(prefix='web_page-'))

WINDOW = pathlib.Path(__file__).resolve().parents[1] / 'window.txt'

check = Checks(f'page_{ENGINE}')


# The window table, tests/window.txt, whose header describes it: the places by control,
# (left, top, width, height, follows); what is heard of each control, (name, description); and
# the rows of what is heard of the picture, (case label, name, description); what is announced
# after a control's command, by control.
def read_window():
    places, heard, picture, announced = {}, {}, [], {}
    for number, line in enumerate(WINDOW.read_text(encoding='utf-8').split('\n'), 1):
        line = line.removesuffix('\r')
        if not line or line.startswith('#'):
            continue
        kind, *fields = line.split('|')
        if kind == 'place' and len(fields) == 6:
            places[fields[0]] = tuple(int(f) for f in fields[1:5]) + (fields[5],)
        elif kind == 'heard' and len(fields) == 3:
            heard[fields[0]] = tuple(fields[1:])
        elif kind == 'picture' and len(fields) == 3:
            picture.append(tuple(fields))
        elif kind == 'announced' and len(fields) == 2:
            announced[fields[0]] = fields[1]
        else:
            sys.exit(f'{WINDOW}:{number}: not a row: {line}')
    return places, heard, picture, announced


def start(ratio=1):
    return engines.start(ENGINE, WORK, ratio)


def open_page(driver):
    driver.get(URL)
    ready(driver)


def js(driver, expression):
    return driver.execute_script('return ' + expression)


def element(driver, name):
    return driver.find_element(By.ID, name)


def focused(driver):
    return js(driver, 'document.activeElement.id')


def press(driver, *keys):
    driver.keys(*keys)


# Keys pressed while `modifier` (or each of a tuple of them) is held down.
def chord(driver, modifier, *keys):
    driver.chord(modifier, *keys)


# What the browser tells screen readers about an element: role, name and description.
def accessible(driver, name):
    return driver.accessible(name)


def reference(symbology, digits):
    return chromium.reference(symbology, digits)


def zbar(picture, name):
    path = WORK / f'{name}.png'
    picture.save(path)
    result = subprocess.run(['zbarimg', '--quiet', '--nodbus', str(path)],
                            capture_output=True, text=True)
    return result.stdout.strip()


def choose(driver, symbology):
    element(driver, 'RadioButton1' if symbology == '8' else 'RadioButton2').click()


def type_input(driver, text):
    edit = element(driver, 'Edit1')
    edit.click()
    chord(driver, Keys.CONTROL, 'a')
    press(driver, Keys.DELETE)
    if text:  # WebKit's driver takes no empty text
        edit.send_keys(text)


# Types the digits, draws with a click on Draw, and checks the picture on screen against the
# Linux one, what zbarimg reads in it and what the picture tells screen readers.
def expect_symbol(driver, symbology, digits, label):
    choose(driver, symbology)
    type_input(driver, digits)
    element(driver, 'Button1').click()
    picture, _, crisp = screen_picture(driver)
    read = zbar(picture, f'{label}-{symbology}-{digits}')
    check(crisp, f'{label}: EAN-{symbology} {digits} in whole-pixel squares')
    check(same(picture, reference(symbology, digits)),
          f'{label}: EAN-{symbology} {digits} equals the Linux picture')
    expected_prefix = f'EAN-{symbology}:{digits}'
    check(read.startswith(expected_prefix) and len(read) == len(expected_prefix) + 1,
          f'{label}: zbarimg reads EAN-{symbology} {digits} (read {read!r})')
    code = read.split(':')[-1]
    check(accessible(driver, 'Image1')[2] == f'EAN-{symbology} {code}',
          f'{label}: the picture is described as EAN-{symbology} {code}: '
          f'{accessible(driver, "Image1")}')


def expect_cleared(driver, what):
    picture, _, _ = screen_picture(driver)
    check(same(picture, cleared_picture()), f'{what}: the picture is white in its black frame')
    check(accessible(driver, 'Image1')[2] == '', f'{what}: the picture has no description')


def box(driver, name):
    return js(driver, f"document.getElementById('{name}').getBoundingClientRect().toJSON()")


# Every control at its place in the window table, in the window's client area; a radio button's
# box is its label's.
def layout(driver):
    places, *_ = read_window()
    form = box(driver, 'Form1')
    check((form['width'], form['height']) == places['TForm1'][2:4],
          f'Form1 is {places["TForm1"][2:4]}: {form}')
    boxes = {}
    for name, (left, top, width, height, follows) in places.items():
        if name == 'TForm1':
            continue
        script = (f"document.getElementById('{name}').closest('label')"
                  if name.startswith('RadioButton') else f"document.getElementById('{name}')")
        rect = js(driver, script + '.getBoundingClientRect().toJSON()')
        actual = (round(rect['x'] - form['x'], 2), round(rect['y'] - form['y'], 2),
                  round(rect['width'], 2), round(rect['height'], 2))
        boxes[name] = actual
        # The page's fonts are not the desktop's: a size that follows them is the page's own.
        expected = (left, top, width, height)
        measured = actual[:2] if follows == 'text' else actual[:3] if follows == 'font' else actual
        check(measured == expected[:len(measured)], f'{name} stands at {expected}: {actual}')
    # The group's frame, one pixel inside its box, holds both radio buttons whole.
    group = boxes['RadioGroup1']
    for name in ('RadioButton1', 'RadioButton2'):
        x, y, width, height = boxes[name]
        check(group[0] + 1 <= x and x + width <= group[0] + group[2] - 1
              and group[1] + 1 <= y and y + height <= group[1] + group[3] - 1,
              f'{name} stands whole inside the frame of the group at {group}: {boxes[name]}')
    fits = "(e => e.scrollWidth <= e.clientWidth && e.scrollHeight <= e.clientHeight)" \
           "(document.getElementById('Label2'))"
    check(js(driver, fits), 'the instructions fit their box')
    colours.check_colours(check, driver, "in the engine's default colours")
    # In a wider face the instructions still fit, at the size they were given: where it needs
    # more room, the window grows. Set through the form's style, which the page's content
    # security policy allows.
    driver.execute_script(
        "document.getElementById('Form1').style.fontFamily = '\"DejaVu Sans Mono\", monospace'")
    # Two frames: the one that measures the text, the one that lays the window out again.
    driver.execute_script('return new Promise((done) =>'
                          ' requestAnimationFrame(() => requestAnimationFrame(done)))')
    check(js(driver, fits), 'the instructions in a wide monospaced face fit their box')
    check(js(driver, "getComputedStyle(document.getElementById('Label2')).fontSize") == '12px',
          'the instructions keep their size')
    driver.execute_script("document.getElementById('Form1').style.fontFamily = ''")


def texts_and_names(driver):
    instructions = js(driver, "document.getElementById('Label2').textContent")
    check(instructions.count('\n') == 12 and instructions.endswith('\n ')
          and instructions.startswith('1. Выберите вид кодировки штрихкода: \n'),
          f'the instructions are thirteen lines as they stand: {instructions!r}')
    check(js(driver, 'document.title') == 'EAN-8 & EAN-13', 'the title is the window title')
    check(js(driver, "document.getElementById('Label1').textContent") == '© 2026 EAN', 'credit')
    _, heard, picture, announced = read_window()
    for name, role in (('RadioGroup1', 'radiogroup'), ('RadioButton1', 'radio'),
                       ('RadioButton2', 'radio'), ('Edit1', 'textbox'), ('Button1', 'button'),
                       ('Button2', 'button'), ('Button3', 'button')):
        expected = (role,) + heard[name]
        check(accessible(driver, name) == expected,
              f'{name} is {expected}: {accessible(driver, name)}')
    # What is heard of the picture after drawing each case of the table's picture rows, or after
    # Clear.
    cases = {f'EAN-{case["symbology"]} {case["name"]}': case for case in read_cases()}
    for label, name, description in picture:
        if label:
            case = cases[label]
            choose(driver, case['symbology'])
            type_input(driver, case['input'])
            element(driver, 'Button1').click()
        else:
            element(driver, 'Button2').click()
        check(accessible(driver, 'Image1') == ('image', name, description),
              f'the picture after {label or "Clear"} is heard as {name!r}, {description!r}: '
              f'{accessible(driver, "Image1")}')
        # Said politely, away from the focus: the drawn code, or that all is empty.
        told = js(driver, "(e => [e.getAttribute('role'), e.textContent])"
                          "(document.getElementById('Announcement'))")
        expected = ['status', description if label else announced['Button2']]
        check(told == expected, f'after {label or "Clear"} the live region says {expected}: {told}')
    check(accessible(driver, 'Label2')[1] == heard['Label2'][0],
          f'the instructions are named: {accessible(driver, "Label2")}')


def start_state(driver):
    check(focused(driver) == 'RadioButton1', f'the focus starts on EAN-8: {focused(driver)}')
    check(js(driver, "document.getElementById('RadioButton1').checked"), 'EAN-8 is chosen')
    check(js(driver, "document.getElementById('Edit1').value") == '', 'the input is empty')
    expect_cleared(driver, 'at start')


# The code of every reference picture, every leading digit of EAN-13 among them.
def symbols(driver):
    for path in sorted(chromium.PICTURES.glob('ean*-*.pbm')):
        symbology, code = path.stem.removeprefix('ean').split('-')
        expect_symbol(driver, symbology, code[:-1], 'every reference picture')


def dialog_state(driver):
    return js(driver, "(d => [d.open, d.getAttribute('role'),"
                      " document.getElementById('MessageTitle').textContent,"
                      " document.getElementById('MessageText').textContent,"
                      " document.activeElement.id])(document.getElementById('Message'))")


# Each refused input of the table marked for the screen or the browser, after a drawn symbol:
# the message in a modal alert dialog with the focus on OK, closed in each of the four ways in
# turn; the picture stays cleared and the input as typed.
def messages(driver):
    closings = ('enter', 'space', 'escape', 'click')
    rows = [(case['symbology'], case['input'], case['expected'], case['name'])
            for case in read_cases()
            if not case['drawn'] and {'screen', 'web'} & set(case['marks'])]
    check(rows, f'{CASES} marks cases for the screen')
    for index, (symbology, text, message, label) in enumerate(rows):
        close = closings[index % len(closings)]
        what = f'EAN-{symbology} {label}, closed by {close}'
        expect_symbol(driver, '8', '1234567', 'before a message')
        choose(driver, symbology)
        if len(text) > 100 or not driver.types(text):
            driver.execute_script("document.getElementById('Edit1').value = arguments[0]", text)
        else:
            type_input(driver, text)
        element(driver, 'Button1').click()
        state = dialog_state(driver)
        check(state == [True, 'alertdialog', 'project1', message, 'MessageOK'],
              f'{what}: the message dialog: {state}')
        role, name, description = accessible(driver, 'Message')
        check((role, name, description) == ('alertdialog', 'project1', message),
              f'{what}: read out as an alert dialog: {role, name, description}')
        if close == 'click':
            element(driver, 'MessageOK').click()
        else:
            press(driver, {'enter': Keys.ENTER, 'space': Keys.SPACE, 'escape': Keys.ESCAPE}[close])
        check(js(driver, "!document.getElementById('Message').open"), f'{what}: closed')
        expect_cleared(driver, what)
        check(js(driver, "document.getElementById('Edit1').value") == text,
              f'{what}: the input is as typed')


def keyboard(driver):
    element(driver, 'Button2').click()
    element(driver, 'RadioButton1').click()
    order = [focused(driver)]
    for _ in range(4):
        press(driver, Keys.TAB)
        order.append(focused(driver))
    check(order == ['RadioButton1', 'Edit1', 'Button1', 'Button2', 'Button3'],
          f'Tab order: {order}')
    back = [focused(driver)]
    for _ in range(4):
        chord(driver, Keys.SHIFT, Keys.TAB)
        back.append(focused(driver))
    check(back == ['Button3', 'Button2', 'Button1', 'Edit1', 'RadioButton1'],
          f'Shift+Tab order: {back}')
    # Arrow keys move the choice; then the chosen button is the group's one tab stop.
    press(driver, Keys.ARROW_DOWN)
    check(focused(driver) == 'RadioButton2' and js(driver, "RadioButton2.checked"),
          'Down chooses EAN-13')
    press(driver, Keys.TAB)
    chord(driver, Keys.SHIFT, Keys.TAB)
    check(focused(driver) == 'RadioButton2', 'the chosen EAN-13 is the tab stop')
    press(driver, Keys.ARROW_UP)
    check(focused(driver) == 'RadioButton1' and js(driver, "RadioButton1.checked"),
          'Up chooses EAN-8')
    press(driver, Keys.ARROW_RIGHT)
    check(js(driver, "RadioButton2.checked"), 'Right chooses EAN-13')
    press(driver, Keys.ARROW_LEFT)
    check(js(driver, "RadioButton1.checked"), 'Left chooses EAN-8')

    # Enter in the input does nothing: no drawing, no message.
    type_input(driver, '1234567')
    press(driver, Keys.ENTER)
    check(not js(driver, "document.getElementById('Message').open"), 'Enter in the input: no message')
    expect_cleared(driver, 'Enter in the input')
    # Enter and Space on a focused button press it.
    press(driver, Keys.TAB)
    check(focused(driver) == 'Button1', 'Tab from the input reaches Draw')
    press(driver, Keys.ENTER)
    picture, _, _ = screen_picture(driver)
    check(same(picture, reference('8', '1234567')), 'Enter on Draw draws')
    element(driver, 'Button1').click()
    press(driver, Keys.TAB, Keys.SPACE)
    expect_cleared(driver, 'Space on Clear')
    check(js(driver, "document.getElementById('Edit1').value") == '', 'Space on Clear empties the input')
    type_input(driver, '1234567')
    element(driver, 'Button1').click()
    press(driver, Keys.TAB, Keys.ENTER)
    expect_cleared(driver, 'Enter on Clear')
    # Esc anywhere does nothing.
    type_input(driver, '1234567')
    element(driver, 'Button1').click()
    press(driver, Keys.ESCAPE)
    picture, _, _ = screen_picture(driver)
    check(same(picture, reference('8', '1234567')), 'Esc leaves the picture')


def clear(driver):
    expect_symbol(driver, '13', '590123412345', 'before Clear')
    element(driver, 'Button2').click()
    expect_cleared(driver, 'Clear')
    check(js(driver, "document.getElementById('Edit1').value") == '', 'Clear empties the input')
    check(js(driver, "document.getElementById('RadioButton2').checked"), 'Clear keeps EAN-13')


# Pastes through the browser's own clipboard: copied from a scratch text area, pasted with
# Ctrl+V into the input, after `typed` is typed at its end.
def paste(driver, text, before='', select_all=False, typed=''):
    driver.execute_script("""
        const area = document.createElement('textarea');
        area.id = 'scratch';
        area.value = arguments[0];
        document.body.append(area);
        document.getElementById('Edit1').value = arguments[1];""", text, before)
    element(driver, 'scratch').click()
    chord(driver, Keys.CONTROL, 'a', 'c')
    driver.execute_script("document.getElementById('scratch').remove()")
    edit = element(driver, 'Edit1')
    edit.click()
    if select_all:
        chord(driver, Keys.CONTROL, 'a')
    else:
        press(driver, Keys.END, *typed)
    chord(driver, Keys.CONTROL, 'v')
    return js(driver, "document.getElementById('Edit1').value")


def input_rules(driver):
    limit = js(driver, "document.getElementById('Edit1').maxLength")
    check(limit == 32767, f'the input holds 32,767 units: {limit}')
    driver.execute_script("document.getElementById('Edit1').value = '7'.repeat(32766)")
    element(driver, 'Edit1').send_keys(Keys.END, '12')
    check(js(driver, "document.getElementById('Edit1').value.length") == 32767,
          'typing stops at the limit')
    # The rules themselves are the engine's, held to the shared table by tst_input: the page's
    # own path is the text handed to them, the room its input reports and the units it counts.
    rows = [
        ('first line of CR LF', '1234567\r\n890', '', '1234567'),
        ('cut at the room', '123456789', '7' * 32760, '7' * 32760 + '1234567'),
        ('no half of a pair', '123456\U0001F600', '7' * 32761, '7' * 32761 + '123456'),
    ]
    for name, text, before, expected in rows:
        got = paste(driver, text, before)
        check(got == expected, f'paste, {name}: {got[-20:]!r}, expected {expected[-20:]!r}')
    got = paste(driver, '1234567\nzzz', '7' * 32767, select_all=True)
    check(got == '1234567', f'paste over a full selected input: {got[:20]!r}')
    type_input(driver, '')


# Text dropped on the input from another program puts in its first line, as a paste does, and
# draws as typed. Chromium's driver drops it as the browser does a drag from outside (DevTools'
# drag events); the others' drivers cannot drag from outside the page, so the input gets the
# event the browser sends before a drop inserts its text, and the page's answer to it is checked.
def drop(driver):
    type_input(driver, '')
    choose(driver, '8')
    text = '1234567\r\n890'
    if ENGINE == 'chromium':
        x, y = js(driver, """[...(({x, y, width, height}) => [x + width / 2, y + height / 2])(
            document.getElementById('Edit1').getBoundingClientRect())]""")
        data = {'items': [{'mimeType': 'text/plain', 'data': text}], 'dragOperationsMask': 1}
        for kind in ('dragEnter', 'dragOver', 'drop'):
            driver.execute_cdp_cmd('Input.dispatchDragEvent',
                                   {'type': kind, 'x': x, 'y': y, 'data': data})
    else:
        engines.say_once(f'{ENGINE}: its driver drops nothing from outside the page; the input'
                         ' gets the beforeinput event of a drop')
        driver.execute_script("""
            const edit = document.getElementById('Edit1');
            edit.focus();
            edit.dispatchEvent(new InputEvent('beforeinput', {inputType: 'insertFromDrop',
                data: arguments[0], bubbles: true, cancelable: true}));""", text)
    got = js(driver, "document.getElementById('Edit1').value")
    check(got == '1234567', f'a drop puts in its first line: {got!r}')
    element(driver, 'Button1').click()
    picture, _, _ = screen_picture(driver)
    check(same(picture, reference('8', '1234567')), 'the dropped line draws EAN-8 12345670')


# As in a stock input: Ctrl+Z takes a paste back in one step, leaving what was typed before it;
# Ctrl+Shift+Z and Ctrl+Y put it back; what is typed after it is a step of its own. After
# Clear, Ctrl+Z brings nothing back.
def undo(driver):
    def value():
        return js(driver, "document.getElementById('Edit1').value")

    def redo_by_shift_z():
        chord(driver, (Keys.CONTROL, Keys.SHIFT), 'z')

    rows = [
        ('cut to its first line', '1', '34567\n890', '1234567'),
        ('cut to the room left', '7' * 32760, '345678901', '7' * 32760 + '2345678'),
    ]
    for name, before, pasted, after in rows:
        seen = [paste(driver, pasted, before, typed='2')]
        for keys in (lambda: chord(driver, Keys.CONTROL, 'z'), redo_by_shift_z,
                     lambda: chord(driver, Keys.CONTROL, 'z'),
                     lambda: chord(driver, Keys.CONTROL, 'y')):
            keys()
            seen.append(value())
        typed = before + '2'
        check(seen == [after, typed, after, typed, after],
              f'undo and redo of a paste {name}: {[text[-8:] for text in seen]}')
        if len(after) < 32767:
            press(driver, '0')
            chord(driver, Keys.CONTROL, 'z')
            check(value() == after, f'typing after a paste {name} is undone alone: {value()!r}')
    type_input(driver, '')
    paste(driver, '123412345\n', '', typed='590')
    element(driver, 'Button2').click()
    element(driver, 'Edit1').click()
    chord(driver, Keys.CONTROL, 'z')
    check(value() == '', f'after Clear, Ctrl+Z brings nothing back: {value()!r}')


# The page's content security policy in this engine: drawing, clearing and a message report no
# violation, and a request to another address is refused before it leaves the page. (The reports
# from the document's very start are watched in Chromium by the edges test.)
def policy(driver):
    js(driver, """(window.violations = [], document.addEventListener('securitypolicyviolation',
        (event) => violations.push(`${event.effectiveDirective} ${event.blockedURI}`)))""")
    expect_symbol(driver, '13', '590123412345', 'under the policy')
    element(driver, 'Button2').click()
    expect_cleared(driver, 'under the policy')
    type_input(driver, '12a')
    element(driver, 'Button1').click()
    press(driver, Keys.ENTER)
    check(js(driver, 'violations') == [], f'the page reports no violation: {js(driver, "violations")}')
    with socket.socket() as listener:
        listener.bind(('127.0.0.1', 0))
        listener.listen()
        listener.setblocking(False)
        address = f'http://127.0.0.1:{listener.getsockname()[1]}/'
        js(driver, """(window.fetched = 'waiting', fetch('%s').then(
            () => { fetched = 'answered'; }, () => { fetched = 'refused'; }), null)""" % address)
        wait_until(driver, "return fetched != 'waiting' && violations.length > 0")
        try:
            listener.accept()[0].close()
            reached = True
        except BlockingIOError:
            reached = False
    state = js(driver, '[fetched, violations]')
    refused = state[0] == 'refused' and len(state[1]) == 1 and state[1][0].startswith(
        f'connect-src {address.rstrip("/")}')
    check(refused and not reached,
          f'a request to {address} is refused and reported, and never leaves: {state}, '
          f'reached: {reached}')
    # The engines log the refusal as an error too: those lines, and no other.
    others = [error for error in driver.errors() if address.rstrip('/') not in error]
    check(not others, f'no console errors but the refusal: {others}')


def close(driver):
    # Opened by the test, not by a script, and with a page before it: the tab cannot close. The
    # page before is a file, as Firefox opens no data: address from WebDriver.
    before = WORK / 'before.html'
    before.write_text('<title>before</title>')
    driver.get(before.as_uri())
    open_page(driver)
    element(driver, 'Button3').click()
    state = js(driver, "[document.getElementById('Form1').hidden,"
                       " document.getElementById('Ended').hidden,"
                       " document.getElementById('Ended').innerText, document.activeElement.id]")
    check(state[:2] == [True, False] and 'Программа завершена.' in state[2]
          and 'Запустить снова' in state[2] and state[3] == 'StartAgain',
          f'Close in a tab that cannot close says the program has ended: {state}')
    press(driver, Keys.ENTER)
    check(js(driver, "!document.getElementById('Form1').hidden") and focused(driver) == 'RadioButton1',
          'Start again shows the window with the focus on EAN-8')
    expect_cleared(driver, 'started again')

    # Opened by a script: Close closes it.
    closes_window(driver, lambda: driver.execute_script('window.open(arguments[0])', URL),
                  'a script opened', 1, False)
    # Opened from disk in a window of its own, as a file manager opens it, with no page before
    # it and no script that opened it: Close closes it too.
    closes_window(driver, lambda: driver.open_window(URL), 'opened from disk', 1, True)


# Opens the page in a new window by `open_it`, checks the length of its history and whether a
# script opened it, and that Close closes it.
def closes_window(driver, open_it, how, history, no_opener):
    main = driver.current_window_handle
    before = set(driver.window_handles)
    # False where the driver cannot open it so.
    if open_it() is False:
        return
    end = time.monotonic() + 5
    while set(driver.window_handles) == before and time.monotonic() < end:
        time.sleep(0.05)
    new = [handle for handle in driver.window_handles if handle not in before]
    check(len(new) == 1, f'the page, {how}, opens in a window of its own')
    if not new:
        return
    driver.switch_to.window(new[0])
    ready(driver)
    state = js(driver, '[history.length, window.opener === null]')
    check(state == [history, no_opener], f'{how}: history length and no opener: {state}')
    element(driver, 'Button3').click()
    end = time.monotonic() + 5
    while new[0] in driver.window_handles and time.monotonic() < end:
        time.sleep(0.05)
    check(new[0] not in driver.window_handles, f'Close closes a window {how}')
    driver.switch_to.window(main)


# Nothing but the page itself is ever requested, and nothing is logged as an error. The log
# also holds the browser's own first tab (chrome:// pages), which never reaches a network.
def quiet(driver, what):
    requests = driver.requests()
    foreign = sorted({url for url, document in requests
                      if (document == URL and url != URL and not url.startswith('data:'))
                      or re.match(r'(https?|wss?|ftp):', url)})
    check(not foreign, f'{what}: no request but the page: {foreign}')
    check(any(url == URL for url, _ in requests), f'{what}: the network log saw the page itself')
    errors = driver.errors()
    check(not errors, f'{what}: no console errors: {errors}')


def screenshot(driver):
    expect_symbol(driver, '13', '590123412345', 'screenshot')
    shot = Image.open(io.BytesIO(driver.get_screenshot_as_png())).convert('RGB')
    shot.crop((0, 0, 587, 297)).save(SCREENSHOT)


def scaled(ratio):
    if ENGINE == 'webkit' and ratio != int(ratio):
        print(f'NOTE webkit: GTK scales by whole numbers only; the page is not run at {ratio}')
        return
    driver = start(ratio)
    try:
        open_page(driver)
        check(js(driver, 'devicePixelRatio') == ratio, f'the page runs at {ratio}')
        expect_cleared(driver, f'at {ratio}')
        expect_symbol(driver, '13', '590123412345', f'at {ratio}')
        expect_symbol(driver, '8', '9638507', f'at {ratio}')
        size = js(driver, "(r => [r.width, r.height])"
                          "(document.getElementById('Image1').getBoundingClientRect())")
        scale = int(ratio)
        check([round(v * ratio) for v in size] == [276 * scale, 162 * scale],
              f'at {ratio} the picture is {276 * scale} x {162 * scale} device pixels: {size}')
        quiet(driver, f'at {ratio}')
    finally:
        driver.quit()


def main():
    driver = start()
    try:
        open_page(driver)
        for step in (start_state, texts_and_names, layout, symbols, messages, keyboard, clear,
                     input_rules, drop, undo, policy):
            step(driver)
        if SCREENSHOT:
            screenshot(driver)
        quiet(driver, 'at 1')
        close(driver)
        quiet(driver, 'closing')
    finally:
        driver.quit()
    scaled(2)
    scaled(1.5)
    if ENGINE == 'chromium':
        print(f'web_page: {PAGE.stat().st_size:,} bytes in {PAGE.name}')
    return check.report()


if __name__ == '__main__':
    sys.exit(main())
