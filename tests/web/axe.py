"""The page audited by axe-core in a browser engine, as an accessibility auditor would: every rule
of WCAG 2.0, 2.1 and 2.2 at levels A and AA, and axe's best practices, at the desktop's width and
a phone's, on the page as it opens, after a Draw and with a message up. Any violation fails.

Usage: axe.py --engine=chromium|firefox PROJECT1.html

axe.min.js comes from tests/web/node_modules (npm's axe-core, pinned by package-lock.json). The
driver evaluates it in the page as it evaluates every other script of the tests: the page's
content security policy governs the page's own scripts, not the driver's, so the page is audited
under its policy, unchanged.
"""
import pathlib
import sys
import tempfile

from selenium.webdriver.common.by import By

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / 'support'))
from checks import Checks  # noqa: E402
import engines  # noqa: E402
from chromium import ready  # noqa: E402

ENGINE = sys.argv.pop(1).removeprefix('--engine=') if sys.argv[1].startswith('--engine=') \
    else 'chromium'
PAGE = pathlib.Path(sys.argv[1]).resolve()
URL = PAGE.as_uri()
WORK = pathlib.Path(tempfile.mkdtemp(prefix='web_axe-'))
AXE = pathlib.Path(__file__).resolve().parent / 'node_modules' / 'axe-core' / 'axe.min.js'

TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice']
# The desktop's viewport, where the window stands in its places, and a phone's, where the same
# controls stand in one column.
WIDTHS = {'desktop': (800, 600), 'phone': (360, 740)}
# Rules that must have found something to check, so that a clean report means they looked: the
# landmark, the heading, the names of the controls and the contrast of texts; with a message up,
# the rest of the page is inert, and the dialog's name and texts are what is checked.
MUST_RUN = ['landmark-one-main', 'page-has-heading-one', 'region', 'button-name', 'label',
            'label-content-name-mismatch', 'color-contrast', 'aria-allowed-attr']
MUST_RUN_WITH_MESSAGE = ['aria-dialog-name', 'button-name', 'color-contrast', 'aria-allowed-attr']

AUDIT = """
return axe.run(document, {runOnly: {type: 'tag', values: arguments[0]},
                          resultTypes: ['violations']}).then((results) => ({
  version: axe.version,
  passes: results.passes.map((rule) => rule.id),
  incomplete: results.incomplete.map((rule) => [rule.id,
    rule.nodes.map((node) => node.target.join(' '))]),
  violations: results.violations.map((rule) => [rule.id, rule.impact, rule.help,
    rule.nodes.map((node) => node.target.join(' ') + ': ' + node.failureSummary)]),
}));
"""

check = Checks(f'axe_{ENGINE}')


def js(driver, expression):
    return driver.execute_script('return ' + expression)


def audit(driver, what, must_run=MUST_RUN):
    if not js(driver, "typeof axe === 'object'"):
        driver.execute_script(AXE.read_text(encoding='utf-8'))
    result = driver.execute_script(AUDIT, TAGS)
    for rule, impact, help_text, nodes in result['violations']:
        check(False, f'{what}: {rule} ({impact}): {help_text}: {nodes}')
    check(not result['violations'], f'{what}: no violation of {len(result["passes"])} rules that '
          f'applied (axe {result["version"]})')
    print(f'{what}: {len(result["passes"])} rules passed: {" ".join(result["passes"])}', flush=True)
    missing = [rule for rule in must_run if rule not in result['passes']]
    check(not missing, f'{what}: the rules that matter found something to check: missing '
          f'{missing}')
    for rule, nodes in result['incomplete']:
        print(f'NOTE {what}: axe could not decide {rule} for {nodes}', flush=True)


def open_page(driver, width, height):
    driver.set_viewport(width, height)
    driver.get(URL)
    ready(driver)


def draw(driver, symbology, digits):
    driver.find_element(By.ID, 'RadioButton1' if symbology == '8' else 'RadioButton2').click()
    driver.execute_script("document.getElementById('Edit1').value = arguments[0]", digits)
    driver.find_element(By.ID, 'Button1').click()


def main():
    if not AXE.is_file():
        print(f'{AXE} is missing: run scripts/deps.sh --test')
        return 1
    driver = engines.start(ENGINE, WORK)
    if ENGINE == 'chromium':
        # axe takes seconds on a busy machine; the drivers' own limit is ten.
        driver.set_script_timeout(120)
    try:
        for layout, (width, height) in WIDTHS.items():
            open_page(driver, width, height)
            check(js(driver, 'innerWidth') == width, f'{layout}: the page is {width} px wide')
            audit(driver, f'{layout}, at start')
            draw(driver, '13', '590123412345')
            check(js(driver, "document.getElementById('Image1').getAttribute('aria-description')")
                  == 'EAN-13 5901234123457', f'{layout}: drawn')
            audit(driver, f'{layout}, after a Draw')
            draw(driver, '8', '12a')
            check(js(driver, "document.getElementById('Message').open"), f'{layout}: message up')
            audit(driver, f'{layout}, with a message up', MUST_RUN_WITH_MESSAGE)
            driver.find_element(By.ID, 'MessageOK').click()
    finally:
        driver.quit()
    return check.report()


if __name__ == '__main__':
    sys.exit(main())
