"""The page under the user's text and colour settings, in Chromium or Firefox: a larger default
font size, a minimum font size, WCAG 1.4.12's text-spacing override, a dark preference and (in
Chromium) forced colours, each in the window's layout and in the one column. Everywhere no text
overflows its box, no two controls overlap, nothing leaves the window, no script shrinks the
text, texts stand out 4.5 : 1 from their background and the controls' boundaries 3 : 1 (by the
computed colours), and a drawn symbol is its reference picture on whole device pixels.

Usage: settings.py --engine=chromium|firefox PROJECT1.html [SHOTS]
SHOTS, when given, is a folder for a screenshot of each case.
"""
import pathlib
import sys
import tempfile

from selenium.webdriver.common.by import By

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / 'support'))
from checks import Checks  # noqa: E402
import engines  # noqa: E402
from chromium import ready, reference, same, screen_picture  # noqa: E402
import colours  # noqa: E402

ENGINE = sys.argv.pop(1).removeprefix('--engine=')
URL = pathlib.Path(sys.argv[1]).resolve().as_uri()
SHOTS = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else None
WORK = pathlib.Path(tempfile.mkdtemp(prefix='web_settings-'))
DESIGN = (587, 297)

check = Checks(f'web_settings_{ENGINE}')


def sizes(minimum=None, default=None):
    """The profile's preferences for a minimum or default font size in each engine."""
    chromium, firefox = {}, {}
    if minimum:
        chromium['webkit.webprefs.minimum_font_size'] = minimum
        # The instructions are Russian, the rest Latin: both scripts' minimums.
        firefox.update({f'font.minimum-size.{script}': minimum
                        for script in ('x-cyrillic', 'x-western')})
    if default:
        chromium['webkit.webprefs.default_font_size'] = default
        firefox.update({f'font.size.variable.{script}': default
                        for script in ('x-cyrillic', 'x-western')})
    return {'chromium': chromium, 'firefox': firefox}[ENGINE]


# The overrides of WCAG 1.4.12, as a user's style sheet or bookmarklet applies them; adopted by
# the document, which its content security policy allows.
TEXT_SPACING = """
const sheet = new CSSStyleSheet();
sheet.replaceSync('* { line-height: 1.5 !important; letter-spacing: 0.12em !important;'
  + ' word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }');
document.adoptedStyleSheets = [sheet];
"""

# A dark preference: Firefox's preference for pages (0 dark, 1 light); Chromium's emulated
# media feature, which Firefox, driven without emulation, leaves aside.
DARK = 'layout.css.prefers-color-scheme.content-override'
DARK_MEDIA = {'name': 'prefers-color-scheme', 'value': 'dark'}

# name, the profile's preferences, Chromium's emulated media features, the text spacing, the
# layout's scale in the window (None: only larger than the design's), the device pixel ratio.
CASES = [
    ('default', {}, [], False, 1),
    ('minimum font 24 px', sizes(minimum=24), [], False, 2),
    ('minimum font 24 px at ratio 1.5', sizes(minimum=24), [], False, 2, 1.5),
    ('default font 24 px', sizes(default=24), [], False, 1.5),
    ('text spacing', {}, [], True, None),
    ('text spacing at minimum font 24 px', sizes(minimum=24), [], True, None),
    ('dark', {DARK: 0} if ENGINE == 'firefox' else {}, [DARK_MEDIA], False, 1),
]
if ENGINE == 'chromium':
    CASES.append(('forced colours', {}, [{'name': 'forced-colors', 'value': 'active'}], False, 1))

# The viewports of the two layouts: one the window fits at twice the design, one it never fits.
LAYOUTS = [('window', 1280, 800), ('column', 400, 800)]

CONTROLS = ('Label2', 'RadioGroup1', 'Edit1', 'Button1', 'Button2', 'Image1', 'Button3', 'Label1')

# Each control's box, and each element of the form whose content overflows its box, with its
# sizes: the measuring texts aside, which hold the text at its natural size.
BOXES = """
const box = (e) => e.getBoundingClientRect().toJSON();
const form = document.getElementById('Form1');
const boxes = {};
for (const id of arguments[0])
  boxes[id] = box(document.getElementById(id));
for (const id of ['RadioButton1', 'RadioButton2'])
  boxes[id] = box(document.getElementById(id).closest('label'));
const overflowing = [...form.querySelectorAll('*')]
  .filter((e) => !e.closest('#Measure') && e.type !== 'radio' &&
    (e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight))
  .map((e) => [e.id || e.tagName, e.scrollWidth, e.clientWidth, e.scrollHeight, e.clientHeight]);
return {boxes, overflowing, form: box(form), viewport: [innerWidth, innerHeight],
        scroll: [document.documentElement.scrollWidth, document.documentElement.clientWidth],
        wide: getComputedStyle(form).position === 'relative',
        shrunk: ['Label2', 'Label1'].filter((id) => document.getElementById(id).style.fontSize)};
"""

def overlap(a, b):
    return (a['x'] < b['x'] + b['width'] - 0.01 and b['x'] < a['x'] + a['width'] - 0.01
            and a['y'] < b['y'] + b['height'] - 0.01 and b['y'] < a['y'] + a['height'] - 0.01)


