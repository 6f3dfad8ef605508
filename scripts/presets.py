#!/usr/bin/python3
"""Reads CMakePresets.json for the scripts, so that a build's settings and folder stand only there.

  presets.py folder CONFIGURE_PRESET   the folder it builds in, relative to the source folder
  presets.py configure TEST_PRESET     the configure preset whose build the tests run in

Each follows the presets' "inherits" where the preset itself does not say."""

import json
import pathlib
import sys

root = pathlib.Path(__file__).resolve().parent.parent
presets = json.loads((root / "CMakePresets.json").read_text())


def field(kind, name, key):
    """`key` of the preset `name` of `kind` ("configurePresets"...), or of one it inherits from."""
    preset = next((preset for preset in presets[kind] if preset["name"] == name), None)
    if preset is None:
        sys.exit(f"presets.py: no {kind[:-1]} {name} in CMakePresets.json")
    inherits = preset.get("inherits", [])
    for parent in [inherits] if isinstance(inherits, str) else inherits:
        preset = {**preset, key: preset.get(key) or field(kind, parent, key)}
    return preset.get(key)


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("folder", "configure"):
        sys.exit("usage: presets.py folder CONFIGURE_PRESET | configure TEST_PRESET")
    what, name = sys.argv[1:]
    if what == "configure":
        value = field("testPresets", name, "configurePreset")
    else:
        value = field("configurePresets", name, "binaryDir")
    if not value:
        sys.exit(f"presets.py: the preset {name} does not say its {what}")
    print(value.replace("${sourceDir}/", "", 1))


main()
