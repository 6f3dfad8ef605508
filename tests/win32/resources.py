"""The resources the built project1.exe carries, as Windows reads them: its icon group in the
sizes Windows shows, each icon the .ico's own image; a well-formed manifest that asks for the
version 6 common controls and for no elevation; and a version block whose fixed and string
versions are the project's, its string table in the language the translation names, with the
publisher and the copyright notice of LICENSE.txt. Given the installer too, its version block,
which says the same of the same product.

Usage: resources.py PROJECT1.EXE PROJECT1.ICO VERSION LICENSE.TXT [INSTALLER.EXE]
VERSION is the project's, as "1.0.0". The files are read with pefile (Debian: python3-pefile).
"""
import pathlib
import struct
import sys
import xml.etree.ElementTree as ElementTree

import pefile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / 'support'))
from checks import Checks  # noqa: E402

PROGRAM, ICO, VERSION, LICENSE = sys.argv[1:5]
INSTALLER = sys.argv[5] if len(sys.argv) > 5 else None
RT_ICON, RT_GROUP_ICON, RT_MANIFEST = (pefile.RESOURCE_TYPE[name]
                                       for name in ('RT_ICON', 'RT_GROUP_ICON', 'RT_MANIFEST'))

check = Checks('installer_resources' if INSTALLER else 'exe_resources')


# Every resource of the program as {(type, id): data}, in whichever language it is.
def read_resources(pe):
    found = {}
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for name in kind.directory.entries:
            for language in name.directory.entries:
                place = language.data.struct
                found[(kind.id, name.id)] = pe.get_data(place.OffsetToData, place.Size)
    return found


# The images of an .ico file, by (width, height), 0 for 256 as the file writes it.
def ico_images(data):
    _, kind, count = struct.unpack_from('<HHH', data, 0)
    images = {}
    for i in range(count):
        width, height, _, _, _, bits, size, offset = struct.unpack_from('<BBBBHHII', data, 6 + 16 * i)
        images[(width or 256, height or 256, bits)] = data[offset:offset + size]
    return images


def icons(found):
    group = [data for (kind, _), data in found.items() if kind == RT_GROUP_ICON]
    if not check(len(group) == 1, f'one icon group: {len(group)}'):
        return
    _, kind, count = struct.unpack_from('<HHH', group[0], 0)
    entries = {}
    for i in range(count):
        width, height, _, _, _, bits, _, icon_id = struct.unpack_from('<BBBBHHIH', group[0], 6 + 14 * i)
        entries[(width or 256, height or 256, bits)] = found.get((RT_ICON, icon_id))
    wanted = ico_images(open(ICO, 'rb').read())
    check(sorted(size[0] for size in entries) == [16, 32, 48, 256],
          f'icons of 16, 32, 48 and 256 pixels, the sizes Windows shows: {sorted(entries)}')
    check(sorted(entries) == sorted(wanted),
          f'the icon group holds the .ico\'s sizes {sorted(wanted)}: {sorted(entries)}')
    for size, image in wanted.items():
        check(entries.get(size) == image, f'the {size[0]}-pixel icon is the .ico\'s own image')


def manifest(found):
    data = found.get((RT_MANIFEST, 1))
    if not check(data is not None, 'a manifest with id 1, the one Windows reads at start'):
        return
    try:
        root = ElementTree.fromstring(data)
    except ElementTree.ParseError as error:
        check(False, f'the manifest is well-formed XML: {error}')
        return
    v1 = '{urn:schemas-microsoft-com:asm.v1}'
    v3 = '{urn:schemas-microsoft-com:asm.v3}'
    check(root.tag == v1 + 'assembly', f'the manifest is an assembly: {root.tag}')
    controls = root.find(f'{v1}dependency/{v1}dependentAssembly/{v1}assemblyIdentity')
    wanted = {'type': 'win32', 'name': 'Microsoft.Windows.Common-Controls', 'version': '6.0.0.0',
              'publicKeyToken': '6595b64144ccf1df'}
    check(controls is not None and all(controls.get(k) == v for k, v in wanted.items()),
          f'it asks for the version 6 common controls: '
          f'{None if controls is None else controls.attrib}')
    level = root.find(f'{v3}trustInfo/{v3}security/{v3}requestedPrivileges/'
                      f'{v3}requestedExecutionLevel')
    check(level is not None and level.get('level') == 'asInvoker',
          'it asks for no elevation (asInvoker)')
    settings = f'{v3}application/{v3}windowsSettings/'
    aware = root.find(settings + '{http://schemas.microsoft.com/SMI/2005/WindowsSettings}dpiAware')
    awareness = root.find(
        settings + '{http://schemas.microsoft.com/SMI/2016/WindowsSettings}dpiAwareness')
    check(awareness is not None and awareness.text == 'PerMonitorV2' and
          aware is not None and aware.text == 'true',
          'it is aware of each monitor\'s DPI (PerMonitorV2), of the system\'s before Windows 10')
    compatibility = '{urn:schemas-microsoft-com:compatibility.v1}'
    systems = {os.get('Id') for os in root.iterfind(
        f'{compatibility}compatibility/{compatibility}application/{compatibility}supportedOS')}
    wanted = {'{35138b9a-5d96-4fbd-8e2d-a2440225f93a}',  # Windows 7
              '{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}',  # Windows 8
              '{1f676c76-80e1-4239-95bb-83d0f6d0da78}',  # Windows 8.1
              '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'}  # Windows 10 and 11
    check(systems == wanted, f'it is made for Windows 7, 8, 8.1, 10 and 11: {sorted(systems)}')


