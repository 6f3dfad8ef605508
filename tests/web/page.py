"""The page in headless Chromium, opened from disk and driven by keyboard and mouse through
chromedriver, its picture read back from screenshots.

Usage: page.py PROJECT1.html RENDER_PICTURE [SCREENSHOT.png]
RENDER_PICTURE is a Linux build's, whose pictures the page's must equal pixel for pixel. The
optional SCREENSHOT is where the window with an EAN-13 symbol is saved, for the README.
"""
import io
import json
import pathlib
import re
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

from PIL import Image, ImageChops
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / 'support'))
from checks import Checks  # noqa: E402

PAGE = pathlib.Path(sys.argv[1]).resolve()
RENDER_PICTURE = sys.argv[2]
SCREENSHOT = sys.argv[3] if len(sys.argv) > 3 else None
FORM = pathlib.Path(__file__).resolve().parents[2] / 'app' / 'qt' / 'tform1.ui'
TEXTS = pathlib.Path(__file__).resolve().parents[2] / 'app' / 'texts.h'
URL = PAGE.as_uri()
WORK = pathlib.Path(tempfile.mkdtemp(prefix='web_page-'))

CASES = pathlib.Path(__file__).resolve().parents[1] / 'cases.txt'

check = Checks('web_page')


# The table of cases, tests/cases.txt, whose header describes it: a dictionary a case, in the
# table's order, its input's {N*C} written out.
def read_cases():
    cases = []
    for number, line in enumerate(CASES.read_text(encoding='utf-8').split('\n'), 1):
        line = line.removesuffix('\r')
        if not line or line.startswith('#'):
            continue
        fields = line.split('|')
        if len(fields) != 5 or fields[1] not in ('8', '13') or not fields[3]:
            sys.exit(f'{CASES}:{number}: not a case: {line}')
        name, symbology, text, expected, marks = fields
        text = re.sub(r'\{(\d+)\*([^}]+)\}', lambda m: m.group(2) * int(m.group(1)), text)
        cases.append({'name': name, 'symbology': symbology, 'input': text,
                      'expected': expected, 'marks': marks.split(),
                      'drawn': expected.isascii() and expected.isdigit()})
    if not cases:
        sys.exit(f'{CASES} holds no cases')
    return cases


def start(*extra):
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for argument in ('--headless', '--no-sandbox', '--disable-gpu', '--disable-quic',
                     '--no-first-run', '--disable-background-networking',
                     '--disable-component-update', '--disable-sync', '--window-size=800,600',
                     '--user-data-dir=' + tempfile.mkdtemp(dir=WORK)) + extra:
        options.add_argument(argument)
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL', 'performance': 'ALL'})
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    driver.set_script_timeout(10)
    return driver


def open_page(driver):
    driver.get(URL)
    wait_until(driver, "return 'ready' in document.getElementById('Form1').dataset")


def wait_until(driver, script, seconds=5):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if driver.execute_script(script):
            return True
        time.sleep(0.02)
    return False


def js(driver, expression):
    return driver.execute_script('return ' + expression)


def element(driver, name):
    return driver.find_element(By.ID, name)


def focused(driver):
    return js(driver, 'document.activeElement.id')


def press(driver, *keys):
    ActionChains(driver).send_keys(*keys).perform()


# Keys pressed while `modifier` is held down.
def chord(driver, modifier, *keys):
    ActionChains(driver).key_down(modifier).send_keys(*keys).key_up(modifier).perform()


# What the browser tells screen readers about an element: role, name and description.
def accessible(driver, name):
    found = driver.execute_cdp_cmd(
        'Runtime.evaluate', {'expression': f'document.getElementById("{name}")'})
    nodes = driver.execute_cdp_cmd('Accessibility.getPartialAXTree', {
        'objectId': found['result']['objectId'], 'fetchRelatives': False})['nodes']
    node = nodes[-1]
    value = lambda key: node.get(key, {}).get('value', '')
    return value('role'), value('name'), value('description')


