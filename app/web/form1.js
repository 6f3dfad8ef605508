'use strict';
// The window's behaviour: the controls hand their input to the engine in WebAssembly (engine,
// loaded at the end) and show what it painted.

const form = document.getElementById('Form1');
const [Edit1, Button1, Button2, Button3, Image1, Label1, Label2] = [
  'Edit1', 'Button1', 'Button2', 'Button3', 'Image1', 'Label1', 'Label2',
].map((id) => document.getElementById(id));
// The symbology's radio buttons, as many as the form has.
const radioButtons = form.querySelectorAll('input[type="radio"]');
const checkedRadioButton = () => [...radioButtons].find((button) => button.checked);
const message = document.getElementById('Message');
const announcement = document.getElementById('Announcement');
const ended = document.getElementById('Ended');
const picture = Image1.getContext('2d');

// Until the engine paints it, the empty picture as it paints it, first of all: white in a
// one-pixel black frame.
picture.fillRect(0, 0, Image1.width, Image1.height);
picture.fillStyle = 'white';
picture.fillRect(1, 1, Image1.width - 2, Image1.height - 2);
// For bench/web.sh: when the page's first picture is there.
performance.mark('picture');

// The engine's exports (app/web/form1.cpp, its memory, malloc and free) once it is ready.
let engine;
const utf8 = { encoder: new TextEncoder(), decoder: new TextDecoder() };

function ready() {
  return 'ready' in form.dataset;
}

// The engine's zero-terminated UTF-8 string at `at`.
function engineString(at) {
  const bytes = new Uint8Array(engine.memory.buffer, at);
  return utf8.decoder.decode(bytes.subarray(0, bytes.indexOf(0)));
}

// What the last command left, shown: the engine's picture on the <canvas> and its description
// for screen readers; what the live region says, politely (a new text node each time, so that
// the same text twice is told twice; nothing takes back what it said); the input; then the
// message over all of it.
function show() {
  const bytes = new Uint8ClampedArray(engine.memory.buffer, engine.picturePixels(),
    Image1.width * Image1.height * 4);
  picture.putImageData(new ImageData(bytes, Image1.width, Image1.height), 0, 0);
  Image1.setAttribute('aria-description', engineString(engine.pictureDescription()));
  const told = engineString(engine.commandAnnouncement());
  announcement.replaceChildren(...(told ? [document.createTextNode(told)] : []));
  if (engine.inputEmptied())
    Edit1.value = '';
  const text = engineString(engine.commandMessage());
  if (text)
    showMessage(text);
}

// Calls `call` with the engine's copies of `texts`, zero-terminated UTF-8, freed after it. Through
// the heap: a full input is up to 96 KB of UTF-8, more than the stack may hold.
function withEngineStrings(texts, call) {
  const encoded = texts.map((text) => utf8.encoder.encode(text));
  const size = encoded.reduce((total, bytes) => total + bytes.length + 1, 0);
  // 0 when the engine's memory, which does not grow, has no room.
  const at = engine.malloc(size);
  if (!at)
    throw new RangeError('no room for the input in the engine\'s memory');
  try {
    const heap = new Uint8Array(engine.memory.buffer, at, size);
    const starts = [];
    let end = 0;
    for (const bytes of encoded) {
      starts.push(at + end);
      heap.set(bytes, end);
      heap[end + bytes.length] = 0;
      end += bytes.length + 1;
    }
    call(...starts);
  } finally {
    engine.free(at);
  }
}

function FormCreate() {
  engine.FormCreate();
  show();
}

// Draw with the input's text and the radio button selected, which chooses the symbology.
function Button1Click() {
  if (!ready())
    return;
  withEngineStrings([Edit1.value, checkedRadioButton().id], engine.Button1Click);
  show();
}

function Button2Click() {
  if (!ready())
    return;
  engine.Button2Click();
  show();
}

// A page may close its tab or window when it is the only page that tab has shown (opened from
// disk on its own) or a script opened it; a tab the browser keeps stays, saying that the program
// has ended, with a way to start it again.
function Button3Click() {
  window.close();
  if (window.closed)
    return;
  form.hidden = true;
  ended.hidden = false;
  document.getElementById('StartAgain').focus();
}

function startAgain() {
  ended.hidden = true;
  form.hidden = false;
  for (const button of radioButtons)
    button.checked = button.defaultChecked;
  // Before the engine is ready, its own start clears the window.
  if (ready())
    FormCreate();
  checkedRadioButton().focus();
}

