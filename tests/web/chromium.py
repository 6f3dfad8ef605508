"""What the page's newer Chromium tests share: a headless Chromium through chromedriver, a few
ways to reach into the page, the reference pictures of tests/pictures, and the picture as the
screen shows it."""
import io
import pathlib
import tempfile
import time

from PIL import Image, ImageChops
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

WORK = pathlib.Path(tempfile.mkdtemp(prefix='web-'))
PICTURE_SIZE = (276, 162)


def start(*extra, mobile=None, logs=True, prefs=None):
    """Chromium at 800 x 600, or with `mobile` (selenium's mobileEmulation) a phone; with `logs`,
    keeping its console and network logs; with `prefs`, those of its profile (the user's font
    sizes)."""
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for argument in ('--headless', '--no-sandbox', '--disable-gpu', '--disable-quic',
                     '--no-first-run', '--disable-background-networking',
                     '--disable-component-update', '--disable-sync', '--window-size=800,600',
                     '--user-data-dir=' + tempfile.mkdtemp(dir=WORK)) + extra:
        options.add_argument(argument)
    if mobile:
        options.add_experimental_option('mobileEmulation', mobile)
    if prefs:
        options.add_experimental_option('prefs', prefs)
    if logs:
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL', 'performance': 'ALL'})
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    driver.set_script_timeout(10)
    return driver


# Every report of the page's content security policy from the document's start, in `violations`.
WATCH_POLICY = """
window.violations = [];
document.addEventListener('securitypolicyviolation',
  (event) => violations.push(`${event.effectiveDirective} ${event.blockedURI}`));
"""


def watch_policy(driver):
    """From the next document on, the page's `violations`; returns what removes the watch."""
    return driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': WATCH_POLICY})


def console_errors(driver, expected=''):
    """The errors logged since last asked, but those that hold `expected` (when given)."""
    return [entry['message'] for entry in driver.get_log('browser') if entry['level'] == 'SEVERE'
            and not (expected and expected in entry['message'])]


def wait_until(driver, script, seconds=5):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if driver.execute_script(script):
            return True
        time.sleep(0.02)
    return False


# A window that a script has just opened holds an empty document at first.
def ready(driver, seconds=5):
    return wait_until(driver, "const form = document.getElementById('Form1');"
                              " return !!form && 'ready' in form.dataset", seconds)


def js(driver, expression, *arguments):
    return driver.execute_script('return ' + expression, *arguments)


def rect(driver, name):
    return js(driver, f"document.getElementById('{name}').getBoundingClientRect().toJSON()")


def chord(driver, modifier, *keys):
    ActionChains(driver).key_down(modifier).send_keys(*keys).key_up(modifier).perform()


def paste(driver, text):
    """Pastes `text` at the input's end through the browser's own clipboard, copied from a
    scratch text area; returns what the input then holds."""
    driver.execute_script("""
        const area = document.createElement('textarea');
        area.id = 'scratch';
        area.value = arguments[0];
        document.body.append(area);
        area.focus();""", text)
    chord(driver, Keys.CONTROL, 'a', 'c')
    driver.execute_script("document.getElementById('scratch').remove();"
                          "document.getElementById('Edit1').focus()")
    ActionChains(driver).send_keys(Keys.END).perform()
    chord(driver, Keys.CONTROL, 'v')
    return js(driver, "document.getElementById('Edit1').value")


PICTURES = pathlib.Path(__file__).resolve().parent.parent / 'pictures'


def reference(symbology, digits):
    """The reference picture of EAN-`symbology` `digits` and its check digit."""
    [path] = PICTURES.glob(f'ean{symbology}-{digits}?.pbm')
    return Image.open(path).convert('RGB')


def cleared_picture():
    """The picture as Clear leaves it: white in a one-pixel black frame."""
    picture = Image.new('RGB', PICTURE_SIZE, 'black')
    picture.paste('white', (1, 1, PICTURE_SIZE[0] - 1, PICTURE_SIZE[1] - 1))
    return picture


def same(a, b):
    return a.size == b.size and ImageChops.difference(a, b).getbbox() is None


def screen_picture(driver):
    """The picture as the screen shows it, one pixel a picture pixel; the device pixels a
    picture pixel takes; whether every picture pixel is a uniform square of that many whole
    device pixels, the picture's box exactly their sum, and the screen only black and white."""
    ratio = js(driver, 'devicePixelRatio')
    box = rect(driver, 'Image1')
    width, height = box['width'] * ratio, box['height'] * ratio
    scale = round(width / PICTURE_SIZE[0])
    left, top = round(box['x'] * ratio), round(box['y'] * ratio)
    shot = Image.open(io.BytesIO(driver.get_screenshot_as_png())).convert('RGB')
    area = shot.crop((left, top, left + PICTURE_SIZE[0] * scale, top + PICTURE_SIZE[1] * scale))
    picture = area.resize(PICTURE_SIZE, Image.NEAREST)
    crisp = ImageChops.difference(picture.resize(area.size, Image.NEAREST), area).getbbox() is None
    whole = all(abs(value - round(value)) < 0.01 for value in (box['x'] * ratio, box['y'] * ratio,
                                                                width, height))
    exact = whole and (round(width), round(height)) == area.size
    # At most two colours, or getcolors gives None; asked for 2**24, Pillow 9 fills a table that
    # large on every call, seconds on a busy machine.
    colors = area.getcolors(2)
    black_and_white = colors is not None and {color for _, color in colors} <= {(0, 0, 0),
                                                                               (255, 255, 255)}
    return picture, scale, crisp and exact and black_and_white
