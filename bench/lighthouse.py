"""Lighthouse in its mobile form (a phone's screen, the CPU 4 times slower, slow 4G, all
simulated from one trace) on the page and on JsBarcode's page, both served over HTTP from one
local server as files are (no compression), in turns: PAIRS loads of each, the order within a
pair alternating. Prints the medians of the performance score, total blocking time, first
contentful paint and time to interactive, and each page's failed audits in the other categories.

Usage: lighthouse.py LIGHTHOUSE PROJECT1.html JSBARCODE.html WORK [PAIRS]
LIGHTHOUSE is the lighthouse command that bench/package-lock.json pins; Chromium is Debian's.
"""
import functools
import http.server
import json
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import threading

LIGHTHOUSE = sys.argv[1]
PAGES = {'project1': pathlib.Path(sys.argv[2]), 'JsBarcode': pathlib.Path(sys.argv[3])}
WORK = pathlib.Path(sys.argv[4]).resolve() / 'lighthouse'
PAIRS = int(sys.argv[5]) if len(sys.argv) > 5 else 5
FIGURES = (('performance score', lambda report: report['categories']['performance']['score'] * 100),
           ('total blocking time, ms', lambda report: audit(report, 'total-blocking-time')),
           ('first contentful paint, ms', lambda report: audit(report, 'first-contentful-paint')),
           ('time to interactive, ms', lambda report: audit(report, 'interactive')),
           ('largest contentful paint, ms', lambda report: audit(report, 'largest-contentful-paint')))


def audit(report, name):
    return report['audits'][name]['numericValue']


def failed(report):
    """The audits that failed outside performance, which the comparison is about."""
    names = set()
    for name, category in report['categories'].items():
        if name == 'performance':
            continue
        for ref in category['auditRefs']:
            result = report['audits'][ref['id']]
            if result['scoreDisplayMode'] == 'binary' and result['score'] == 0:
                names.add(f'{name}: {ref["id"]}')
    return names


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *_):
        pass


def serve(folder):
    handler = functools.partial(Quiet, directory=folder)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def run(url, output):
    environment = dict(os.environ, CHROME_PATH='/usr/bin/chromium')
    subprocess.run([LIGHTHOUSE, url, '--quiet', '--output=json', f'--output-path={output}',
                    '--chrome-flags=--headless=new --no-sandbox --disable-gpu'],
                   env=environment, check=True)
    return json.loads(output.read_text())


def main():
    site = WORK / 'site'
    shutil.rmtree(WORK, ignore_errors=True)
    site.mkdir(parents=True)
    for name, page in PAGES.items():
        shutil.copy(page, site / f'{name}.html')
    server = serve(site)
    base = f'http://127.0.0.1:{server.server_address[1]}/'
    reports = {name: [] for name in PAGES}
    try:
        for pair in range(PAIRS):
            order = list(PAGES) if pair % 2 == 0 else list(reversed(PAGES))
            for name in order:
                reports[name].append(run(base + f'{name}.html', WORK / f'{name}-{pair}.json'))
    finally:
        server.shutdown()

    version = reports['project1'][0]['lighthouseVersion']
    print(f'Lighthouse {version}, mobile (simulated: CPU 4 x slower, slow 4G); '
          f'median of {PAIRS} loads of each page in turns')
    print(f'{"what (median)":<40} {"project1":>10} {"JsBarcode":>10} {"ratio":>6}')
    for label, value in FIGURES:
        ours = statistics.median(value(report) for report in reports['project1'])
        theirs = statistics.median(value(report) for report in reports['JsBarcode'])
        ratio = f'{ours / theirs:>6.2f}' if theirs else f'{"-":>6}'
        print(f'{label:<40} {ours:>10.0f} {theirs:>10.0f} {ratio}')
    for name in PAGES:
        audits = sorted(set.union(*(failed(report) for report in reports[name])))
        print(f'{name}: failed audits outside performance: {", ".join(audits) or "none"}')
    print(f'reports in {WORK}')


if __name__ == '__main__':
    main()