# The program's own copyright notice: the first "Copyright" line of LICENSE.txt.
def copyright_notice():
    lines = pathlib.Path(LICENSE).read_text(encoding='utf-8').splitlines()
    return next(line for line in lines if line.startswith('Copyright '))


# The string table of the version block of `pe` (`what` names the file), as {key: value}, once
# its fixed part and translation are checked; None where it has none.
def version_strings(pe, what):
    if not check(hasattr(pe, 'VS_FIXEDFILEINFO'), f'{what}: a version block'):
        return None
    fixed = pe.VS_FIXEDFILEINFO[0]
    major, minor, patch = (int(part) for part in VERSION.split('.'))
    words = (major << 16 | minor, patch << 16)
    ms, ls = fixed.FileVersionMS, fixed.FileVersionLS
    check(fixed.Signature == 0xFEEF04BD,
          f'{what}: its fixed part carries the signature Windows looks for')
    check((ms, ls) == words and (fixed.ProductVersionMS, fixed.ProductVersionLS) == words,
          f'{what}: file and product version {VERSION}.0: '
          f'{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}')
    infos = [info for infos in getattr(pe, 'FileInfo', []) for info in infos]
    tables = [table for info in infos if info.Key == b'StringFileInfo' for table in info.StringTable]
    translations = [var.entry[b'Translation'] for info in infos if info.Key == b'VarFileInfo'
                    for var in info.Var if b'Translation' in var.entry]
    if not check(len(tables) == 1 and len(translations) == 1,
                 f'{what}: one string table and one translation'):
        return None
    table = tables[0].LangID.decode()
    language, code_page = (int(word, 16) for word in translations[0].split())
    check(table.upper() == f'{language:04X}{code_page:04X}',
          f'{what}: the translation {language:04X}{code_page:04X} names the string table {table}')
    return {key.decode(): value.decode() for key, value in tables[0].entries.items()}


# What the version blocks of the program and the installer both say: the product, its version,
# who publishes it and its copyright, with no placeholder among them.
def product_strings(values, what):
    notice = copyright_notice()
    for key, wanted in (('ProductName', 'project1'), ('FileVersion', VERSION),
                        ('ProductVersion', VERSION), ('LegalCopyright', notice)):
        check(values.get(key) == wanted, f'{what}: {key} is {wanted!r}: {values.get(key)!r}')
    check(bool(values.get('FileDescription')), f'{what}: Explorer has a description to show')
    check(bool(values.get('CompanyName', '').strip()), f'{what}: a publisher (CompanyName)')
    placeholders = {key: value for key, value in values.items()
                    if 'example.org' in value or 'project1 developers' in value}
    check(not placeholders, f'{what}: no placeholder publisher or address: {placeholders}')


def version(pe):
    values = version_strings(pe, 'project1.exe')
    if values is None:
        return None
    check(values.get('OriginalFilename') == 'project1.exe',
          f'project1.exe: OriginalFilename is project1.exe: {values.get("OriginalFilename")!r}')
    product_strings(values, 'project1.exe')
    return values


def installer_version(program_values):
    values = version_strings(pefile.PE(INSTALLER), 'the installer')
    if values is None:
        return
    product_strings(values, 'the installer')
    check(values.get('FileDescription') != (program_values or {}).get('FileDescription'),
          f'the installer describes itself, not the program: {values.get("FileDescription")!r}')
    if program_values:
        company = values.get('CompanyName')
        check(company == program_values.get('CompanyName'),
              f'the installer and the program name one publisher: {company!r}, '
              f'{program_values.get("CompanyName")!r}')


def main():
    pe = pefile.PE(PROGRAM)
    found = read_resources(pe)
    icons(found)
    manifest(found)
    values = version(pe)
    if INSTALLER:
        installer_version(values)
    return check.report()


if __name__ == '__main__':
    sys.exit(main())
