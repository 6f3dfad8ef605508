"""Times the page against JsBarcode in one headless Chromium, at full speed and with the CPU
throttled 4 times (a phone-class processor): from navigation to the first picture, and Draw.

Usage: web.py PROJECT1.html JSBARCODE.js WORK [ROUNDS]
Both draw EAN-13 590123412345 (check digit 7) onto a canvas and read one pixel back, which makes
the browser finish the drawing.
- Navigation to the first symbol: each page is opened LOADS times, in turns, and the time from
  navigation start to its EAN-13 on the canvas is read from a performance mark. JsBarcode's page
  (written into WORK) holds the library inline, as project1.html holds its engine, and draws the
  symbol as it loads. project1's page draws it as the Draw button would the moment the engine is
  ready; its own first picture, the empty frame that its script paints before the engine is
  there, is reported too.
- Draw: each round times a batch of draws of each, in turns, so that both see the same machine;
  the medians of the rounds are compared. A batch is long enough for the browser's coarse clock
  (0.1 ms steps outside cross-origin isolation).
Throttling is Chromium's own (DevTools' Emulation.setCPUThrottlingRate), which slows the page's
main thread, WebAssembly included.
"""
import os
import pathlib
import statistics
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / 'tests' / 'web'))
import engines  # noqa: E402

PAGE = pathlib.Path(sys.argv[1]).resolve()
JSBARCODE = pathlib.Path(sys.argv[2]).read_text()
WORK = pathlib.Path(sys.argv[3]).resolve()
ROUNDS = int(sys.argv[4]) if len(sys.argv) > 4 else 15
BATCH = 200
LOADS = 31
RATES = (1, 4)
DIGITS = '590123412345'
# JsBarcode on a canvas of the picture's size with the same 2-pixel modules, 75-pixel bars and
# digits below; it sizes the canvas to its symbol.
JSBARCODE_CALL = (f"JsBarcode(canvas, '{DIGITS}', {{ format: 'EAN13', width: 2, height: 75, "
                  "fontSize: 17, margin: 30, background: '#ffffff', lineColor: '#000000' }); "
                  "canvas.getContext('2d').getImageData(0, 0, 1, 1);")

