"""Times the page's Draw against JsBarcode in one headless Chromium, and the page's first paint.

Usage: web.py PROJECT1.html JSBARCODE.js [ROUNDS]
Both draw EAN-13 590123412345 (check digit 7) onto a canvas and read one pixel back, which makes
the browser finish the drawing. Each round times a batch of draws of each, in turns, so that both
see the same machine; the medians of the rounds are compared. A batch is long enough for the
browser's coarse clock (0.1 ms steps outside cross-origin isolation).
"""
import os
import pathlib
import statistics
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

PAGE = pathlib.Path(sys.argv[1]).resolve()
JSBARCODE = pathlib.Path(sys.argv[2]).read_text()
ROUNDS = int(sys.argv[3]) if len(sys.argv) > 3 else 15
BATCH = 200
LOADS = 11

options = webdriver.ChromeOptions()
options.binary_location = '/usr/bin/chromium'
for argument in ('--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update',
                 '--disable-sync', '--window-size=800,600',
                 '--user-data-dir=' + tempfile.mkdtemp(prefix='bench-web-')):
    options.add_argument(argument)
driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)

BENCH = """
const batch = arguments[0];
const digits = '590123412345';
// This program's Draw as the page's Draw button runs it: the engine, the copy to the canvas.
Edit1.value = digits;
RadioButton2.checked = true;
const ours = () => {
  for (let i = 0; i < batch; ++i) {
    Button1Click();
    picture.getImageData(0, 0, 1, 1);
  }
};
// JsBarcode on a canvas of the picture's size with the same 2-pixel modules, 75-pixel bars and
// digits below; it sizes the canvas to its symbol.
const canvas = window.benchCanvas ||= Object.assign(document.createElement('canvas'),
  { width: 276, height: 162 });
const context = canvas.getContext('2d');
const theirs = () => {
  for (let i = 0; i < batch; ++i) {
    JsBarcode(canvas, digits, { format: 'EAN13', width: 2, height: 75, fontSize: 17,
      margin: 30, background: '#ffffff', lineColor: '#000000' });
    context.getImageData(0, 0, 1, 1);
  }
};
const time = (run) => { const start = performance.now(); run(); return performance.now() - start; };
const order = Math.random() < 0.5;
const first = time(order ? ours : theirs), second = time(order ? theirs : ours);
return order ? [first, second] : [second, first];
"""


def first_paint():
    driver.get(PAGE.as_uri())
    return driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const report = () => {
          const paint = performance.getEntriesByName('first-contentful-paint')[0];
          const picture = performance.getEntriesByName('picture')[0];
          if (paint && picture) done([paint.startTime, picture.startTime]);
          else setTimeout(report, 10);
        };
        report();""")


try:
    driver.set_script_timeout(60)
    paints = [first_paint() for _ in range(LOADS)]
    driver.execute_script(JSBARCODE)
    driver.execute_script(BENCH, 20)  # warm-up of both
    rounds = [driver.execute_script(BENCH, BATCH) for _ in range(ROUNDS)]
    version = driver.capabilities.get('browserVersion', '?')
finally:
    driver.quit()

ours = statistics.median(r[0] for r in rounds) / BATCH * 1000
theirs = statistics.median(r[1] for r in rounds) / BATCH * 1000
contentful = statistics.median(p[0] for p in paints)
picture = statistics.median(p[1] for p in paints)
size = os.path.getsize(PAGE)
print(f'Chromium {version}, {ROUNDS} rounds of {BATCH} draws each, {LOADS} page loads')
print(f'Draw EAN-13 to canvas pixels, median: project1 {ours:.1f} us, JsBarcode {theirs:.1f} us, '
      f'ratio {ours / theirs:.2f}')
print(f'first contentful paint, median: {contentful:.1f} ms; picture ready: {picture:.1f} ms')
print(f'project1.html: {size} bytes ({size / 1024:.1f} KiB)')
