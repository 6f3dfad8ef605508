#!/usr/bin/env bash
# Renders the application icon app/icons/project1.svg into the PNGs the window and the desktop
# use, in the sizes that PROJECT1_ICON_SIZES of the top CMakeLists.txt names, the served page's
# home screen icons (192 and 512 pixels, and a maskable one of 512) and the multi-size
# project1.ico the Windows build carries. Run it after changing the drawing and commit what it
# writes; the build uses the committed files.
set -euo pipefail
cd "$(dirname "$0")/../app/icons"

for tool in rsvg-convert convert; do
    command -v "$tool" >/dev/null ||
        { echo "icons.sh needs $tool (Debian: librsvg2-bin, imagemagick)" >&2; exit 1; }
done

sizes=$(sed -n 's/^set(PROJECT1_ICON_SIZES \(.*\))$/\1/p' ../../CMakeLists.txt)
[[ -n $sizes ]] || { echo "icons.sh: no PROJECT1_ICON_SIZES in CMakeLists.txt" >&2; exit 1; }
for size in $sizes 192 512; do
    rsvg-convert --width "$size" --height "$size" project1.svg --output "project1-$size.png"
done
# The served page's maskable icon, which a phone crops to its own shape (a circle, a rounded
# square...): the drawing at 64 % in the middle, so that all of it lies in the circle of 80 % of
# the width that every such shape keeps, on a background that fills the whole square, in the
# colour of the manifest's background.
rsvg-convert --width 328 --height 328 project1.svg |
    convert -size 512x512 'xc:#f0f0f0' - -gravity center -composite PNG32:project1-maskable-512.png
# Windows shows the 16 and 32 pixel images in lists and title bars, 48 and 256 on the desktop.
convert project1-16.png project1-32.png project1-48.png project1-256.png project1.ico
