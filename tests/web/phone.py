"""The page on a phone: headless Chromium emulating one 360 x 740 CSS pixels at a device pixel
ratio of 3 with touch, tapped with touch events, and a 320 px one at ratio 2; the narrow layout's
column, its targets, its picture on whole device pixels and its messages.

Usage: phone.py PROJECT1.html [SCREENSHOT.png]
The optional SCREENSHOT is where the whole phone page with an EAN-13 symbol is saved.
"""
import base64
import pathlib
import sys

from selenium.webdriver.common.keys import Keys

from chromium import (console_errors, js, ready, rect, reference, same, screen_picture, start,
                      wait_until)

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / 'support'))
from cases import expected  # noqa: E402
from checks import Checks  # noqa: E402

URL = pathlib.Path(sys.argv[1]).resolve().as_uri()
SCREENSHOT = sys.argv[2] if len(sys.argv) > 2 else None
# The window's order, which the column keeps.
ORDER = ('Label2', 'RadioGroup1', 'Edit1', 'Button1', 'Button2', 'Image1', 'Button3', 'Label1')
TARGETS = ('RadioButton1', 'RadioButton2', 'Edit1', 'Button1', 'Button2', 'Button3')

check = Checks('web_phone')


# The screen turned or changed: the page hears of it as a phone's does, by the resize event of
# the next frame it renders, and lays itself out for it there, before that frame is painted.
# Until then the page is as it was, and a script that reads it sees the old layout squeezed into
# the new screen, so the checks read it once two frames have been rendered.
def screen(driver, width, height, ratio):
    driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
        'width': width, 'height': height, 'deviceScaleFactor': ratio, 'mobile': True})
    driver.execute_async_script('requestAnimationFrame(() => requestAnimationFrame(arguments[0]))')


def phone(driver, width, height, ratio):
    driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
        'width': width, 'height': height, 'deviceScaleFactor': ratio, 'mobile': True})
    driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled',
                           {'enabled': True, 'maxTouchPoints': 5})
    driver.get(URL)
    check(ready(driver), f'{width} px: the page is ready')


# A tap at the middle of the element (a radio button's: its label's), by touch events, and the
# click it makes handled: the browser makes that click of the touches in a task of its own, which
# may come after the touch events have been answered.
def tap(driver, name):
    driver.execute_script(f"document.getElementById('{name}').scrollIntoView({{block: 'nearest'}});"
                          "window.tapped = false;"
                          "addEventListener('click', () => { window.tapped = true; },"
                          " { once: true, capture: true });")
    box = js(driver, f"(e => (e.closest('label') || e).getBoundingClientRect().toJSON())"
                     f"(document.getElementById('{name}'))")
    point = {'x': box['x'] + box['width'] / 2, 'y': box['y'] + box['height'] / 2}
    driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [point]})
    driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})
    if not wait_until(driver, 'return window.tapped'):
        check(False, f'a tap on {name} makes a click')


def enter(driver, text):
    tap(driver, 'Edit1')
    driver.execute_script("document.getElementById('Edit1').select()")
    driver.execute_cdp_cmd('Input.insertText', {'text': text})


def column(driver, width):
    what = f'{width} px'
    sizes = js(driver, '[visualViewport.scale, innerWidth, document.documentElement.scrollWidth,'
                       ' document.documentElement.clientWidth]')
    check(sizes[0] == 1 and sizes[1] == width, f'{what}: no zoom-out: scale, width {sizes[:2]}')
    check(sizes[2] <= sizes[3], f'{what}: no sideways scroll: {sizes[2]} in {sizes[3]}')
    boxes = [rect(driver, name) for name in ORDER]
    below = all(b['y'] >= a['y'] + a['height'] for a, b in zip(boxes, boxes[1:]))
    check(below, f'{what}: one column in the window\'s order: '
                 f'{[(n, b["y"], b["height"]) for n, b in zip(ORDER, boxes)]}')
    inside = [n for n, b in zip(ORDER, boxes) if b['x'] < 0 or b['x'] + b['width'] > width]
    check(not inside, f'{what}: every control within the width: {inside}')
    small = {}
    for name in TARGETS:
        box = js(driver, f"(e => (e.closest('label') || e).getBoundingClientRect().toJSON())"
                         f"(document.getElementById('{name}'))")
        if box['width'] < 44 or box['height'] < 44:
            small[name] = (box['width'], box['height'])
    check(not small, f'{what}: every target is 44 x 44 CSS px or more: {small}')
    instructions = js(driver, "(e => [parseFloat(getComputedStyle(e).fontSize), e.scrollWidth,"
                              " e.clientWidth, e.scrollHeight, e.clientHeight, e.textContent])"
                              "(document.getElementById('Label2'))")
    size, scroll_width, client_width, scroll_height, client_height, text = instructions
    check(size >= 12, f'{what}: the instructions at 12 CSS px or more: {size}')
    check(scroll_width <= client_width and scroll_height <= client_height
          and text.count('\n') == 12 and text.startswith('1. Выберите'),
          f'{what}: the instructions whole: {instructions[1:5]}')
    check(js(driver, "document.getElementById('Edit1').inputMode") == 'numeric',
          f'{what}: the input asks for the numeric keyboard')


