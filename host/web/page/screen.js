// What the machine draws on the page: the 640x480 screen on its canvas, the
// drawn pointer over it, and the text screen.
export class Screen {
  constructor(stage) {
    this.canvas = stage.querySelector('#screen');
    this.context = this.canvas.getContext('2d', {alpha: false});
    this.pointer = stage.querySelector('#pointer');
    this.text = stage.querySelector('#text-screen');
    this.endPicture = stage.querySelector('#end-picture');
    this.place = {x: 0, y: 0, w: 640, h: 480};  // the screen in CSS pixels
  }

  putRows(heap, rgba, begin, end) {
    const bytes = new Uint8ClampedArray(heap.buffer, rgba + begin * 2560, (end - begin) * 2560);
    this.context.putImageData(new ImageData(bytes, 640, end - begin), 0, begin);
  }

  placeScreen(x, y, w, h) {
    this.place = {x, y, w, h};
    for (const canvas of [this.canvas, this.endPicture]) placeAt(canvas, this.place);
  }

  setPointerPicture(rgba, w, h) {
    const bytes = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, w * h * 4);
    this.pointer.getContext('2d').putImageData(new ImageData(bytes, w, h), 0, 0);
  }

  showPointer(visible, x, y, w, h) {
    this.pointer.style.display = visible ? 'block' : 'none';
    if (visible) placeAt(this.pointer, {x, y, w, h});
  }

  graphics(on) {
    this.canvas.hidden = !on;
    if (!on) this.pointer.style.display = 'none';
  }

  addText(s) {
    this.text.textContent += s;
    this.text.hidden = false;
  }

  clearText() {
    this.text.textContent = '';
  }

  hideText() {
    this.text.textContent = '';
    this.text.hidden = true;
  }

  // The last picture of a run, under the end screen.
  keepLastPicture() {
    this.endPicture.getContext('2d').drawImage(this.canvas, 0, 0);
    this.text.hidden = true;
  }
}

function placeAt(element, {x, y, w, h}) {
  element.style.left = `${x}px`;
  element.style.top = `${y}px`;
  element.style.width = `${w}px`;
  element.style.height = `${h}px`;
}