# The picture as the screen shows it, one pixel a picture pixel, and whether every picture pixel
# is a uniform whole-device-pixel square; the scale is the whole part of the pixel ratio.
def screen_picture(driver):
    ratio = js(driver, 'devicePixelRatio')
    scale = max(1, int(ratio))
    box = js(driver, "document.getElementById('Image1').getBoundingClientRect().toJSON()")
    left, top = round(box['x'] * ratio), round(box['y'] * ratio)
    shot = Image.open(io.BytesIO(driver.get_screenshot_as_png())).convert('RGB')
    area = shot.crop((left, top, left + 276 * scale, top + 162 * scale))
    picture = area.resize((276, 162), Image.NEAREST)
    crisp = ImageChops.difference(picture.resize(area.size, Image.NEAREST), area).getbbox() is None
    size_ok = (round(box['width'] * ratio), round(box['height'] * ratio)) == area.size
    return picture, crisp and size_ok


def reference(symbology, digits):
    path = WORK / f'reference-{symbology}-{digits}.png'
    drawn = subprocess.run([RENDER_PICTURE, symbology, digits, str(path)], capture_output=True,
                           text=True)
    if drawn.returncode:
        sys.exit(f'render_picture {symbology} {digits} failed: {drawn.stderr}')
    return Image.open(path).convert('RGB')


def cleared_picture():
    picture = Image.new('RGB', (276, 162), 'black')
    picture.paste('white', (1, 1, 275, 161))
    return picture


def same(a, b):
    return a.size == b.size and ImageChops.difference(a, b).getbbox() is None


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
    edit.send_keys(text)


# Types the digits, draws with a click on Draw, and checks the picture on screen against the
# Linux one, what zbarimg reads in it and what the picture tells screen readers.
def expect_symbol(driver, symbology, digits, label):
    choose(driver, symbology)
    type_input(driver, digits)
    element(driver, 'Button1').click()
    picture, crisp = screen_picture(driver)
    read = zbar(picture, f'{label}-{symbology}-{digits}')
    check(crisp, f'{label}: EAN-{symbology} {digits} in whole-pixel squares')
    check(same(picture, reference(symbology, digits)),
          f'{label}: EAN-{symbology} {digits} equals the Linux picture')
    expected_prefix = f'EAN-{symbology}:{digits}'
    check(read.startswith(expected_prefix) and len(read) == len(expected_prefix) + 1,
          f'{label}: zbarimg reads EAN-{symbology} {digits} (read {read!r})')
    code = read.split(':')[-1]
    check(accessible(driver, 'Image1')[:2] == ('image', f'EAN-{symbology} {code}'),
          f'{label}: the picture is named EAN-{symbology} {code}: {accessible(driver, "Image1")}')


def expect_cleared(driver, what):
    picture, _ = screen_picture(driver)
    check(same(picture, cleared_picture()), f'{what}: the picture is white in its black frame')
    check(accessible(driver, 'Image1')[1] == '', f'{what}: the picture has no name')


# The boxes of the desktop form, by widget name: x, y, width, height.
def form_boxes():
    boxes = {}
    for widget in ElementTree.parse(FORM).iter('widget'):
        rect = widget.find("property[@name='geometry']/rect")
        boxes[widget.get('name')] = tuple(int(rect.find(f).text) for f in ('x', 'y', 'width', 'height'))
    return boxes


def form_property(name, property_name):
    for widget in ElementTree.parse(FORM).iter('widget'):
        if widget.get('name') == name:
            found = widget.find(f"property[@name='{property_name}']/string")
            return found.text if found is not None else ''
    return None


def screen_reader_texts():
    """What every front end gives screen readers for each control, read from app/texts.h: its
    string constants and the table texts::accessible::controls, {"Edit1", input, inputDescription}."""
    header = TEXTS.read_text(encoding='utf-8')
    constants = dict(re.findall(r'constexpr std::string_view (\w+) = "([^"]*)";', header))
    rows = re.findall(r'\{"(\w+)", (\w+), (\w+|\{\})\}', header)
    return {control: (constants[name], constants.get(description, ''))
            for control, name, description in rows}


