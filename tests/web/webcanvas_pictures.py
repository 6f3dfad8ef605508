"""The browser canvas's pictures of the shared rows equal the Linux ones, pixel for pixel.

Usage: webcanvas_pictures.py NODE TST_WEBCANVAS.js RENDER_PICTURE
tst_webcanvas saves its picture of each row; render_picture draws the same code the way the
Linux window does.
"""
import pathlib
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops


def main(node, tests, render_picture):
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([node, tests, folder], check=True, stdout=subprocess.DEVNULL)
        pictures = sorted(pathlib.Path(folder).glob('*.ppm'))
        failed = 0
        for picture in pictures:
            symbology, digits = picture.stem.split('-')
            reference = picture.with_suffix('.png')
            subprocess.run([render_picture, symbology, digits, str(reference)], check=True)
            web = Image.open(picture).convert('RGB')
            linux = Image.open(reference).convert('RGB')
            box = ImageChops.difference(web, linux).getbbox() if web.size == linux.size else 'size'
            if box:
                failed += 1
                print(f'FAIL EAN-{symbology} {digits}: differs from the Linux picture in {box}')
        print(f'webcanvas_pictures: {len(pictures)} pictures, {failed} differ')
        return 0 if pictures and not failed else 1


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
