// The page's side of the web backend: each function of Bridge.h under its
// own name, building the windows out of the page's elements: every window a
// frame with its title bar and close box, every control a real element, the
// one box a modal dialog. Texts only ever enter the page as text
// (textContent, value), never as markup. Sizes are design pixels, laid out
// as CSS pixels; the whole scene is scaled down where the screen is too
// narrow for it.
//
// An emscripten JavaScript library, linked into the program (--js-library):
// each entry becomes a function of potterinko.js. `page` holds what the
// entries share; `program` is the one way back into the program; `keeper`
// keeps the game on the device.
'use strict';

const pageLibrary = {
  // ---- What the entries share

  $page: {
    // The frame around a window's client area, as style.css draws it.
    Border: 3,
    TitleHeight: 24,
    Margin: 4,

    desktop: null,
    forms: null, // widget → { id, section, title, close, client, left, top, width, height, stops, stayOnTop }
    controls: null, // widget → { id, kind, form, element, focusable, disabled, items, checked, ... }
    box: null, // the open box: { dialog, bar, buttons, input, escape }
    measurer: null,
    scale: 1, // the page's own, where the screen is too narrow for the windows
    shownRatio: 0, // device pixels to a design pixel, as the program last asked
    tasks: null,
    channel: null,

    start: function () {
      page.forms = new Map();
      page.controls = new Map();
      page.tasks = [];
      page.channel = new MessageChannel();
      page.channel.port1.onmessage = () => page.tasks.shift()();
      page.desktop = document.getElementById('desktop');
      globalThis.addEventListener('resize', () => page.layout());
      page.watchResolution();
      // A face loaded later, for a name typed in characters the game's own
      // texts do not use: the texts measure anew.
      document.fonts.addEventListener('loadingdone', () => {
        if (page.forms.size) program.fontsChanged();
      });
    },

    // A text in the program's memory: `length` UTF-16 units at `at`, each
    // kept as it is (a NUL, a lone surrogate).
    text: function (at, length) {
      let result = '';
      for (let i = 0; i < length; i += 8192) {
        const start = (at >> 1) + i;
        result += String.fromCharCode.apply(null, HEAPU16.subarray(start, start + Math.min(8192, length - i)));
      }
      return result;
    },

    element: function (tag, className) {
      const made = document.createElement(tag);
      if (className) made.className = className;
      return made;
    },

    px: (value) => `${value}px`,

    // An entry the program calls, which fails as the program's own code
    // would: an error of the page's (a canvas that cannot take the picture)
    // goes back into the program's call as a fault of the program's
    // (PotterinkoPageFailed), so the event handler that made the call ends
    // the program. A fault of the program's own, passing through, goes on.
    guarded: (entry) =>
      function () {
        try {
          return entry.apply(null, arguments);
        } catch (error) {
          if (error instanceof WebAssembly.RuntimeError || error instanceof WebAssembly.Exception) throw error;
          program.pageFailed(String((error && error.stack) || error));
          throw error;
        }
      },

    // Runs `task` after the events already waiting, as a task of its own.
    schedule: function (task) {
      page.tasks.push(task);
      page.channel.port2.postMessage(0);
    },

    // ---- The scene: the windows at their design places, moved and scaled
    // only as far as a narrow screen needs.

    ratio: () => (globalThis.devicePixelRatio || 1) * page.scale,

    // The screen's resolution changed (another screen, the browser's zoom):
    // the query matches one resolution, so a new one watches the next.
    watchResolution: function () {
      const query = matchMedia(`(resolution: ${globalThis.devicePixelRatio || 1}dppx)`);
      query.addEventListener(
        'change',
        () => {
          page.watchResolution();
          page.layout();
        },
        { once: true },
      );
    },

    layout: function () {
      const Border = page.Border;
      const TitleHeight = page.TitleHeight;
      const Margin = page.Margin;
      const px = page.px;
      const shown = [...page.forms.values()].filter((form) => !form.section.hidden);
      const width = document.documentElement.clientWidth;
      const widest = Math.max(0, ...shown.map((form) => form.width + 2 * Border));
      const scale = Math.min(1, (width - 2 * Margin) / Math.max(1, widest));
      page.scale = scale;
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
      const device = page.ratio();
      let step = 1;
      while (step < 16 && Math.abs(step * device - Math.round(step * device)) > 1e-6) ++step;
      const onPixel = (value) => Math.round(value / step) * step;
      for (const form of page.forms.values()) {
        let left = form.left - Border - offsetX;
        const outer = form.width + 2 * Border;
        // A window that would stand past the screen's edge is pulled back in.
        left = Math.max(Margin / scale, Math.min(left, (width - Margin) / scale - outer));
        form.section.style.left = px(onPixel(left + Border) - Border);
        form.section.style.top = px(onPixel(form.top - offsetY) - TitleHeight);
      }
      page.desktop.style.transform = scale === 1 ? '' : `scale(${scale})`;
      const bottom = Math.max(0, ...shown.map((form) => form.top + form.height + Border - offsetY));
      page.desktop.style.height = px(bottom * scale);
      // The program makes the picture's pixels for the screen: on a screen
      // of another scale it makes them anew, once this change is done.
      if (page.shownRatio && device !== page.shownRatio) {
        page.shownRatio = device;
        page.schedule(() => {
          for (const id of page.forms.keys()) program.scaleChanged(id);
        });
      }
    },

    // ---- The keyboard, as on the other systems: Tab through the tab stops
    // in their order, the arrows within the care actions, Enter and Space on
    // the focused button. The page handles each key itself, so the page does
    // not scroll and the focus never leaves the window.

    tabStopElement: function (control) {
      if (!control || control.element.hidden || control.disabled) return null;
      if (control.kind === 'radioGroup') {
        if (!control.items.length) return null;
        return control.items[Math.max(0, control.checked)].input;
      }
      return control.focusable;
    },

    updateTabIndex: function (control) {
      if (!control || control.kind !== 'radioGroup') return;
      control.items.forEach((item, i) => {
        item.input.tabIndex = i === Math.max(0, control.checked) ? 0 : -1;
      });
    },

    focusStop: function (form, step) {
      const stops = form.stops.map((id) => page.tabStopElement(page.controls.get(id))).filter((stop) => stop);
      if (!stops.length) return;
      const at = stops.indexOf(document.activeElement);
      const next = at < 0 ? (step < 0 ? stops.length - 1 : 0) : (at + step + stops.length) % stops.length;
      stops[next].focus();
    },

    formKey: function (form, event) {
      if (event.key === 'Tab') {
        event.preventDefault();
        page.focusStop(form, event.shiftKey ? -1 : 1);
        return;
      }
      const control = [...page.controls.values()].find((c) => c.form === form && c.element.contains(event.target));
      if (!control) return;
      if (control.kind === 'button' && (event.key === 'Enter' || event.key === ' ')) {
        event.preventDefault();
        // Held down, the key would play day after day.
        if (!event.repeat) control.element.click();
      } else if (control.kind === 'radioGroup' && event.key.startsWith('Arrow')) {
        event.preventDefault();
        const step = event.key === 'ArrowUp' || event.key === 'ArrowLeft' ? -1 : 1;
        const index = Math.max(0, Math.min(control.items.length - 1, Math.max(0, control.checked) + step));
        program.choose(control.id, index);
        if (control.items[index]) control.items[index].input.focus();
      }
    },

    // ---- Controls

    fontStyle: (families, height, bold, italic) => `${italic ? 'italic ' : ''}${bold ? 'bold ' : ''}${height}px ${families}`,

    // A label shows its caption; where a screen reader is to hear another
    // text (the day number read with "日め"), it hears that instead.
    updateSpeech: function (control) {
      const other = control.name !== '' && control.name !== control.caption;
      control.spoken.textContent = other ? control.name : '';
      if (other) control.shown.setAttribute('aria-hidden', 'true');
      else control.shown.removeAttribute('aria-hidden');
    },

    // ---- Boxes

    // A caption as Windows words it, "はい(&Y)": shown as はい(Y) with the Y
    // underlined, which is the button's access key; "&&" is an "&".
    boxButton: function (caption) {
      const button = page.element('button', 'box-button');
      button.type = 'button';
      let plain = '';
      for (let i = 0; i < caption.length; ++i) {
        if (caption[i] === '&' && i + 1 < caption.length) {
          ++i;
          if (caption[i] !== '&' && !button.accessKey) {
            const mark = page.element('u');
            mark.textContent = caption[i];
            button.append(plain, mark);
            button.accessKey = caption[i].toLowerCase();
            plain = '';
            continue;
          }
        }
        plain += caption[i];
      }
      button.append(plain);
      return button;
    },

    // The player's answer: the program closes the box (js_close_box).
    answer: function (result) {
      const input = page.box.input;
      program.answerBox(result, input ? input.value : null);
    },

    boxKey: function (event) {
      const box = page.box;
      const buttons = box.buttons;
      if (event.key === 'Escape') {
        event.preventDefault();
        if (box.escape !== undefined) page.answer(box.escape);
      } else if (event.key === 'Enter' && !event.isComposing) {
        event.preventDefault();
        const focused = buttons.includes(document.activeElement) ? document.activeElement : buttons[0];
        if (!event.repeat) focused.click();
      } else if (event.key === ' ' && buttons.includes(document.activeElement)) {
        event.preventDefault();
        if (!event.repeat) document.activeElement.click();
      } else if (event.key === 'Tab') {
        event.preventDefault();
        const stops = (box.input ? [box.input] : []).concat(buttons);
        const at = stops.indexOf(document.activeElement);
        stops[(at + (event.shiftKey ? -1 : 1) + stops.length) % stops.length].focus();
      } else if (event.key.startsWith('Arrow') && buttons.includes(document.activeElement)) {
        event.preventDefault();
        const at = buttons.indexOf(document.activeElement);
        const step = event.key === 'ArrowLeft' || event.key === 'ArrowUp' ? -1 : 1;
        buttons[(at + step + buttons.length) % buttons.length].focus();
      }
    },

    // The name is one line, as the program keeps it (OneLine), applied as
    // the player types, and after an input method has finished composing.
    keepToOneLine: function (input) {
      const apply = () => {
        const line = program.oneLine(input.value, input.selectionEnd ?? input.value.length);
        if (line.kept !== input.value) {
          input.value = line.kept;
          input.setSelectionRange(line.caret, line.caret);
        }
      };
      input.addEventListener('input', (event) => {
        if (!event.isComposing) apply();
      });
      input.addEventListener('compositionend', apply);
      // A paste keeps its first line, and what follows the caret stays. The
      // field itself would join the lines into one.
      input.addEventListener('paste', (event) => {
        if (!event.clipboardData) return;
        const pasted = event.clipboardData.getData('text/plain');
        event.preventDefault();
        input.setRangeText(program.oneLine(pasted, pasted.length).kept, input.selectionStart, input.selectionEnd, 'end');
        apply();
      });
    },
  },
  $page__postset: 'page.start();',

  // ---- The game kept on the device, so that it survives the page's
  // reload: a phone throws away a page in the background and loads it anew
  // when the player comes back. Only the game's page asks for it
  // (Module.keepGame, page/start.js).
  //
  // In localStorage, which reads and writes at once: the game is back
  // before the page's first frame, and written while the page is being
  // hidden, which an asynchronous store (IndexedDB) may not finish before
  // the page goes. Nothing leaves the device. One entry for each copy of
  // the site on its origin: the id of the page load that wrote it, a space,
  // then the snapshot's bytes, a character each (0 to 255). A page that
  // ends its game forgets the entry only while it is its own: another
  // tab's game, kept since, stays.

  $keeper: {
    key: '',
    id: '',
    playing: false, // a game worth keeping: one continued, or played here
    over: false, // ended, or stopped on an error: nothing more is kept
    pending: false,

    start: function () {
      if (!Module.keepGame) return;
      keeper.key = `potterinko ${new URL('.', location.href).pathname}`;
      keeper.id = Array.from(crypto.getRandomValues(new Uint32Array(2)), (word) => word.toString(36)).join('-');
      addOnPostRun(keeper.resume);
      document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'hidden') keeper.save();
      });
      globalThis.addEventListener('pagehide', () => keeper.save());
      // The program stopped on an error (a trap, its own end on a fault, a
      // fault it let out), as the page says (page/start.js): the game
      // stopped half way, so the next visit starts anew.
      globalThis.addEventListener('error', (event) => {
        if (event.error instanceof WebAssembly.RuntimeError || event.error instanceof WebAssembly.Exception) keeper.end();
      });
    },

    // Where the site may keep nothing (a private window; reaching
    // localStorage throws where the player blocked it) or nothing more
    // (setItem throws past the quota), the game goes on unkept, and says
    // nothing.
    stored: function (use) {
      try {
        const storage = globalThis.localStorage;
        return storage ? use(storage) : null;
      } catch {
        return null;
      }
    },

    // Right after main, in the same task: the started program shows the
    // naming box, not yet painted. A kept game the program does not read
    // (another version's, cut short, damaged) leaves it so, and is
    // forgotten.
    resume: function () {
      const value = keeper.stored((storage) => storage.getItem(keeper.key));
      if (typeof value !== 'string') return;
      const bytes = value.slice(value.indexOf(' ') + 1);
      let restored = false;
      try {
        restored = value.includes(' ') && program.restoreSnapshot(bytes);
      } finally {
        // Also when bringing it back stopped the program: not again.
        if (!restored) keeper.stored((storage) => storage.getItem(keeper.key) === value && storage.removeItem(keeper.key));
      }
      if (!restored) return;
      keeper.playing = true;
      // Now this page's own, so that ending it here forgets it.
      keeper.write(bytes);
    },

    // The player did something: kept once the frame that shows it is
    // drawn and the page is idle, off the way of the click to the screen
    // (a browser with no idle callbacks keeps it in the task after the
    // frame).
    acted: function () {
      if (!keeper.key || keeper.over) return;
      keeper.playing = true;
      if (keeper.pending) return;
      keeper.pending = true;
      const save = () => {
        if (keeper.pending) keeper.save();
      };
      requestAnimationFrame(() => (globalThis.requestIdleCallback ? requestIdleCallback(save, { timeout: 500 }) : setTimeout(save)));
    },

    save: function () {
      keeper.pending = false;
      if (!keeper.playing || keeper.over) return;
      const bytes = program.takeSnapshot();
      // None: the game cannot be kept just now; what was kept stays.
      if (bytes) keeper.write(bytes);
    },

    write: (bytes) => keeper.stored((storage) => storage.setItem(keeper.key, `${keeper.id} ${bytes}`)),

    // The game is over: the next visit starts a new one.
    end: function () {
      if (!keeper.key || keeper.over) return;
      keeper.over = true;
      keeper.stored((storage) => {
        const value = storage.getItem(keeper.key);
        if (typeof value === 'string' && value.startsWith(`${keeper.id} `)) storage.removeItem(keeper.key);
      });
    },
  },
  $keeper__postset: 'keeper.start();',

  // ---- The program as the page calls it: each entry a function of
  // Exports.cpp, its C++ signature above it. Texts go into memory the
  // program gives for them.

  $program: {
    // void* PotterinkoBuffer(int bytes)
    withText: function (value, call) {
      const at = Module._PotterinkoBuffer(value.length * 2);
      for (let i = 0; i < value.length; ++i) HEAPU16[(at >> 1) + i] = value.charCodeAt(i);
      return call(at);
    },
    // The player's doing, each kept once done (keeper.acted).
    // void PotterinkoClick(int button)
    click: function (button) {
      Module._PotterinkoClick(button);
      keeper.acted();
    },
    // void PotterinkoChoose(int group, int index)
    choose: function (group, index) {
      Module._PotterinkoChoose(group, index);
      keeper.acted();
    },
    // void PotterinkoEdit(int memo, const char16_t* text, int length)
    edit: function (memo, value) {
      program.withText(value, (at) => Module._PotterinkoEdit(memo, at, value.length));
      keeper.acted();
    },
    // void PotterinkoClose(int form)
    close: function (form) {
      Module._PotterinkoClose(form);
      keeper.acted();
    },
    // void PotterinkoAnswerBox(int result, const char16_t* typed, int length)
    answerBox: function (result, typed) {
      if (typed === null) Module._PotterinkoAnswerBox(result, 0, -1);
      else program.withText(typed, (at) => Module._PotterinkoAnswerBox(result, at, typed.length));
      keeper.acted();
    },
    // int PotterinkoOneLine(char16_t* text, int length, int* caret)
    oneLine: function (value, caret) {
      // The caret after the text, on a boundary of four bytes.
      const room = value.length + 4;
      return program.withText(value.padEnd(room, '\0'), (at) => {
        const where = at + ((value.length * 2 + 3) & ~3);
        HEAP32[where >> 2] = caret;
        const length = Module._PotterinkoOneLine(at, value.length, where);
        return { kept: page.text(at, length), caret: HEAP32[where >> 2] };
      });
    },
    // void PotterinkoScaleChanged(int form)
    scaleChanged: (form) => Module._PotterinkoScaleChanged(form),
    // void PotterinkoFontsChanged()
    fontsChanged: () => Module._PotterinkoFontsChanged(),
    // void PotterinkoRunPosted()
    runPosted: () => Module._PotterinkoRunPosted(),
    // Throws, into the program's call of the failed entry.
    // void PotterinkoPageFailed(const char16_t* what, int length)
    pageFailed: (what) => program.withText(what, (at) => Module._PotterinkoPageFailed(at, what.length)),
    // The game as bytes, a character each; '' when it cannot be kept now.
    // const std::uint32_t* PotterinkoTakeSnapshot()
    takeSnapshot: function () {
      const at = Module._PotterinkoTakeSnapshot();
      const start = at + 4;
      const end = start + HEAP32[at >> 2];
      let bytes = '';
      for (let i = start; i < end; i += 8192) bytes += String.fromCharCode.apply(null, HEAPU8.subarray(i, Math.min(end, i + 8192)));
      return bytes;
    },
    // Whether the game came back from `bytes`, a character each; a text
    // that is not bytes is no game.
    // bool PotterinkoRestoreSnapshot(const char* bytes, int length)
    restoreSnapshot: function (bytes) {
      const at = Module._PotterinkoBuffer(bytes.length);
      for (let i = 0; i < bytes.length; ++i) {
        const byte = bytes.charCodeAt(i);
        if (byte > 0xff) return false;
        HEAPU8[at + i] = byte;
      }
      return !!Module._PotterinkoRestoreSnapshot(at, bytes.length);
    },
  },

  // ---- Windows

  js_make_form: function (form) {
    const element = page.element;
    const section = element('section', 'window');
    section.hidden = true;
    const bar = element('div', 'titlebar');
    const icon = element('img', 'icon');
    icon.src = 'icons/icon-16.png';
    icon.alt = '';
    const title = element('span', 'title');
    title.id = `title-${form}`;
    const close = element('button', 'close');
    close.type = 'button';
    close.tabIndex = -1;
    close.textContent = '\u00d7';
    close.setAttribute('aria-label', '閉じる');
    close.addEventListener('click', () => program.close(form));
    bar.append(icon, title, close);
    const client = element('div', 'client');
    section.append(bar, client);
    section.setAttribute('aria-labelledby', title.id);
    section.dataset.form = form;
    const record = { id: form, section, title, client, left: 0, top: 0, width: 0, height: 0, stops: [], stayOnTop: false };
    page.forms.set(form, record);
    section.addEventListener('keydown', (event) => page.formKey(record, event));
    page.desktop.append(section);
  },

  js_set_form_caption: function (form, caption, length) {
    page.forms.get(form).title.textContent = page.text(caption, length);
  },

  js_set_form_frame: function (form, frame, length, stayOnTop) {
    const record = page.forms.get(form);
    const name = page.text(frame, length);
    record.section.dataset.frame = name;
    record.section.setAttribute('role', name === 'dialog' ? 'dialog' : 'region');
    record.stayOnTop = !!stayOnTop;
    record.section.classList.toggle('stay-on-top', record.stayOnTop);
  },

  js_set_form_bounds: function (form, left, top, width, height) {
    const record = page.forms.get(form);
    Object.assign(record, { left, top, width, height });
    record.client.style.width = page.px(width);
    record.client.style.height = page.px(height);
    page.layout();
  },

  js_set_form_enabled: function (form, enabled) {
    const section = page.forms.get(form).section;
    // A disabled window takes no clicks or keys, and its close box none.
    section.inert = !enabled;
    section.classList.toggle('disabled', !enabled);
  },

  js_set_form_visible: function (form, visible) {
    page.forms.get(form).section.hidden = !visible;
    page.layout();
  },

  js_show_form: function (form, owner) {
    const record = page.forms.get(form);
    if (owner) record.section.dataset.owner = owner;
    else delete record.section.dataset.owner;
    record.section.hidden = false;
    // In front of the other windows; one that stays on top above them all.
    page.desktop.append(record.section);
    for (const other of page.forms.values()) if (other.stayOnTop && other !== record) page.desktop.append(other.section);
    page.layout();
    if (!record.section.contains(document.activeElement)) page.focusStop(record, 0);
  },

  js_set_tab_order: function (form, stops, count) {
    page.forms.get(form).stops = Array.from(HEAP32.subarray(stops >> 2, (stops >> 2) + count));
    for (const stop of page.forms.get(form).stops) page.updateTabIndex(page.controls.get(stop));
  },

  js_destroy_form: function (form) {
    const record = page.forms.get(form);
    if (!record) return;
    record.section.remove();
    page.forms.delete(form);
    for (const id of [...page.controls.keys()]) if (page.controls.get(id).form === record) page.controls.delete(id);
    page.layout();
  },

  js_scale_of: function () {
    page.shownRatio = page.ratio();
    return page.shownRatio;
  },

  // ---- Controls

  js_make_control: function (form, control, kind, length) {
    const element = page.element;
    const record = { id: control, kind: page.text(kind, length), form: page.forms.get(form), disabled: false, items: [], checked: -1 };
    let made;
    switch (record.kind) {
      case 'label':
        // What is shown, and what a screen reader hears where it differs.
        made = element('span', 'label');
        record.shown = element('span', 'shown');
        record.spoken = element('span', 'description');
        made.append(record.shown, record.spoken);
        record.caption = '';
        record.name = '';
        break;
      case 'button':
        made = element('button', 'button');
        made.type = 'button';
        made.addEventListener('click', () => program.click(control));
        break;
      case 'radioGroup': {
        // A frame with its caption set into the top edge, the items inside.
        made = element('div', 'group');
        made.setAttribute('role', 'radiogroup');
        const frame = element('div', 'frame');
        record.legend = element('span', 'caption');
        record.legend.id = `caption-${control}`;
        // Heard as the group's name, not again on its own.
        record.legend.setAttribute('aria-hidden', 'true');
        made.setAttribute('aria-labelledby', record.legend.id);
        made.append(frame, record.legend);
        break;
      }
      case 'memo':
        made = element('textarea', 'memo');
        made.spellcheck = false;
        // The player's own text, which the memo shows already.
        made.addEventListener('input', () => program.edit(control, made.value));
        break;
      case 'picture': {
        made = element('div', 'picture');
        made.setAttribute('role', 'img');
        record.canvas = element('canvas');
        record.canvas.setAttribute('aria-hidden', 'true');
        record.description = element('span', 'description');
        record.description.id = `description-${control}`;
        made.setAttribute('aria-describedby', record.description.id);
        made.append(record.canvas, record.description);
        break;
      }
    }
    record.element = made;
    record.focusable = record.kind === 'button' || record.kind === 'memo' ? made : null;
    made.dataset.control = control;
    page.controls.set(control, record);
  },

  js_attach: function (control) {
    const record = page.controls.get(control);
    record.form.client.append(record.element);
  },

  js_destroy_control: function (control) {
    const record = page.controls.get(control);
    if (!record) return;
    record.element.remove();
    page.controls.delete(control);
  },

  js_set_bounds: function (control, left, top, width, height) {
    const px = page.px;
    Object.assign(page.controls.get(control).element.style, { left: px(left), top: px(top), width: px(width), height: px(height) });
  },

  js_set_enabled: function (control, enabled) {
    const record = page.controls.get(control);
    record.disabled = !enabled;
    if (record.kind === 'button' || record.kind === 'memo') record.element.disabled = !enabled;
    for (const item of record.items) item.input.disabled = !enabled;
    record.element.classList.toggle('disabled', !enabled);
  },

  js_set_visible: function (control, visible) {
    page.controls.get(control).element.hidden = !visible;
  },

  js_set_font: function (control, families, length, height, bold, italic, underline, colour) {
    const style = page.controls.get(control).element.style;
    style.font = page.fontStyle(page.text(families, length), height, bold, italic);
    style.textDecoration = underline ? 'underline' : 'none';
    style.color = colour < 0 ? '' : `#${colour.toString(16).padStart(6, '0')}`;
  },

  js_set_text: function (control, text, length) {
    const record = page.controls.get(control);
    const caption = page.text(text, length);
    if (record.kind === 'radioGroup') {
      record.legend.textContent = caption;
    } else if (record.kind === 'label') {
      record.caption = caption;
      record.shown.textContent = caption;
      page.updateSpeech(record);
    } else {
      record.element.textContent = caption;
    }
  },

  js_set_alignment: function (label, align, length) {
    page.controls.get(label).element.style.textAlign = page.text(align, length);
  },

  js_set_accessible_name: function (control, name, length) {
    const record = page.controls.get(control);
    const text = page.text(name, length);
    if (record.kind === 'label') {
      record.name = text;
      page.updateSpeech(record);
    } else if (text) {
      record.element.setAttribute('aria-label', text);
    } else {
      record.element.removeAttribute('aria-label');
    }
  },

  js_set_accessible_description: function (control, description, length) {
    const record = page.controls.get(control);
    if (record.description) record.description.textContent = page.text(description, length);
  },

  js_set_heard: function (control, heard) {
    const element = page.controls.get(control).element;
    if (heard) element.removeAttribute('aria-hidden');
    else element.setAttribute('aria-hidden', 'true');
  },

  js_measure_text: function (form, families, familiesLength, height, bold, italic, text, textLength, size) {
    if (!page.measurer) {
      page.measurer = page.element('span', 'measure');
      page.measurer.setAttribute('aria-hidden', 'true');
      document.body.append(page.measurer);
    }
    const sample = page.text(text, textLength);
    page.measurer.style.font = page.fontStyle(page.text(families, familiesLength), height, bold, italic);
    // An empty text has no width and a line's height.
    page.measurer.textContent = sample || ' ';
    const box = page.measurer.getBoundingClientRect();
    HEAP32[size >> 2] = sample ? Math.ceil(box.width) : 0;
    HEAP32[(size >> 2) + 1] = Math.ceil(box.height);
  },

  // ---- Radio groups

  js_add_item: function (group, text, length) {
    const record = page.controls.get(group);
    const index = record.items.length;
    const caption = page.text(text, length);
    const label = page.element('label', 'item');
    const input = page.element('input');
    input.type = 'radio';
    input.name = `group-${group}`;
    input.disabled = record.disabled;
    input.tabIndex = -1;
    // The item is heard by its own name; its text is what is shown.
    input.setAttribute('aria-label', caption);
    const span = page.element('span');
    span.textContent = caption;
    span.setAttribute('aria-hidden', 'true');
    label.append(input, span);
    // The program decides what is checked, and the group shows its answer
    // (js_check_item) before the click is done: a click cancelled instead
    // would have the browser put its own back afterwards.
    input.addEventListener('click', () => program.choose(group, index));
    record.element.append(label);
    record.items.push({ label, input });
    page.updateTabIndex(record);
  },

  js_clear_items: function (group) {
    const record = page.controls.get(group);
    for (const item of record.items) item.label.remove();
    record.items = [];
    record.checked = -1;
  },

  js_place_items: function (group, bounds, count) {
    const px = page.px;
    const items = page.controls.get(group).items;
    for (let i = 0; i < count && i < items.length; ++i) {
      const at = (bounds >> 2) + 4 * i;
      Object.assign(items[i].label.style, {
        left: px(HEAP32[at]),
        top: px(HEAP32[at + 1]),
        width: px(HEAP32[at + 2]),
        height: px(HEAP32[at + 3]),
      });
    }
  },

  js_check_item: function (group, index) {
    const record = page.controls.get(group);
    record.checked = index;
    record.items.forEach((item, i) => {
      item.input.checked = i === index;
    });
    page.updateTabIndex(record);
  },

  // ---- Memos

  js_set_memo_text: function (memo, text, length) {
    page.controls.get(memo).element.value = page.text(text, length);
  },

  js_append_memo_line: function (memo, line, length) {
    page.controls.get(memo).element.value += `\n${page.text(line, length)}`;
  },

  // ---- The picture: the program's device pixels, one for one; the canvas
  // takes the picture's design size on the page, which the screen shows
  // in as many device pixels.

  js_set_picture: function (image, rgba, width, height, designWidth, designHeight) {
    const canvas = page.controls.get(image).canvas;
    canvas.width = width;
    canvas.height = height;
    canvas.style.width = page.px(designWidth);
    canvas.style.height = page.px(designHeight);
    if (!width || !height) return;
    const pixels = new Uint8ClampedArray(HEAPU8.buffer.slice(rgba, rgba + width * height * 4));
    canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
  },

  // ---- The one box

  js_make_box: function (owner, kind, kindLength, caption, captionLength, text, textLength, errorIcon) {
    const element = page.element;
    const dialog = element('dialog', 'box');
    dialog.dataset.kind = page.text(kind, kindLength);
    dialog.dataset.owner = owner;
    const bar = element('div', 'titlebar');
    const title = element('span', 'title');
    title.id = 'box-title';
    title.textContent = page.text(caption, captionLength);
    bar.append(title);
    dialog.setAttribute('aria-labelledby', title.id);
    const body = element('div', 'box-body');
    if (errorIcon) {
      const icon = element('span', 'error-icon');
      icon.setAttribute('aria-hidden', 'true');
      body.append(icon);
    }
    const paragraph = element('p', 'box-text');
    paragraph.id = 'box-text';
    paragraph.textContent = page.text(text, textLength);
    dialog.setAttribute('aria-describedby', paragraph.id);
    body.append(paragraph);
    const row = element('div', 'box-buttons');
    dialog.append(bar, body, row);
    page.box = { dialog, bar, body, row, buttons: [], input: null, escape: undefined };
  },

  js_add_box_edit_line: function (text, length) {
    const input = page.element('input', 'box-input');
    input.type = 'text';
    input.value = page.text(text, length);
    input.setAttribute('aria-labelledby', 'box-text');
    page.keepToOneLine(input);
    page.box.body.append(input);
    page.box.input = input;
  },

  js_add_box_button: function (caption, length, result) {
    const button = page.boxButton(page.text(caption, length));
    button.addEventListener('click', () => page.answer(result));
    page.box.row.append(button);
    page.box.buttons.push(button);
  },

  js_set_box_escape: function (result) {
    page.box.escape = result;
    const close = page.element('button', 'close');
    close.type = 'button';
    close.tabIndex = -1;
    close.textContent = '\u00d7';
    close.setAttribute('aria-label', '閉じる');
    close.addEventListener('click', () => page.answer(result));
    page.box.bar.append(close);
  },

  js_show_box: function () {
    const box = page.box;
    // Escape: a box with no escape answer has no way out but its buttons.
    box.dialog.addEventListener('cancel', (event) => {
      event.preventDefault();
      if (page.box && page.box.escape !== undefined) page.answer(page.box.escape);
    });
    box.dialog.addEventListener('keydown', (event) => page.boxKey(event));
    document.body.append(box.dialog);
    box.dialog.showModal();
    if (box.input) {
      box.input.focus();
      box.input.select();
    } else {
      box.buttons[0].focus();
    }
  },

  js_close_box: function () {
    if (!page.box) return;
    page.box.dialog.close();
    page.box.dialog.remove();
    page.box = null;
  },

  // ---- The page's loop

  js_post: function () {
    page.schedule(() => program.runPosted());
  },

  js_show_ended: function () {
    keeper.end();
    for (const form of page.forms.values()) form.section.remove();
    page.forms.clear();
    page.controls.clear();
    document.getElementById('ended').hidden = false;
    document.getElementById('new-game').focus();
  },
};

// Every entry may use what the page shares, the way into the program and
// the keeper; each runs guarded (page.guarded), put in place by the line
// emscripten runs once the script's functions stand (its postset).
for (const name of Object.keys(pageLibrary)) {
  if (name.includes('__') || name.startsWith('$')) continue;
  pageLibrary[`${name}__deps`] = ['$page', '$program', '$keeper'];
  pageLibrary[`${name}__postset`] = `_${name} = page.guarded(_${name});`;
}
pageLibrary.$page__deps = ['$program'];
pageLibrary.$program__deps = ['$page', '$keeper'];
pageLibrary.$keeper__deps = ['$program'];
mergeInto(LibraryManager.library, pageLibrary);