// Modal, with the focus on OK; Enter, Space, Esc or a click on OK closes it.
function showMessage(text) {
  document.getElementById('MessageText').textContent = text;
  message.showModal();
  document.getElementById('MessageOK').focus();
}

// What a paste or a drop puts into the input: its first line, as much as the input has room
// for, by the shared input rules in the engine. The input can hold no more than maxLength units,
// so one more tells the rules that the text goes on.
function pastedPart(text) {
  text = text.slice(0, Edit1.maxLength + 1);
  const at = engine.malloc((text.length + 1) * 2);
  // Without room to look at it, nothing of it goes in.
  if (!at)
    return '';
  try {
    const units = new Uint16Array(engine.memory.buffer, at, text.length);
    for (let i = 0; i < text.length; ++i)
      units[i] = text.charCodeAt(i);
    const selected = Edit1.selectionEnd - Edit1.selectionStart;
    return text.slice(0, engine.pastedLength(at, text.length, Edit1.value.length, selected));
  } finally {
    engine.free(at);
  }
}

function onBeforeInput(event) {
  if ((event.inputType !== 'insertFromPaste' && event.inputType !== 'insertFromDrop') ||
      event.data === null || !ready())
    return;
  const part = pastedPart(event.data);
  if (part === event.data)
    return;
  event.preventDefault();
  // As typed, so that undo takes it back; and, as the browser's own paste, in a step of its own:
  // setting the selection, even where it is, ends the typing that the insertion would join.
  Edit1.setSelectionRange(Edit1.selectionStart, Edit1.selectionEnd, Edit1.selectionDirection);
  document.execCommand('insertText', false, part);
}

// The window's layout grows with the text as the browser renders it, after its default and
// minimum font sizes and whatever spacing the user's style sheet adds: by the ratio of the font
// to the design's 12 pixels, and further where the instructions or the credit need more room
// than the form gives them; never below the design (app/scale.h's fontScale, for the other front
// ends). The style sheet multiplies every place by the scale (--u), and shows the window only
// where it fits the viewport at that scale, else the narrow column.
const designFont = 12;
const measured = document.getElementById('Measure').children;
// The form's places and sizes, as the page's generator writes them.
const design = (element, key) => Number(element.dataset[key]);
let scale = 1;
// The measured texts' sizes when last measured.
let measuredSizes = '';
// Whether the page shows the window (else the narrow column): the query the style sheet uses.
let wide = matchMedia(form.dataset.wide);

// The room `size` needs at a scale whose box for it is `room` at the design's.
// app/scale.h's captionGrowth, the same rule, for the script that lays the page out.
function grown(size, room) {
  // A pixel to spare: each of the window's lengths is rounded to a whole one.
  return size <= room ? 1 : (size + 1) / room;
}

function layoutScale([instructions, credit, large]) {
  // Firefox gives the size asked for, not the minimum it renders at: the same text ten times
  // as large, above any minimum, tells the size as rendered, to a few per cent (a face's
  // advances are hinted at small sizes), enough to tell a minimum size of whole pixels.
  const size = (e) => parseFloat(getComputedStyle(e).fontSize);
  const rendered = size(measured[2]) * credit.width / large.width;
  const asked = size(measured[0]);
  const font = rendered < asked * 1.1 ? asked : Math.round(rendered);
  // The credit's size follows its text, within the window.
  return Math.max(1, font / designFont,
    grown(instructions.width, design(Label2, 'width')),
    grown(instructions.height, design(Label2, 'height')),
    grown(credit.width, design(form, 'width') - design(Label1, 'left')),
    grown(credit.height, design(form, 'height') - design(Label1, 'top')));
}

// The layout at the scale the text asks for, and the picture in it, unless the texts are as
// they were (as at the observer's first report, after the script's own call).
function layOut() {
  const boxes = [...measured].map((e) => e.getBoundingClientRect());
  const sizes = boxes.map((box) => `${box.width} ${box.height}`).join();
  // Hidden, once the program has ended, the texts take no room: the layout stays as it was.
  if (sizes === measuredSizes || !boxes[2].width)
    return;
  measuredSizes = sizes;
  const next = layoutScale(boxes);
  if (next !== scale) {
    scale = next;
    form.style.setProperty('--u', `${scale}px`);
    // Both layouts' conditions, the window's and the column's, in the style sheet.
    const query = `(min-width: ${Math.round(design(form, 'width') * scale)}px)`;
    for (const rule of document.styleSheets[0].cssRules) {
      if (rule.media)
        rule.media.mediaText = rule.media.mediaText.replace(wide.media, query);
    }
    wide = matchMedia(query);
  }
  sizePicture();
}

