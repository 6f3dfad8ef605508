#!/usr/bin/python3
"""Reads a package's copyright file as Debian's tools read it (python3-debian, strictly) and
checks it against LICENSE.txt: the program's files under the first licence that LICENSE.txt's
"License:" line declares, the digit face and the glyph table made from it under the second,
every licence with its text, and every text word for word as LICENSE.txt has it.
Usage: copyright.py COPYRIGHT LICENSE.txt"""
import re
import sys

from debian.copyright import Copyright, NotMachineReadableError

copyright_path, license_path = sys.argv[1:3]
license_text = open(license_path, encoding="utf-8").read()
spdx = re.search(r"^License: (.*)$", license_text, re.M).group(1).split(" AND ")
failures = []

with open(copyright_path, encoding="utf-8") as file:
    try:
        parsed = Copyright(file, strict=True)
    except NotMachineReadableError as error:
        sys.exit(f"FAIL: {copyright_path} is not machine-readable: {error}")

expected = {
    "bin/project1": spdx[0],
    "app/qt/main.cpp": spdx[0],
    "app/fonts/project1-digits.ttf": spdx[1],
    "barcode/glyphs.h": spdx[1],
}
for path, name in expected.items():
    paragraph = parsed.find_files_paragraph(path)
    if paragraph is None:
        failures.append(f"no Files paragraph covers {path}")
    elif paragraph.license.synopsis != name:
        failures.append(f"{path} is under {paragraph.license.synopsis}, not {name}")
    elif not paragraph.copyright:
        failures.append(f"{path} has no copyright holder")
    elif paragraph.copyright not in license_text:
        failures.append(f"{path}'s holder '{paragraph.copyright}' is not LICENSE.txt's")

# Each licence's text, from its Files paragraph or a License paragraph of its own.
texts = {}
for paragraph in list(parsed.all_files_paragraphs()) + list(parsed.all_license_paragraphs()):
    if paragraph.license.text:
        texts[paragraph.license.synopsis] = paragraph.license.text


def words(text):
    return " ".join(text.split())


for name in spdx:
    if name not in texts:
        failures.append(f"no text of {name}")
    elif words(texts[name]) not in words(license_text):
        failures.append(f"the text of {name} is not LICENSE.txt's")

for failure in failures:
    print(f"FAIL: {copyright_path}: {failure}", file=sys.stderr)
print(f"{copyright_path}: {len(expected)} paths and {len(spdx)} licence texts checked")
sys.exit(1 if failures else 0)