def inside(inner, outer):
    return (inner['x'] >= outer['x'] - 0.01 and inner['y'] >= outer['y'] - 0.01
            and inner['x'] + inner['width'] <= outer['x'] + outer['width'] + 0.01
            and inner['y'] + inner['height'] <= outer['y'] + outer['height'] + 0.01)


def settle(driver):
    """Two frames: the one in which the page measures its text, the one laid out after it."""
    driver.execute_script('return document.fonts.ready.then(() => new Promise((done) =>'
                          ' requestAnimationFrame(() => requestAnimationFrame(done))))')


def geometry(driver, what, layout, scale):
    found = driver.execute_script(BOXES, list(CONTROLS))
    boxes = found['boxes']
    check(found['wide'] == (layout == 'window'), f'{what}: the {layout} layout')
    if layout == 'window':
        size = (found['form']['width'], found['form']['height'])
        if scale:
            expected = tuple(round(length * scale + 1e-9) for length in DESIGN)
            check(size == expected, f'{what}: the window is {expected}: {size}')
        else:
            check(size[0] > DESIGN[0] and size[1] > DESIGN[1],
                  f'{what}: the window grows beyond {DESIGN}: {size}')
        outside = [name for name, box in boxes.items() if not inside(box, found['form'])]
        check(not outside, f'{what}: every control inside the window: {outside}')
    width, height = found['viewport']
    check(found['form']['x'] >= 0 and found['form']['x'] + found['form']['width'] <= width,
          f'{what}: the window within the viewport\'s {width} px: {found["form"]}')
    check(found['scroll'][0] <= found['scroll'][1],
          f'{what}: no sideways scroll: {found["scroll"]}')
    check(not found['overflowing'], f'{what}: no content overflows its box: '
                                    f'{found["overflowing"]}')
    check(not found['shrunk'], f'{what}: no text shrunk by script: {found["shrunk"]}')
    pairs = [(a, b) for i, a in enumerate(CONTROLS) for b in CONTROLS[i + 1:]
             if not {a, b} <= {'RadioGroup1'} and overlap(boxes[a], boxes[b])]
    if overlap(boxes['RadioButton1'], boxes['RadioButton2']):
        pairs.append(('RadioButton1', 'RadioButton2'))
    check(not pairs, f'{what}: no two controls overlap: {pairs}')
    group = boxes['RadioGroup1']
    check(all(inside(boxes[name], group) for name in ('RadioButton1', 'RadioButton2')),
          f'{what}: both radio buttons inside their group')


def picture(driver, what, layout, scale, ratio):
    driver.execute_script("document.getElementById('Edit1').value = '590123412345';"
                          "document.getElementById('RadioButton2').click();")
    driver.find_element(By.ID, 'Button1').click()
    # In view, the page scrolled to a whole device pixel so that the picture stays on them (a
    # click may have scrolled it anywhere).
    driver.execute_script("""
        const bottom = document.getElementById('Image1').getBoundingClientRect().bottom + scrollY;
        scrollTo(0, Math.max(0, Math.ceil((bottom - innerHeight) * devicePixelRatio)
          / devicePixelRatio));""")
    shown, zoom, crisp = screen_picture(driver)
    box = driver.execute_script('return [document.getElementById("Image1")'
                                '.getBoundingClientRect().toJSON(), scrollX, scrollY]')
    check(crisp and same(shown, reference('13', '590123412345')),
          f'{what}: the drawn EAN-13 is its reference picture in whole-pixel squares, black on '
          f'white: {zoom} device pixels a picture pixel at {box}')
    if layout == 'window' and scale:
        # The whole part of the total scale, device pixels times the layout's.
        expected = int(scale * ratio)
        check(zoom == expected, f'{what}: the picture enlarged {expected} times: {zoom}')


def run(name, prefs, media, spacing, scale, ratio=1):
    driver = engines.start(ENGINE, WORK, ratio, prefs=prefs)
    try:
        if media and ENGINE == 'chromium':
            driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'features': media})
        for layout, width, height in LAYOUTS:
            what = f'{name}, {layout}'
            driver.set_viewport(width, height, ratio)
            driver.get(URL)
            check(ready(driver), f'{what}: the page is ready')
            if spacing:
                driver.execute_script(TEXT_SPACING)
            settle(driver)
            geometry(driver, what, layout, scale)
            colours.check_colours(check, driver, what, dark=DARK_MEDIA in media)
            picture(driver, what, layout, scale, ratio)
            if SHOTS:
                SHOTS.mkdir(parents=True, exist_ok=True)
                file = f'{ENGINE}-{name}-{layout}.png'.replace(' ', '-')
                (SHOTS / file).write_bytes(driver.get_screenshot_as_png())
            # Ended, as Close leaves a tab that the browser keeps, and started again: the window
            # comes back as it was. (A tab that the driver opened, Firefox lets Close close.)
            driver.execute_script("document.getElementById('Form1').hidden = true;"
                                  "document.getElementById('Ended').hidden = false;")
            settle(driver)
            driver.find_element(By.ID, 'StartAgain').click()
            settle(driver)
            geometry(driver, f'{what}, started again', layout, scale)
            check(driver.errors() == [], f'{what}: no errors')
    finally:
        driver.quit()


for case in CASES:
    run(*case)
sys.exit(check.report())