// The picture enlarged by a whole number, every picture pixel a square of whole device pixels,
// as large as its room allows: the picture's box on the window (so the whole part of the total
// scale, device pixels times the layout's: app/scale.h's pictureZoom, the same rule; smaller
// than the box at a ratio such as 1.5), the column's width on a narrow screen. Never smoothed.
// Style sheets cannot round down to whole device pixels.
function sizePicture() {
  const ratio = window.devicePixelRatio || 1;
  const style = getComputedStyle(form);
  const room = wide.matches ? Image1.width * scale
    : form.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  // Its corner on whole device pixels too, below lines of any height, at any scale: on a
  // multiple of the fewest whole CSS pixels that make whole device pixels (2 at a ratio of 1.5),
  // which a layout's own units hold exactly. Where it stands without the last shift, read
  // before the changes below, which would lay the page out again.
  const box = Image1.getBoundingClientRect();
  const margin = (side) => parseFloat(Image1.style[side]) || 0;
  let step = 1;
  while (step < 16 && Math.abs(step * ratio - Math.round(step * ratio)) > 1e-3)
    ++step;
  const shift = (at) => `${Math.ceil(at / step - 1e-3) * step - at}px`;
  // The small margin keeps a ratio that is whole from rounding to the whole number below.
  const zoom = Math.max(1, Math.floor(room * ratio / Image1.width + 1e-6));
  Image1.style.width = `${Image1.width * zoom / ratio}px`;
  Image1.style.height = `${Image1.height * zoom / ratio}px`;
  Image1.style.marginTop = shift(box.top + scrollY - margin('marginTop'));
  Image1.style.marginLeft = shift(box.left + scrollX - margin('marginLeft'));
}

function watchRatio() {
  matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`).addEventListener('change', () => {
    sizePicture();
    watchRatio();
  }, { once: true });
}

Button1.addEventListener('click', Button1Click);
Button2.addEventListener('click', Button2Click);
Button3.addEventListener('click', Button3Click);
document.getElementById('StartAgain').addEventListener('click', startAgain);
Edit1.addEventListener('beforeinput', onBeforeInput);
measured[0].textContent = Label2.textContent;
measured[1].textContent = measured[2].textContent = Label1.textContent;
layOut();
watchRatio();
// The column's width follows the window's.
window.addEventListener('resize', sizePicture);
// The text's room changes with its face once loaded, and with a style sheet of the user's.
const observer = new ResizeObserver(layOut);
for (const text of measured)
  observer.observe(text);
// Served as a site, with its manifest: kept by its service worker for use offline.
if (document.querySelector('link[rel="manifest"]') && 'serviceWorker' in navigator)
  navigator.serviceWorker.register('sw.js');
checkedRadioButton().focus();

// The engine's WebAssembly, compressed, from its base64 in the page: by the browser's own
// decoder where it has one, else by a plain loop, which took a tenth of the time of
// Uint8Array.from with a function for each byte (1 ms against 11, 4 x throttled).
function engineBytes() {
  const base64 = document.getElementById('Engine').text;
  if (Uint8Array.fromBase64)
    return Uint8Array.fromBase64(base64);
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i)
    bytes[i] = text.charCodeAt(i);
  return bytes;
}

// The engine, unpacked and compiled away from the main thread (compiled as the script ran, it
// held the first paint back: a long task on a slow phone), and started only after this task, so
// that the window is painted first: 4 x throttled, the first paint came 8 ms sooner that way.
// Its one import ends a call that cannot go on, as an exception ends the script's own.
function startEngine() {
  const packed = new Response(engineBytes()).body;
  new Response(packed.pipeThrough(new DecompressionStream('deflate-raw')))
    .arrayBuffer()
    .then((wasm) => WebAssembly.instantiate(wasm, {
      wasi_snapshot_preview1: { proc_exit(status) { throw new Error(`engine stopped: ${status}`); } },
    }))
    .then(({ instance }) => {
      engine = instance.exports;
      engine._initialize();
      FormCreate();
      // Until now the input took no text: a paste or drop goes in by the engine's rules.
      Edit1.readOnly = false;
      form.dataset.ready = '';
    });
}
setTimeout(startEngine);
