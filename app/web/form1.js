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
  const text = Module.ccall('Button1Click', 'string', ['string', 'number'],
    [Edit1.value, RadioButton2.checked ? 1 : 0]);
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

// A page may only close a tab that a script opened; any other stays, saying that the program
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
  // As typed, so that undo takes it back.
  document.execCommand('insertText', false, part);
}

// The picture enlarged by the whole part of the device pixel ratio, every picture pixel a square
// of whole device pixels: smaller than its box at a ratio such as 1.5, never smoothed.
function sizePicture() {
  const ratio = window.devicePixelRatio || 1;
  const scale = Math.max(1, Math.floor(ratio));
  Image1.style.width = `${Image1.width * scale / ratio}px`;
  Image1.style.height = `${Image1.height * scale / ratio}px`;
  matchMedia(`(resolution: ${ratio}dppx)`).addEventListener('change', sizePicture, { once: true });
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
fitInstructions();
document.fonts.ready.then(fitInstructions);
(RadioButton1.checked ? RadioButton1 : RadioButton2).focus();