def layout(driver):
    boxes = form_boxes()
    form = js(driver, "document.getElementById('Form1').getBoundingClientRect().toJSON()")
    check((form['width'], form['height']) == boxes['TForm1'][2:],
          f'Form1 is {boxes["TForm1"][2:]}: {form}')
    group_client = js(driver, "(e => [e.getBoundingClientRect().x + e.clientLeft,"
                              " e.getBoundingClientRect().y + e.clientTop])"
                              "(document.getElementById('RadioGroup1'))")
    for name in ('RadioGroup1', 'Label2', 'Edit1', 'Button1', 'Button2', 'Button3', 'Image1',
                 'Label1', 'RadioButton1', 'RadioButton2'):
        # A radio button's box is its label's, placed in the group's client area.
        script = (f"document.getElementById('{name}').closest('label')" if 'Radio' in name
                  and 'Group' not in name else f"document.getElementById('{name}')")
        rect = js(driver, script + '.getBoundingClientRect().toJSON()')
        x, y = rect['x'] - form['x'], rect['y'] - form['y']
        if name.startswith('RadioButton'):
            x, y = rect['x'] - group_client[0], rect['y'] - group_client[1]
        actual = (round(x, 2), round(y, 2), round(rect['width'], 2), round(rect['height'], 2))
        check(actual == boxes[name], f'{name} stands at {boxes[name]}: {actual}')
    fits = "(e => e.scrollWidth <= e.clientWidth && e.scrollHeight <= e.clientHeight)" \
           "(document.getElementById('Label2'))"
    check(js(driver, fits), 'the instructions fit their box')
    # A wide face of the same size would overflow: the page shrinks it until it fits.
    # Set through the element's style, which the page's content security policy allows.
    driver.execute_script("""
        document.getElementById('Label2').style.fontFamily = '"DejaVu Sans Mono", monospace';
        fitInstructions();""")
    check(js(driver, fits), 'the instructions in a wide monospaced face fit their box')
    check(js(driver, "parseFloat(getComputedStyle(document.getElementById('Label2')).fontSize)") >= 6,
          'the instructions stay readable')
    driver.execute_script("document.getElementById('Label2').style.fontFamily = '';"
                          " fitInstructions();")


def texts_and_names(driver):
    instructions = js(driver, "document.getElementById('Label2').textContent")
    check(instructions.count('\n') == 12 and instructions.endswith('\n ')
          and instructions.startswith('1. Выберите вид кодировки штрихкода: \n'),
          f'the instructions are thirteen lines as they stand: {instructions!r}')
    check(js(driver, 'document.title') == 'EAN-8 & EAN-13', 'the title is the window title')
    check(js(driver, "document.getElementById('Label1').textContent") == '© 2026 EAN', 'credit')
    names = screen_reader_texts()
    check(len(names) == 9 and all(name for name, _ in names.values()),
          f'a name for every control in app/texts.h: {names}')
    for name, role in (('RadioGroup1', 'radiogroup'), ('RadioButton1', 'radio'),
                       ('RadioButton2', 'radio'), ('Edit1', 'textbox'), ('Button1', 'button'),
                       ('Button2', 'button'), ('Button3', 'button')):
        expected = (role,) + names[name]
        check(accessible(driver, name) == expected,
              f'{name} is {expected}: {accessible(driver, name)}')
    check(accessible(driver, 'Image1') == ('image', '', names['Image1'][0]),
          f'the cleared picture: {accessible(driver, "Image1")}')
    check(accessible(driver, 'Label2')[1] == names['Label2'][0],
          f'the instructions are named: {accessible(driver, "Label2")}')


def start_state(driver):
    check(focused(driver) == 'RadioButton1', f'the focus starts on EAN-8: {focused(driver)}')
    check(js(driver, "document.getElementById('RadioButton1').checked"), 'EAN-8 is chosen')
    check(js(driver, "document.getElementById('Edit1').value") == '', 'the input is empty')
    expect_cleared(driver, 'at start')


def symbols(driver):
    for leading in range(10):
        expect_symbol(driver, '13', f'{leading}90123412345', 'every leading digit')
    for digits in ('1234567', '9638507', '0000000', '5512345', '4719512'):
        expect_symbol(driver, '8', digits, 'EAN-8')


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
        if len(text) > 100:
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
    picture, _ = screen_picture(driver)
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
    picture, _ = screen_picture(driver)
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
    rows = [
        ('first line of CR LF', '1234567\r\n890', '', '1234567'),
        ('first line of LF', '590123412345\nabc', '', '590123412345'),
        ('first line of CR', '12\r34', '', '12'),
        ('a line break first', '\n1234567', '12', '12'),
        ('no line break', '1234567', '', '1234567'),
        ('cut at the room', '123456789', '7' * 32760, '7' * 32760 + '1234567'),
        ('no half of a pair', '123456\U0001F600', '7' * 32761, '7' * 32761 + '123456'),
    ]
    for name, text, before, expected in rows:
        got = paste(driver, text, before)
        check(got == expected, f'paste, {name}: {got[-20:]!r}, expected {expected[-20:]!r}')
    got = paste(driver, '1234567\nzzz', '7' * 32767, select_all=True)
    check(got == '1234567', f'paste over a full selected input: {got[:20]!r}')
    type_input(driver, '')


