#!/usr/bin/env bash
# Made app/fonts/project1-digits.ttf, the face of the picture's printed digits: Noto Sans
# Regular from Debian's fonts-noto-core, cut down to the ten digits and the blank with its
# hinting kept, and renamed so that it never meets a Noto Sans installed on the machine.
# A one-off: no build, test or other script runs it, and scripts/deps.sh does not install what it
# needs. Run it by hand only to change the face, after `apt-get install fonts-noto-core
# python3-fonttools`; then run scripts/glyphs.py, which makes the glyph table every canvas prints
# from, and commit what they write.
set -euo pipefail
cd "$(dirname "$0")/../app/fonts"

source=/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf
[[ -r $source ]] || { echo "digitfont.sh needs $source (Debian: fonts-noto-core)" >&2; exit 1; }
/usr/bin/python3 -c 'import fontTools' 2>/dev/null ||
    { echo "digitfont.sh needs fontTools (Debian: python3-fonttools)" >&2; exit 1; }

# A family name of its own, so that the subset is never taken for an installed Noto Sans.
family="Project1 Digits"

# Hinting is what puts the glyphs on whole pixels without antialiasing: keep every instruction.
/usr/bin/python3 -m fontTools.subset "$source" --output-file=project1-digits.ttf \
    --text='0123456789 ' --hinting --notdef-outline --name-IDs='*' --name-languages='*' \
    --layout-features='' --no-prune-unicode-ranges --drop-tables+=DSIG

/usr/bin/python3 - "$family" <<'PYTHON'
import sys
from fontTools.ttLib import TTFont

family = sys.argv[1]
postscript = family.replace(" ", "")
font = TTFont("project1-digits.ttf", recalcTimestamp=False)
names = font["name"]
for record in names.names:
    if record.nameID in (1, 16):
        names.setName(family, 1 if record.nameID == 1 else 16, record.platformID,
                      record.platEncID, record.langID)
    elif record.nameID in (4,):
        names.setName(family + " Regular", 4, record.platformID, record.platEncID, record.langID)
    elif record.nameID in (3,):
        names.setName(postscript + "-Regular;subset of Noto Sans 2.004", 3, record.platformID,
                      record.platEncID, record.langID)
    elif record.nameID in (6, 20):
        names.setName(postscript + "-Regular", record.nameID, record.platformID,
                      record.platEncID, record.langID)
# Reproducible: the file changes only when its glyphs or names do.
font["head"].modified = font["head"].created
font.save("project1-digits.ttf", reorderTables=True)
PYTHON