# Under the canvas, the symbol's digits as a line of text, as a page that shows a barcode would
# label it: Lighthouse takes no canvas for the largest contentful paint, and without one it works
# out neither blocking time nor time to interactive (bench/lighthouse.py).
THEIR_PAGE = WORK / 'jsbarcode.html'
THEIR_PAGE.write_text(f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>JsBarcode</title></head>
<body><canvas id="canvas" width="276" height="162"></canvas><p>EAN-13 {DIGITS}7</p>
<script>{JSBARCODE}</script>
<script>
const canvas = document.getElementById('canvas');
{JSBARCODE_CALL}
performance.mark('symbol');
</script></body></html>
""")

# Run before any page script: on project1's page, draws the symbol as the Draw button does once
# the engine is ready (which the page says by its form's data-ready).
OUR_FIRST_SYMBOL = f"""
if (location.href.endsWith('project1.html')) {{
  new MutationObserver((changes, observer) => {{
    if (!('ready' in document.getElementById('Form1').dataset)) return;
    observer.disconnect();
    Edit1.value = '{DIGITS}';
    RadioButton2.checked = true;
    Button1Click();
    picture.getImageData(0, 0, 1, 1);
    performance.mark('symbol');
  }}).observe(document, {{ attributes: true, subtree: true, attributeFilter: ['data-ready'] }});
}}
"""

BENCH = f"""
const batch = arguments[0];
// This program's Draw as the page's Draw button runs it: the engine, the copy to the canvas.
Edit1.value = '{DIGITS}';
RadioButton2.checked = true;
const ours = () => {{
  for (let i = 0; i < batch; ++i) {{
    Button1Click();
    picture.getImageData(0, 0, 1, 1);
  }}
}};
const canvas = window.benchCanvas ||= Object.assign(document.createElement('canvas'),
  {{ width: 276, height: 162 }});
const theirs = () => {{
  for (let i = 0; i < batch; ++i) {{
    {JSBARCODE_CALL}
  }}
}};
const time = (run) => {{
  const start = performance.now();
  run();
  return performance.now() - start;
}};
const order = Math.random() < 0.5;
const first = time(order ? ours : theirs), second = time(order ? theirs : ours);
return order ? [first, second] : [second, first];
"""

MARKS = """
const done = arguments[arguments.length - 1];
const names = arguments[0];
const report = () => {
  const found = names.map((name) => performance.getEntriesByName(name)[0]);
  if (found.every((entry) => entry)) done(found.map((entry) => entry.startTime));
  else setTimeout(report, 5);
};
report();"""


def load(driver, page, marks):
    driver.get(page.as_uri())
    return driver.execute_async_script(MARKS, marks)


def measure(driver, rate):
    driver.execute_cdp_cmd('Emulation.setCPUThrottlingRate', {'rate': rate})
    ours, theirs = [], []
    for _ in range(LOADS):
        ours.append(load(driver, PAGE, ['picture', 'symbol', 'first-contentful-paint']))
        theirs.append(load(driver, THEIR_PAGE, ['symbol', 'first-contentful-paint']))
    driver.get(PAGE.as_uri())
    driver.execute_async_script(MARKS, ['symbol'])
    driver.execute_script(JSBARCODE)
    driver.execute_script(BENCH, 20)  # warm-up of both
    rounds = [driver.execute_script(BENCH, BATCH) for _ in range(ROUNDS)]
    return {
        'picture': statistics.median(o[0] for o in ours),
        'symbol': statistics.median(o[1] for o in ours),
        'their symbol': statistics.median(t[0] for t in theirs),
        'paint': statistics.median(o[2] for o in ours),
        'their paint': statistics.median(t[1] for t in theirs),
        'draw': statistics.median(r[0] for r in rounds) / BATCH * 1000,
        'their draw': statistics.median(r[1] for r in rounds) / BATCH * 1000,
    }


def main():
    driver = engines.start_chromium(WORK, 1, logs=False)
    try:
        driver.set_script_timeout(120)
        driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument',
                               {'source': OUR_FIRST_SYMBOL})
        figures = {rate: measure(driver, rate) for rate in RATES}
        version = driver.capabilities.get('browserVersion', '?')
    finally:
        driver.quit()

    print(f'Chromium {version}; per CPU rate: {LOADS} loads of each page in turns, then '
          f'{ROUNDS} rounds of {BATCH} draws each')
    print(f'{"CPU":<5} {"what (median)":<40} {"project1":>10} {"JsBarcode":>10} {"ratio":>6}')
    for rate, f in figures.items():
        cpu = f'{rate}x' if rate > 1 else 'full'
        print(f'{cpu:<5} {"navigation to the EAN-13 on screen, ms":<40} {f["symbol"]:>10.1f} '
              f'{f["their symbol"]:>10.1f} {f["symbol"] / f["their symbol"]:>6.2f}')
        print(f'{cpu:<5} {"navigation to the first picture, ms":<40} {f["picture"]:>10.1f} '
              f'{f["their symbol"]:>10.1f} {f["picture"] / f["their symbol"]:>6.2f}')
        print(f'{cpu:<5} {"first contentful paint, ms":<40} {f["paint"]:>10.1f} '
              f'{f["their paint"]:>10.1f} {f["paint"] / f["their paint"]:>6.2f}')
        print(f'{cpu:<5} {"Draw EAN-13 to canvas pixels, us":<40} {f["draw"]:>10.1f} '
              f'{f["their draw"]:>10.1f} {f["draw"] / f["their draw"]:>6.2f}')
    print(f'project1.html: {os.path.getsize(PAGE)} bytes; {THEIR_PAGE.name} (JsBarcode inline): '
          f'{os.path.getsize(THEIR_PAGE)} bytes')


if __name__ == '__main__':
    main()