# As in a stock input: Ctrl+Z takes a paste back in one step, leaving what was typed before it;
# Ctrl+Shift+Z and Ctrl+Y put it back; what is typed after it is a step of its own. After
# Clear, Ctrl+Z brings nothing back.
def undo(driver):
    def value():
        return js(driver, "document.getElementById('Edit1').value")

    def redo_by_shift_z():
        ActionChains(driver).key_down(Keys.CONTROL).key_down(Keys.SHIFT).send_keys('z') \
            .key_up(Keys.SHIFT).key_up(Keys.CONTROL).perform()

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


def close(driver):
    # Opened by the test, not by a script, and with a page before it: the tab cannot close.
    driver.get('data:text/html,<title>before</title>')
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
    main = driver.current_window_handle
    driver.execute_script('window.open(arguments[0])', URL)
    wait_until(driver, 'return true')
    other = [handle for handle in driver.window_handles if handle != main]
    check(len(other) == 1, 'the page opens in a window of its own')
    if other:
        driver.switch_to.window(other[0])
        wait_until(driver, "return 'ready' in document.getElementById('Form1').dataset")
        element(driver, 'Button3').click()
        end = time.monotonic() + 5
        while other[0] in driver.window_handles and time.monotonic() < end:
            time.sleep(0.05)
        check(other[0] not in driver.window_handles, 'Close closes a window a script opened')
        driver.switch_to.window(main)

    # Opened from disk in a window of its own, as a file manager opens it, with no page before
    # it and no script that opened it: Close closes it too.
    before = set(driver.window_handles)
    driver.execute_cdp_cmd('Target.createTarget', {'url': URL, 'newWindow': True})
    end = time.monotonic() + 5
    while set(driver.window_handles) == before and time.monotonic() < end:
        time.sleep(0.05)
    own = [handle for handle in driver.window_handles if handle not in before]
    check(len(own) == 1, 'the page opens from disk in a window of its own')
    if own:
        driver.switch_to.window(own[0])
        wait_until(driver, "return 'ready' in document.getElementById('Form1').dataset")
        check(js(driver, 'history.length') == 1 and js(driver, 'window.opener') is None,
              'nothing before the page in its window, and no script opened it')
        element(driver, 'Button3').click()
        end = time.monotonic() + 5
        while own[0] in driver.window_handles and time.monotonic() < end:
            time.sleep(0.05)
        check(own[0] not in driver.window_handles, 'Close closes a window opened from disk')
        driver.switch_to.window(main)


# Nothing but the page itself is ever requested, and nothing is logged as an error. The log
# also holds the browser's own first tab (chrome:// pages), which never reaches a network.
def quiet(driver, what):
    requests = []
    for entry in driver.get_log('performance'):
        message = json.loads(entry['message'])['message']
        if message['method'] == 'Network.requestWillBeSent':
            params = message['params']
            requests.append((params['request']['url'], params.get('documentURL', '')))
    foreign = sorted({url for url, document in requests
                      if (document == URL and url != URL and not url.startswith('data:'))
                      or re.match(r'(https?|wss?|ftp):', url)})
    check(not foreign, f'{what}: no request but the page: {foreign}')
    check(any(url == URL for url, _ in requests), f'{what}: the network log saw the page itself')
    errors = [entry['message'] for entry in driver.get_log('browser')
              if entry['level'] in ('SEVERE', 'ERROR')]
    check(not errors, f'{what}: no console errors: {errors}')


def screenshot(driver):
    expect_symbol(driver, '13', '590123412345', 'screenshot')
    shot = Image.open(io.BytesIO(driver.get_screenshot_as_png())).convert('RGB')
    shot.crop((0, 0, 587, 297)).save(SCREENSHOT)


def scaled(ratio):
    driver = start(f'--force-device-scale-factor={ratio}')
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
                     input_rules, undo):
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
    print(f'web_page: {PAGE.stat().st_size:,} bytes in {PAGE.name}')
    return check.report()


if __name__ == '__main__':
    sys.exit(main())