# Taps EAN-8 or EAN-13, enters the digits, taps Draw: the picture on screen equals the Linux one
# at the largest whole number of device pixels a picture pixel that the column's width allows.
def expect_symbol(driver, symbology, digits, what, least=2):
    tap(driver, 'RadioButton1' if symbology == '8' else 'RadioButton2')
    enter(driver, digits)
    tap(driver, 'Button1')
    driver.execute_script("document.getElementById('Image1').scrollIntoView({block: 'nearest'})")
    picture, scale, exact = screen_picture(driver)
    room = js(driver, "(f => f.clientWidth - parseFloat(getComputedStyle(f).paddingLeft)"
                      " - parseFloat(getComputedStyle(f).paddingRight))"
                      "(document.getElementById('Form1'))")
    ratio = js(driver, 'devicePixelRatio')
    largest = int(room * ratio // 276)
    check(scale == largest and scale >= least,
          f'{what}: {scale} device pixels a picture pixel, the most that fit {room} px: {largest}')
    check(exact, f'{what}: EAN-{symbology} {digits} in whole-device-pixel black and white squares')
    check(same(picture, reference(symbology, digits)),
          f'{what}: EAN-{symbology} {digits} equals the Linux picture')


# A refused input's message: whole inside the screen, closed by a tap on OK, by Enter or by Esc.
def messages(driver, width, height):
    tap(driver, 'RadioButton1')
    for close in ('tap', 'enter', 'escape'):
        enter(driver, '12a4567')
        tap(driver, 'Button1')
        state = js(driver, "(d => [d.open, document.getElementById('MessageText').textContent])"
                           "(document.getElementById('Message'))")
        check(state == [True, expected('EAN-8 letter inside')],
              f'a letter, closed by {close}: {state}')
        box = rect(driver, 'Message')
        text = js(driver, "(e => e.scrollWidth <= e.clientWidth)"
                          "(document.getElementById('MessageText'))")
        check(box['x'] >= 0 and box['y'] >= 0 and box['x'] + box['width'] <= width
              and box['y'] + box['height'] <= height and text,
              f'the message is whole inside the screen: {box}')
        ok = rect(driver, 'MessageOK')
        check(ok['width'] >= 44 and ok['height'] >= 44, f'OK is a target of 44 px: {ok}')
        if close == 'tap':
            tap(driver, 'MessageOK')
        else:
            driver.switch_to.active_element.send_keys(
                Keys.ENTER if close == 'enter' else Keys.ESCAPE)
        check(js(driver, "!document.getElementById('Message').open"), f'closed by {close}')
        check(js(driver, "document.getElementById('Edit1').value") == '12a4567',
              f'closed by {close}: the input as typed')


# Narrower, then across the window's width and back, as a turned tablet: the picture as large as
# the narrower column allows; from 587 px the window with its picture in its box, one pixel
# narrower the column, then the column again with the instructions at the column's size.
def breakpoint(driver):
    screen(driver, 400, 740, 1)
    expect_symbol(driver, '8', '1234567', 'narrowed to 400 px at 1', least=1)
    screen(driver, 587, 600, 1)
    form = rect(driver, 'Form1')
    image = rect(driver, 'Image1')
    check((form['width'], form['height'], image['x'], image['width']) == (587, 297, 304, 276),
          f'at 587 px the window, the picture in its box: {form}, {image}')
    screen(driver, 586, 600, 1)
    column(driver, 586)
    screen(driver, 360, 740, 3)
    column(driver, 360)
    size = js(driver, "getComputedStyle(document.getElementById('Label2')).fontSize")
    check(size == '14px', f'back in the column, the instructions at its 14 px: {size}')


def screenshot(driver):
    expect_symbol(driver, '13', '590123412345', 'screenshot')
    driver.execute_script('scrollTo(0, 0)')
    shot = driver.execute_cdp_cmd('Page.captureScreenshot', {'captureBeyondViewport': True})
    pathlib.Path(SCREENSHOT).write_bytes(base64.b64decode(shot['data']))


def main():
    driver = start()
    try:
        phone(driver, 360, 740, 3)
        column(driver, 360)
        for symbology, digits in (('13', '590123412345'), ('8', '9638507'), ('13', '400638133393')):
            expect_symbol(driver, symbology, digits, '360 px at 3')
        tap(driver, 'Button2')
        check(js(driver, "document.getElementById('Edit1').value") == '', 'a tap on Clear empties the input')
        messages(driver, 360, 740)
        if SCREENSHOT:
            screenshot(driver)
        phone(driver, 320, 640, 2)
        column(driver, 320)
        expect_symbol(driver, '8', '1234567', '320 px at 2')
        # Wider than the ratio alone would enlarge it: twice at a ratio of 1.
        phone(driver, 580, 740, 1)
        column(driver, 580)
        expect_symbol(driver, '8', '1234567', '580 px at 1')
        breakpoint(driver)
        check(not console_errors(driver), f'no console errors: {console_errors(driver)}')
    finally:
        driver.quit()
    return check.report()


if __name__ == '__main__':
    sys.exit(main())
