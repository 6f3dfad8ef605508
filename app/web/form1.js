'use strict';
// The window's behaviour: the controls hand their input to the engine in WebAssembly (Module,
// defined here and filled in by the engine's script that follows) and show what it painted.

const form = document.getElementById('Form1');
const [RadioButton1, RadioButton2, Edit1, Button1, Button2, Button3, Image1, Label2] = [
  'RadioButton1', 'RadioButton2', 'Edit1', 'Button1', 'Button2', 'Button3', 'Image1', 'Label2',
].map((id) => document.getElementById(id));
const message = document.getElementById('Message');
const ended = document.getElementById('Ended');
const picture = Image1.getContext('2d');

var Module = {
  onRuntimeInitialized() {
    FormCreate();
    // Until now the input took no text: a paste or drop goes in by the engine's rules.
    Edit1.readOnly = false;
    form.dataset.ready = '';
    // For bench/web.sh: when the page's picture is first there.
    performance.mark('picture');
  },
};

function ready() {
  return 'ready' in form.dataset;
}

// The engine's picture onto the <canvas>, and its description for screen readers.
function showPicture() {
  const bytes = new Uint8ClampedArray(Module.HEAPU8.buffer, Module._picturePixels(),
    Image1.width * Image1.height * 4);
  picture.putImageData(new ImageData(bytes, Image1.width, Image1.height), 0, 0);
  Image1.setAttribute('aria-description', Module.UTF8ToString(Module._pictureDescription()));
}

function FormCreate() {
  Module._FormCreate();
  Edit1.value = '';
  showPicture();
}

function Button1Click() {
  if (!ready())
    return;
  // Through the heap: a full input is up to 96 KB of UTF-8, more than the stack may hold.
  const size = Module.lengthBytesUTF8(Edit1.value) + 1;
  // 0 when the engine's heap, which does not grow, has no room.
  const at = Module._malloc(size);
  if (!at)
    throw new RangeError('Draw: no room for the input in the engine\'s memory');
  let text;
  try {
    Module.stringToUTF8(Edit1.value, at, size);
    text = Module.UTF8ToString(Module._Button1Click(at, RadioButton2.checked ? 1 : 0));
  } finally {
    Module._free(at);
  }
  showPicture();
  if (text)
    showMessage(text);
}

function Button2Click() {
  if (!ready())
    return;
  Module._Button2Click();
  Edit1.value = '';
  showPicture();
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
  for (const button of [RadioButton1, RadioButton2])
    button.checked = button.defaultChecked;
  FormCreate();
  (RadioButton1.checked ? RadioButton1 : RadioButton2).focus();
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
  const size = (text.length + 1) * 2;
  const at = Module._malloc(size);
  // Without room to look at it, nothing of it goes in.
  if (!at)
    return '';
  try {
    Module.stringToUTF16(text, at, size);
    const selected = Edit1.selectionEnd - Edit1.selectionStart;
    return text.slice(0, Module._pastedLength(at, text.length, Edit1.value.length, selected));
  } finally {
    Module._free(at);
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

// Whether the page shows the window (else the narrow column): the query the style sheet uses.
const wide = matchMedia(form.dataset.wide);

// The picture enlarged by a whole number, every picture pixel a square of whole device pixels,
// as large as its room allows: the picture's box on the window (so the whole part of the device
// pixel ratio, smaller than the box at a ratio such as 1.5), the column's width on a narrow
// screen. Never smoothed. Style sheets cannot round down to whole device pixels.
function sizePicture() {
  const ratio = window.devicePixelRatio || 1;
  const style = getComputedStyle(form);
  const room = wide.matches ? Image1.width
    : form.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  // The small margin keeps a ratio that is whole from rounding to the whole number below.
  const scale = Math.max(1, Math.floor(room * ratio / Image1.width + 1e-6));
  Image1.style.width = `${Image1.width * scale / ratio}px`;
  Image1.style.height = `${Image1.height * scale / ratio}px`;
}

function watchRatio() {
  matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`).addEventListener('change', () => {
    sizePicture();
    watchRatio();
  }, { once: true });
}

// The largest size, from the face's own, at which every line of the instructions fits the box.
function fitInstructions() {
  Label2.style.fontSize = '';
  let size = parseFloat(getComputedStyle(Label2).fontSize);
  while ((Label2.scrollWidth > Label2.clientWidth || Label2.scrollHeight > Label2.clientHeight) &&
         size > 4) {
    size -= 0.5;
    Label2.style.fontSize = `${size}px`;
  }
}

Button1.addEventListener('click', Button1Click);
Button2.addEventListener('click', Button2Click);
Button3.addEventListener('click', Button3Click);
document.getElementById('StartAgain').addEventListener('click', startAgain);
Edit1.addEventListener('beforeinput', onBeforeInput);
sizePicture();
watchRatio();
// The column's width follows the window's.
window.addEventListener('resize', sizePicture);
fitInstructions();
document.fonts.ready.then(fitInstructions);
wide.addEventListener('change', fitInstructions);
// Served as a site, with its manifest: kept by its service worker for use offline.
if (document.querySelector('link[rel="manifest"]') && 'serviceWorker' in navigator)
  navigator.serviceWorker.register('sw.js');
(RadioButton1.checked ? RadioButton1 : RadioButton2).focus();
