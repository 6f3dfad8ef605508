"""The page's colours as the browser computes them: each text's contrast with its background and
each control's boundary's with what is around it (WCAG 1.4.3 and 1.4.11), for the page's tests."""

TEXTS = ('Label2', 'Label1', 'RadioButton1', 'RadioButton2', 'Edit1', 'Button1', 'Button2',
         'Button3')
BOUNDED = ('RadioGroup1', 'Edit1', 'Button1', 'Button2', 'Button3')

# The computed colours that matter: each text's colour on the background it stands on, and each
# boundary's colour (the outline or border, and the face) on the background around it; the
# background is the first opaque one of the element or an ancestor, the page's canvas last.
COLOURS = """
const parse = (c) => (c.match(/[\\d.]+/g) || []).map(Number);
const opaque = (e) => {
  for (; e; e = e.parentElement) {
    const c = parse(getComputedStyle(e).backgroundColor);
    if (c.length === 3 || c[3] === 1) return c.slice(0, 3);
  }
  return null;
};
const root = opaque(document.documentElement) || [255, 255, 255];
const under = (e) => opaque(e) || root;
const texts = {};
for (const id of arguments[0]) {
  const e = document.getElementById(id);
  const text = e.type === 'radio' ? e.closest('label') : e;
  texts[id] = [parse(getComputedStyle(text).color).slice(0, 3), under(text)];
}
const bounds = {};
for (const id of arguments[1]) {
  const e = document.getElementById(id), s = getComputedStyle(e);
  const lines = [];
  if (s.outlineStyle !== 'none' && parseFloat(s.outlineWidth) > 0)
    lines.push(parse(s.outlineColor).slice(0, 3));
  if (s.borderTopStyle !== 'none' && parseFloat(s.borderTopWidth) > 0)
    lines.push(parse(s.borderTopColor).slice(0, 3));
  const face = parse(s.backgroundColor);
  bounds[id] = {lines, face: face.length === 3 || face[3] === 1 ? face.slice(0, 3) : null,
                around: under(e.parentElement)};
}
return {texts, bounds, page: root};
"""


def luminance(colour):
    def linear(value):
        value /= 255
        return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4
    red, green, blue = (linear(v) for v in colour)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast(a, b):
    lighter, darker = sorted((luminance(a), luminance(b)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def check_colours(check, driver, what, dark=False):
    """Every text 4.5 : 1 on its background, every control's boundary 3 : 1 on what is around
    it, and the page dark or light as asked, by `check`."""
    found = driver.execute_script(COLOURS, list(TEXTS), list(BOUNDED))
    check((luminance(found['page']) < 0.2) == dark,
          f'{what}: the page {"dark" if dark else "light"} as asked: {found["page"]}')
    low = {name: round(contrast(*pair), 2) for name, pair in found['texts'].items()
           if contrast(*pair) < 4.5}
    check(not low, f'{what}: every text 4.5 : 1 or more on its background: {low}')
    for name, bound in found['bounds'].items():
        seen = [contrast(line, bound['around']) for line in bound['lines']]
        if bound['face']:
            seen.append(contrast(bound['face'], bound['around']))
        check(bound['lines'] and max(seen) >= 3,
              f'{what}: {name}\'s boundary, a border or outline, 3 : 1 or more: '
              f'{[round(value, 2) for value in seen]} ({bound})')
