#!/usr/bin/env bash
# Renders the application icon app/icons/project1.svg into the PNGs the window and the desktop
# use (16 to 256 pixels), the served page's home screen icons (192 and 512 pixels) and the
# multi-size project1.ico the Windows build carries. Run it after changing the drawing and commit
# what it writes; the build uses the committed files.
set -euo pipefail
cd "$(dirname "$0")/../app/icons"

for tool in rsvg-convert convert; do
    command -v "$tool" >/dev/null ||
        { echo "icons.sh needs $tool (Debian: librsvg2-bin, imagemagick)" >&2; exit 1; }
done

for size in 16 24 32 48 64 128 192 256 512; do
    rsvg-convert --width "$size" --height "$size" project1.svg --output "project1-$size.png"
done
# Windows shows the 16 and 32 pixel images in lists and title bars, 48 and 256 on the desktop.
convert project1-16.png project1-32.png project1-48.png project1-256.png project1.ico
