// The page's side of the web backend (platform/web/Bridge.cpp calls it):
// every window a frame with its title bar and close box, every control a
// real element, the boxes modal dialogs. Texts only ever enter the page as
// text (textContent, value), never as markup. Sizes are design pixels,
// laid out as CSS pixels; the whole scene is scaled down where the screen
// is too narrow for it.
'use strict';

const PotterinkoUi = (() => {
  const Kind = { Label: 0, Button: 1, RadioGroup: 2, Memo: 3, Picture: 4 };
  const Frame = { Single: 0, Dialog: 1, Sizeable: 2 };
  const Align = ['left', 'right', 'center'];
  // The frame around a window's client area, as style.css draws it.
  const Border = 3;
  const TitleHeight = 24;
  const Margin = 4;

  const forms = new Map();
  const controls = new Map();
  let desktop = null;
  let nextBox = 0;
  let openBox = null;
  let scale = 1;

  function program() {
    return globalThis.Module;
  }

  function text(heap, at, length) {
    let result = '';
    for (let i = 0; i < length; i += 8192) {
      const start = (at >> 1) + i;
      result += String.fromCharCode.apply(null, heap.subarray(start, start + Math.min(8192, length - i)));
    }
    return result;
  }

  function element(tag, className) {
    const made = document.createElement(tag);
    if (className) made.className = className;
    return made;
  }

  function px(value) {
    return `${value}px`;
  }

  // ---- The scene: the windows at their design places, moved and scaled
  // only as far as a narrow screen needs.

  function layout() {
    if (!desktop) return;
    const shown = [...forms.values()].filter((form) => !form.section.hidden);
    const width = document.documentElement.clientWidth;
    const widest = Math.max(0, ...shown.map((form) => form.width + 2 * Border));
    scale = Math.min(1, (width - 2 * Margin) / Math.max(1, widest));
    let offsetX = 0;
    let offsetY = 0;
    if (shown.length) {
      const right = Math.max(...shown.map((form) => form.left + form.width + Border));
      if (right * scale > width - Margin) offsetX = Math.min(...shown.map((form) => form.left - Border)) - Margin / scale;
      const top = Math.min(...shown.map((form) => form.top - TitleHeight));
      if (top < 0) offsetY = top - Margin / scale;
    }
    // Each window's client area starts on a whole device pixel, as a
    // window does on any screen: so does the picture inside it, whose
    // pixels then fall on the screen's own. The page lays out in whole CSS
    // pixels here, so the step is the fewest of them that make whole
    // device pixels (2 at a ratio of 1.5, 4 at 1.25).
    const device = (globalThis.devicePixelRatio || 1) * scale;
    let step = 1;
    while (step < 16 && Math.abs(step * device - Math.round(step * device)) > 1e-6) ++step;
    const onPixel = (value) => Math.round(value / step) * step;
    for (const form of forms.values()) {
      let left = form.left - Border - offsetX;
      const outer = form.width + 2 * Border;
      // A window that would stand past the screen's edge is pulled back in.
      left = Math.max(Margin / scale, Math.min(left, (width - Margin) / scale - outer));
      form.section.style.left = px(onPixel(left + Border) - Border);
      form.section.style.top = px(onPixel(form.top - offsetY) - TitleHeight);
    }
    desktop.style.transform = scale === 1 ? '' : `scale(${scale})`;
    const bottom = Math.max(0, ...shown.map((form) => form.top + form.height + Border - offsetY));
    desktop.style.height = px(bottom * scale);
    for (const control of controls.values()) if (control.kind === Kind.Picture) drawPicture(control);
  }

  // ---- Windows

  function makeForm(id, caption, frame, stayOnTop, left, top, width, height, enabled) {
    const section = element('section', 'window');
    section.hidden = true;
    const bar = element('div', 'titlebar');
    const icon = element('img', 'icon');
    icon.src = 'icons/icon-16.png';
    icon.alt = '';
    const title = element('span', 'title');
    title.id = `title-${id}`;
    title.textContent = caption;
    const close = element('button', 'close');
    close.type = 'button';
    close.tabIndex = -1;
    close.textContent = '\u00d7';
    close.setAttribute('aria-label', '閉じる');
    close.addEventListener('click', () => program()._PotterinkoClose(id));
    bar.append(icon, title, close);
    const client = element('div', 'client');
    section.append(bar, client);
    section.setAttribute('aria-labelledby', title.id);
    section.dataset.form = id;
    const form = { id, section, icon, title, close, client, left, top, width, height, stops: [], stayOnTop: false };
    forms.set(id, form);
    setFormFrame(id, frame, stayOnTop);
    setFormBounds(id, left, top, width, height);
    setFormEnabled(id, enabled);
    section.addEventListener('keydown', (event) => formKey(form, event));
    desktop.append(section);
  }

  function setFormCaption(id, caption) {
    forms.get(id).title.textContent = caption;
  }

  function setFormBounds(id, left, top, width, height) {
    const form = forms.get(id);
    Object.assign(form, { left, top, width, height });
    form.client.style.width = px(width);
    form.client.style.height = px(height);
    layout();
  }

  function setFormFrame(id, frame, stayOnTop) {
    const form = forms.get(id);
    form.section.dataset.frame = frame === Frame.Dialog ? 'dialog' : frame === Frame.Single ? 'single' : 'sizeable';
    form.section.setAttribute('role', frame === Frame.Dialog ? 'dialog' : 'region');
    form.stayOnTop = stayOnTop;
    form.section.classList.toggle('stay-on-top', stayOnTop);
  }

  function setFormEnabled(id, enabled) {
    const form = forms.get(id);
    // A disabled window takes no clicks or keys, and its close box none.
    form.section.inert = !enabled;
    form.section.classList.toggle('disabled', !enabled);
  }

  function setFormVisible(id, visible) {
    forms.get(id).section.hidden = !visible;
    layout();
  }

  function showForm(id, owner) {
    const form = forms.get(id);
    form.owner = owner;
    form.section.hidden = false;
    // In front of the other windows; one that stays on top above them all.
    desktop.append(form.section);
    for (const other of forms.values()) if (other.stayOnTop && other !== form) desktop.append(other.section);
    layout();
    if (!form.section.contains(document.activeElement)) focusStop(form, 0);
  }

  function setTabOrder(id, stops) {
    forms.get(id).stops = stops;
    for (const stop of stops) updateTabIndex(controls.get(stop));
  }

  function destroyForm(id) {
    const form = forms.get(id);
    if (!form) return;
    form.section.remove();
    forms.delete(id);
    for (const [key, control] of controls) if (control.form === form) controls.delete(key);
    layout();
  }

  // ---- The keyboard, as on the other systems: Tab through the tab stops
  // in their order, the arrows within the care actions, Enter and Space on
  // the focused button. The page handles each key itself, so the page does
  // not scroll and the focus never leaves the window.

  function tabStopElement(control) {
    if (!control || control.element.hidden || control.disabled) return null;
    if (control.kind === Kind.RadioGroup) {
      if (!control.items.length) return null;
      return control.items[Math.max(0, control.checked)].input;
    }
    return control.focusable;
  }

  function updateTabIndex(control) {
    if (!control) return;
    if (control.kind === Kind.RadioGroup)
      control.items.forEach((item, i) => {
        item.input.tabIndex = i === Math.max(0, control.checked) ? 0 : -1;
      });
  }

  function focusStop(form, step) {
    const stops = form.stops.map((id) => tabStopElement(controls.get(id))).filter((stop) => stop);
    if (!stops.length) return;
    const at = stops.indexOf(document.activeElement);
    const next = at < 0 ? (step < 0 ? stops.length - 1 : 0) : (at + step + stops.length) % stops.length;
    stops[next].focus();
  }

  function formKey(form, event) {
    if (event.key === 'Tab') {
      event.preventDefault();
      focusStop(form, event.shiftKey ? -1 : 1);
      return;
    }
    const control = [...controls.values()].find((c) => c.element.contains(event.target) && c.form === form);
    if (!control) return;
    if (control.kind === Kind.Button && (event.key === 'Enter' || event.key === ' ')) {
      event.preventDefault();
      // Held down, the key would play day after day.
      if (!event.repeat) control.element.click();
    } else if (control.kind === Kind.RadioGroup && event.key.startsWith('Arrow')) {
      event.preventDefault();
      const step = event.key === 'ArrowUp' || event.key === 'ArrowLeft' ? -1 : 1;
      const index = Math.max(0, Math.min(control.items.length - 1, Math.max(0, control.checked) + step));
      choose(control, index);
      control.items[index]?.input.focus();
    }
  }

  // ---- Controls

  function makeControl(formId, id, kind) {
    const form = forms.get(formId);
    const control = { id, kind, form, disabled: false, items: [], checked: -1 };
    let made;
    switch (kind) {
      case Kind.Label:
        // What is shown, and, where a screen reader is to hear another
        // text (the day number read with "日め"), that text instead.
        made = element('span', 'label');
        control.shown = element('span', 'shown');
        control.spoken = element('span', 'description');
        made.append(control.shown, control.spoken);
        control.caption = '';
        control.name = '';
        break;
      case Kind.Button:
        made = element('button', 'button');
        made.type = 'button';
        made.addEventListener('click', () => program()._PotterinkoClick(id));
        break;
      case Kind.RadioGroup: {
        // A frame with its caption set into the top edge, the items inside.
        made = element('div', 'group');
        made.setAttribute('role', 'radiogroup');
        const frame = element('div', 'frame');
        control.legend = element('span', 'caption');
        control.legend.id = `caption-${id}`;
        // Heard as the group's name, not again on its own.
        control.legend.setAttribute('aria-hidden', 'true');
        made.setAttribute('aria-labelledby', control.legend.id);
        made.append(frame, control.legend);
        break;
      }
      case Kind.Memo:
        made = element('textarea', 'memo');
        made.spellcheck = false;
        made.addEventListener('input', () => edit(control));
        break;
      case Kind.Picture: {
        made = element('div', 'picture');
        made.setAttribute('role', 'img');
        control.canvas = element('canvas');
        control.canvas.setAttribute('aria-hidden', 'true');
        control.description = element('span', 'description');
        control.description.id = `description-${id}`;
        made.setAttribute('aria-describedby', control.description.id);
        made.append(control.canvas, control.description);
        break;
      }
    }
    control.element = made;
    control.focusable = kind === Kind.Button || kind === Kind.Memo ? made : null;
    made.dataset.control = id;
    controls.set(id, control);
  }

  function attach(id) {
    const control = controls.get(id);
    control.form.client.append(control.element);
  }

  function destroyControl(id) {
    const control = controls.get(id);
    if (!control) return;
    control.element.remove();
    controls.delete(id);
  }

  function setBounds(id, left, top, width, height) {
    const style = controls.get(id).element.style;
    Object.assign(style, { left: px(left), top: px(top), width: px(width), height: px(height) });
  }

  function setEnabled(id, enabled) {
    const control = controls.get(id);
    control.disabled = !enabled;
    if (control.kind === Kind.Button || control.kind === Kind.Memo) control.element.disabled = !enabled;
    if (control.kind === Kind.RadioGroup) for (const item of control.items) item.input.disabled = !enabled;
    control.element.classList.toggle('disabled', !enabled);
  }

  function setVisible(id, visible) {
    controls.get(id).element.hidden = !visible;
  }

  function fontStyle(families, height, bold, italic) {
    return `${italic ? 'italic ' : ''}${bold ? 'bold ' : ''}${height}px ${families}`;
  }

  function setFont(id, families, height, bold, italic, underline, colour) {
    const control = controls.get(id);
    const style = control.element.style;
    style.font = fontStyle(families, height, bold, italic);
    style.textDecoration = underline ? 'underline' : 'none';
    style.color = colour < 0 ? '' : `#${colour.toString(16).padStart(6, '0')}`;
    control.font = { families, height, bold, italic };
  }

  function setText(id, caption) {
    const control = controls.get(id);
    if (control.kind === Kind.RadioGroup) {
      control.legend.textContent = caption;
    } else if (control.kind === Kind.Label) {
      control.caption = caption;
      control.shown.textContent = caption;
      updateSpeech(control);
    } else {
      control.element.textContent = caption;
    }
  }

  function updateSpeech(control) {
    const other = control.name !== '' && control.name !== control.caption;
    control.spoken.textContent = other ? control.name : '';
    if (other) control.shown.setAttribute('aria-hidden', 'true');
    else control.shown.removeAttribute('aria-hidden');
  }

  function setAlignment(id, align) {
    controls.get(id).element.style.textAlign = Align[align];
  }

  function setAccessibleName(id, name) {
    const control = controls.get(id);
    if (control.kind === Kind.Label) {
      control.name = name;
      updateSpeech(control);
    } else if (name) {
      control.element.setAttribute('aria-label', name);
    } else {
      control.element.removeAttribute('aria-label');
    }
  }

  function setAccessibleDescription(id, description) {
    const control = controls.get(id);
    if (control.description) control.description.textContent = description;
  }

  function setHeardOnItsOwn(id, heard) {
    if (heard) controls.get(id).element.removeAttribute('aria-hidden');
    else controls.get(id).element.setAttribute('aria-hidden', 'true');
  }

  // Each text measured once per face: reading a box's size makes the
  // browser lay out the page, which a day's click would otherwise do for
  // every label it changes. A face that loads later measures anew.
  let measurer = null;
  const measures = new Map();
  document.fonts.addEventListener('loadingdone', () => measures.clear());
  function measured(families, height, bold, italic, sample) {
    const font = fontStyle(families, height, bold, italic);
    const key = `${font}\n${sample}`;
    let box = measures.get(key);
    if (!box) {
      if (!measurer) {
        measurer = element('span', 'measure');
        measurer.setAttribute('aria-hidden', 'true');
        document.body.append(measurer);
      }
      measurer.style.font = font;
      measurer.textContent = sample;
      const { width, height: tall } = measurer.getBoundingClientRect();
      box = { width, height: tall };
      measures.set(key, box);
    }
    return box;
  }

  function measureText(families, height, bold, italic, sample) {
    const box = measured(families, height, bold, italic, sample || ' ');
    return { width: sample ? Math.ceil(box.width) : 0, height: Math.ceil(box.height) };
  }

  function lineHeight(families, height, bold, italic) {
    return Math.ceil(measured(families, height, bold, italic, 'あ').height);
  }

  // ---- Radio groups

  function addItem(id, caption) {
    const control = controls.get(id);
    const index = control.items.length;
    const label = element('label', 'item');
    const input = element('input');
    input.type = 'radio';
    input.name = `group-${id}`;
    input.disabled = control.disabled;
    input.tabIndex = -1;
    // The item is heard by its own name; its text is what is shown.
    input.setAttribute('aria-label', caption);
    const span = element('span');
    span.textContent = caption;
    span.setAttribute('aria-hidden', 'true');
    label.append(input, span);
    // The program decides what is checked: the page shows its answer.
    input.addEventListener('click', (event) => {
      event.preventDefault();
      choose(control, index);
    });
    control.element.append(label);
    control.items.push({ label, input });
    updateTabIndex(control);
  }

  // The program checks the item, if the player may choose it now.
  function choose(control, index) {
    program()._PotterinkoChoose(control.id, index);
  }

  function clearItems(id) {
    const control = controls.get(id);
    for (const item of control.items) item.label.remove();
    control.items = [];
    control.checked = -1;
  }

  function checkItem(id, index) {
    const control = controls.get(id);
    control.checked = index;
    control.items.forEach((item, i) => {
      item.input.checked = i === index;
    });
    updateTabIndex(control);
  }

  function placeItem(id, index, left, top, width, height) {
    const style = controls.get(id).items[index].label.style;
    Object.assign(style, { left: px(left), top: px(top), width: px(width), height: px(height) });
  }

  // ---- Memos

  function setMemoText(id, value) {
    controls.get(id).element.value = value;
  }

  function appendMemoLine(id, line) {
    controls.get(id).element.value += `\n${line}`;
  }

  function memoIsEmpty(id) {
    return controls.get(id).element.value === '';
  }

  function edit(control) {
    const module = program();
    const value = control.element.value;
    const at = module._malloc(value.length * 2 + 2);
    for (let i = 0; i < value.length; ++i) module.HEAPU16[(at >> 1) + i] = value.charCodeAt(i);
    module._PotterinkoEdit(control.id, at, value.length);
    module._free(at);
  }

  // ---- The picture, drawn sharp at the screen's own resolution, as the
  // core's rule says (SharpScalingFor): each pixel a block of whole device
  // pixels, and at a fractional ratio those blocks smoothed down to the
  // screen's size. The canvas holds as many pixels as the screen shows, so
  // the browser scales nothing itself (image-rendering: pixelated, should
  // it have to).

  function setPicture(id, pixels, width, height) {
    const control = controls.get(id);
    control.pixels = pixels;
    control.pictureWidth = width;
    control.pictureHeight = height;
    drawPicture(control);
  }

  // The weights of the source pixels each of `target` pixels covers, a
  // pixel's worth at `ratio` target pixels a source pixel: an average over
  // its area, so that only a block's edge takes a blend.
  function coverage(source, target, ratio) {
    const spans = [];
    for (let t = 0; t < target; ++t) {
      const from = t / ratio;
      const to = Math.min(source, (t + 1) / ratio);
      const weights = [];
      for (let s = Math.floor(from); s < to; ++s) weights.push([s, Math.min(to, s + 1) - Math.max(from, s)]);
      spans.push(weights);
    }
    return spans;
  }

  function drawPicture(control) {
    const { canvas, pixels, pictureWidth: width, pictureHeight: height } = control;
    if (!pixels || !width || !height) {
      canvas.width = 0;
      canvas.height = 0;
      return;
    }
    const ratio = (globalThis.devicePixelRatio || 1) * scale;
    const rule = program()._PotterinkoSharpScaling(Math.round(ratio * 1000));
    const smooth = !!(rule & 1);
    const shownWidth = Math.round(width * (smooth ? ratio : rule >> 1));
    const shownHeight = Math.round(height * (smooth ? ratio : rule >> 1));
    const image = new ImageData(shownWidth, shownHeight);
    const out = image.data;
    if (!smooth) {
      // Whole blocks at a whole ratio: each source pixel copied to its block.
      const block = rule >> 1;
      for (let y = 0; y < shownHeight; ++y) {
        const row = Math.floor(y / block) * width;
        for (let x = 0, at = y * shownWidth * 4; x < shownWidth; ++x, at += 4) {
          const p = pixels[row + Math.floor(x / block)];
          out[at] = (p >> 16) & 0xff;
          out[at + 1] = (p >> 8) & 0xff;
          out[at + 2] = p & 0xff;
          out[at + 3] = 255;
        }
      }
      showPicture(control, image, width, height);
      return;
    }
    // At a fractional ratio, each screen pixel the average of the source
    // pixels it covers.
    const columns = coverage(width, shownWidth, shownWidth / width);
    const rows = coverage(height, shownHeight, shownHeight / height);
    for (let y = 0; y < shownHeight; ++y) {
      for (let x = 0; x < shownWidth; ++x) {
        let r = 0, g = 0, b = 0, area = 0;
        for (const [sy, wy] of rows[y])
          for (const [sx, wx] of columns[x]) {
            const p = pixels[sy * width + sx];
            const w = wx * wy;
            r += ((p >> 16) & 0xff) * w;
            g += ((p >> 8) & 0xff) * w;
            b += (p & 0xff) * w;
            area += w;
          }
        const at = (y * shownWidth + x) * 4;
        out[at] = Math.round(r / area);
        out[at + 1] = Math.round(g / area);
        out[at + 2] = Math.round(b / area);
        out[at + 3] = 255;
      }
    }
    showPicture(control, image, width, height);
  }

  function showPicture({ canvas }, image, width, height) {
    if (canvas.width !== image.width) canvas.width = image.width;
    if (canvas.height !== image.height) canvas.height = image.height;
    canvas.style.width = px(width);
    canvas.style.height = px(height);
    canvas.getContext('2d').putImageData(image, 0, 0);
  }

  // ---- Boxes: modal dialogs with the game's Japanese buttons; the
  // program waits for the answer.

  function accessKeyCaption(caption, key) {
    // "はい(Y)" with the Y underlined, as Windows marks an access key.
    const button = element('button', 'box-button');
    button.type = 'button';
    if (key) {
      const at = caption.indexOf(`(${key})`);
      const mark = element('u');
      mark.textContent = key;
      button.append(caption.slice(0, at + 1), mark, caption.slice(at + 2));
      button.accessKey = key.toLowerCase();
      button.dataset.accessKey = key;
    } else {
      button.textContent = caption;
    }
    return button;
  }

  function box(kind, owner, caption, message, options = {}) {
    return new Promise((resolve) => {
      const dialog = element('dialog', 'box');
      dialog.dataset.kind = kind;
      dialog.dataset.owner = owner;
      const id = ++nextBox;
      const bar = element('div', 'titlebar');
      const title = element('span', 'title');
      title.id = `box-title-${id}`;
      title.textContent = caption;
      bar.append(title);
      dialog.setAttribute('aria-labelledby', title.id);
      const body = element('div', 'box-body');
      if (kind === 'error') {
        const icon = element('span', 'error-icon');
        icon.setAttribute('aria-hidden', 'true');
        body.append(icon);
      }
      const paragraph = element('p', 'box-text');
      paragraph.id = `box-text-${id}`;
      paragraph.textContent = message;
      dialog.setAttribute('aria-describedby', paragraph.id);
      body.append(paragraph);
      let input = null;
      if (kind === 'input') {
        input = element('input', 'box-input');
        input.type = 'text';
        input.value = options.defaultText;
        input.setAttribute('aria-labelledby', paragraph.id);
        keepToOneLine(input);
        body.append(input);
      }
      const row = element('div', 'box-buttons');
      const finish = (answer) => {
        dialog.close();
        dialog.remove();
        openBox = null;
        resolve(answer);
      };
      const buttons = options.buttons.map(([label, key, answer]) => {
        const button = accessKeyCaption(label, key);
        button.addEventListener('click', () => finish(typeof answer === 'function' ? answer() : answer));
        row.append(button);
        return button;
      });
      const escape = options.escape;
      if (escape !== undefined) {
        const close = element('button', 'close');
        close.type = 'button';
        close.tabIndex = -1;
        close.textContent = '\u00d7';
        close.setAttribute('aria-label', '閉じる');
        close.addEventListener('click', () => finish(escape));
        bar.append(close);
      }
      dialog.addEventListener('cancel', (event) => {
        // Escape: a Yes/No box has no way out but its two buttons.
        event.preventDefault();
        if (escape !== undefined) finish(escape);
      });
      dialog.addEventListener('keydown', (event) => {
        if (event.key === 'Escape') {
          event.preventDefault();
          if (escape !== undefined) finish(escape);
        } else if (event.key === 'Enter' && !event.isComposing) {
          event.preventDefault();
          const focused = buttons.includes(document.activeElement) ? document.activeElement : buttons[0];
          if (!event.repeat) focused.click();
        } else if (event.key === ' ' && buttons.includes(document.activeElement)) {
          event.preventDefault();
          if (!event.repeat) document.activeElement.click();
        } else if (event.key === 'Tab') {
          event.preventDefault();
          const stops = (input ? [input] : []).concat(buttons);
          const at = stops.indexOf(document.activeElement);
          stops[(at + (event.shiftKey ? -1 : 1) + stops.length) % stops.length].focus();
        } else if (event.key.startsWith('Arrow') && buttons.includes(document.activeElement)) {
          event.preventDefault();
          const at = buttons.indexOf(document.activeElement);
          const step = event.key === 'ArrowLeft' || event.key === 'ArrowUp' ? -1 : 1;
          buttons[(at + step + buttons.length) % buttons.length].focus();
        }
      });
      dialog.append(bar, body, row);
      document.body.append(dialog);
      openBox = { dialog, owner, buttons, input, kind };
      dialog.showModal();
      if (input) {
        input.focus();
        input.select();
      } else {
        buttons[0].focus();
      }
      // The program hears once the box is on screen and modal.
      setTimeout(() => program()._PotterinkoBoxOpened(), 0);
    });
  }

  // The name is one line, as the core keeps it (OneLine), applied as the
  // player types, and after an input method has finished composing.
  function oneLine(value, caret) {
    const module = program();
    const at = module._malloc(value.length * 2 + 8);
    for (let i = 0; i < value.length; ++i) module.HEAPU16[(at >> 1) + i] = value.charCodeAt(i);
    const where = at + value.length * 2 + (value.length % 2 ? 2 : 0);
    module.HEAP32[where >> 2] = caret;
    const length = module._PotterinkoOneLine(at, value.length, where);
    const kept = text(module.HEAPU16, at, length);
    const position = module.HEAP32[where >> 2];
    module._free(at);
    return { kept, position };
  }

  function keepToOneLine(input) {
    const apply = () => {
      const { kept, position } = oneLine(input.value, input.selectionEnd ?? input.value.length);
      if (kept !== input.value) {
        input.value = kept;
        input.setSelectionRange(position, position);
      }
    };
    input.addEventListener('input', (event) => {
      if (!event.isComposing) apply();
    });
    input.addEventListener('compositionend', apply);
    // A paste keeps its first line, and what follows the caret stays. The
    // field itself would join the lines into one.
    input.addEventListener('paste', (event) => {
      const pasted = event.clipboardData?.getData('text/plain');
      if (pasted === undefined) return;
      event.preventDefault();
      input.setRangeText(oneLine(pasted, pasted.length).kept, input.selectionStart, input.selectionEnd, 'end');
      apply();
    });
  }

  const messageBox = (owner, message, caption, yesNo) =>
    box('message', owner, caption, message, yesNo
      ? { buttons: [['はい(Y)', 'Y', 1], ['いいえ(N)', 'N', 0]] }
      : { buttons: [['OK', '', 1]], escape: 1 });

  function inputBox(owner, caption, prompt, defaultText) {
    let field = null;
    const answer = () => field.value;
    const shown = box('input', owner, caption, prompt, {
      defaultText,
      buttons: [['OK', '', answer], ['キャンセル', '', null]],
      escape: null,
    });
    field = openBox.input;
    return shown;
  }

  const errorBox = (owner, caption, message) => box('error', owner, caption, message, { buttons: [['OK', '', 1]], escape: 1 });

  // ---- The page's loop

  // Runs `task` after the events already waiting, as a task of its own.
  const channel = new MessageChannel();
  const queue = [];
  channel.port1.onmessage = () => queue.shift()?.();
  function schedule(task) {
    queue.push(task);
    channel.port2.postMessage(0);
  }

  function showEnded() {
    for (const form of forms.values()) form.section.remove();
    forms.clear();
    controls.clear();
    document.getElementById('ended').hidden = false;
    document.getElementById('new-game').focus();
  }

  function start(root) {
    desktop = root;
    globalThis.addEventListener('resize', layout);
    matchMedia(`(resolution: ${globalThis.devicePixelRatio}dppx)`).addEventListener?.('change', layout);
  }

  return {
    text,
    start,
    layout,
    makeForm,
    setFormCaption,
    setFormBounds,
    setFormFrame,
    setFormEnabled,
    setFormVisible,
    showForm,
    setTabOrder,
    destroyForm,
    makeControl,
    attach,
    destroyControl,
    setBounds,
    setEnabled,
    setVisible,
    setFont,
    setText,
    setAlignment,
    setAccessibleName,
    setAccessibleDescription,
    setHeardOnItsOwn,
    measureText,
    lineHeight,
    addItem,
    clearItems,
    checkItem,
    placeItem,
    setMemoText,
    appendMemoLine,
    memoIsEmpty,
    setPicture,
    messageBox,
    inputBox,
    errorBox,
    schedule,
    showEnded,
    // For the robot and the inspector of the tests.
    forms,
    controls,
    get openBox() {
      return openBox;
    },
    get scale() {
      return scale;
    },
  };
})();
