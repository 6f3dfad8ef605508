"""The table of cases, tests/cases.txt, whose header describes it, for the browser's tests: what
Draw makes of an input, the messages word for word among it."""
import pathlib
import re
import sys

CASES = pathlib.Path(__file__).resolve().parents[1] / 'cases.txt'


def read_cases():
    """A dictionary a case, in the table's order, its input's {N*C} written out."""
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


def expected(label):
    """What Draw makes of the case labelled `label` ("EAN-8 letter inside"): its code or its
    message."""
    for case in read_cases():
        if f'EAN-{case["symbology"]} {case["name"]}' == label:
            return case['expected']
    sys.exit(f'no case {label} in {CASES}')
