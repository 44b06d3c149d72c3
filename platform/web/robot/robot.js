// The web robot's and inspector's side in the tests' page: each function of
// PageBridge.h under its own name. The player's clicks, keys and typing are
// DOM events on the real elements, reaching only what a player could reach
// (nothing behind a modal box, in a hidden or disabled window); what the
// page shows is read as a player's tools read it: the elements, their data
// attributes, what a screen reader is told. Nothing of the page's own
// script is read here.
//
// An emscripten JavaScript library, linked into the tests' program only.
'use strict';

const robotLibrary = {
  $robot: {
    answer: '',
    clipboard: '',

    text: function (at, length) {
      let result = '';
      for (let i = 0; i < length; ++i) result += String.fromCharCode(HEAPU16[(at >> 1) + i]);
      return result;
    },

    // Keeps `text` for robot_take_text and answers with its length.
    give: function (text) {
      robot.answer = String(text);
      return robot.answer.length;
    },

    // The element under `selector` in `element`, or null where there is none.
    inside: (element, selector) => (element ? element.querySelector(selector) : null),
    control: (id) => document.querySelector(`[data-control="${id}"]`),
    form: (id) => document.querySelector(`section[data-form="${id}"]`),
    box: () => document.querySelector('dialog[open]'),
    boxButtons: () => [...document.querySelectorAll('dialog[open] .box-buttons button')],

    shown: (element) =>
      !!element && element.isConnected && element.getClientRects().length > 0 && !element.closest('[hidden]'),

    // Where a real click or key could go: shown, not disabled, in no inert
    // window, and inside the open box if there is one.
    reachable: function (element) {
      if (!robot.shown(element) || element.closest('[inert]') || element.disabled) return false;
      const box = robot.box();
      return !box || box.contains(element);
    },

    click: function (element) {
      if (!robot.reachable(element)) return;
      const rect = element.getBoundingClientRect();
      const at = {
        bubbles: true,
        cancelable: true,
        composed: true,
        button: 0,
        view: window,
        clientX: rect.left + rect.width / 2,
        clientY: rect.top + rect.height / 2,
      };
      element.dispatchEvent(new PointerEvent('pointerdown', at));
      element.dispatchEvent(new MouseEvent('mousedown', at));
      if (element.focus) element.focus();
      element.dispatchEvent(new PointerEvent('pointerup', at));
      element.dispatchEvent(new MouseEvent('mouseup', at));
      element.dispatchEvent(new MouseEvent('click', at));
    },

    // A key pressed and released on `target`. What the browser itself would
    // do for a real key and no handler of the page does (the caret to the
    // start on Home, a paste on Ctrl+V) is done here as the browser would.
    press: function (target, key, code, shift, ctrl) {
      if (!target || !robot.reachable(target)) return;
      const init = { key, code, bubbles: true, cancelable: true, composed: true, shiftKey: !!shift, ctrlKey: !!ctrl };
      const handled = !target.dispatchEvent(new KeyboardEvent('keydown', init));
      if (!handled && target instanceof HTMLInputElement && target.type === 'text') {
        if (key === 'Home') target.setSelectionRange(0, 0);
        if (key === 'v' && ctrl) {
          const data = new DataTransfer();
          data.setData('text/plain', robot.clipboard);
          target.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
        }
      }
      if (target.isConnected) target.dispatchEvent(new KeyboardEvent('keyup', init));
    },

    typeInto: function (field, typed) {
      if (!robot.reachable(field)) return;
      field.focus();
      field.value = typed;
      field.setSelectionRange(typed.length, typed.length);
      field.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertText', data: typed }));
    },

    // A radio group's tab stop: its checked item, or its first.
    radioStop: (group) => group.querySelector('input:checked') ?? group.querySelector('input'),

    // How many screen pixels a CSS pixel of the window takes: the page
    // scales the whole scene down on a narrow screen.
    scaleOf: function (section) {
      const client = section.querySelector('.client');
      return client.getBoundingClientRect().width / client.offsetWidth;
    },
  },

  robot_take_text: function (out) {
    for (let i = 0; i < robot.answer.length; ++i) HEAPU16[(out >> 1) + i] = robot.answer.charCodeAt(i);
  },

  // ---- The player's doing

  robot_click: function (control) {
    robot.click(robot.control(control));
  },

  robot_click_item: function (group, index) {
    robot.click(document.querySelectorAll(`[data-control="${group}"] .item input`)[index] || null);
  },

  robot_close_form: function (form) {
    robot.click(robot.inside(robot.form(form), '.titlebar .close'));
  },

  robot_press_on: function (control, key, keyLength, code, codeLength, shift, ctrl) {
    let target = robot.control(control);
    if (target && target.getAttribute('role') === 'radiogroup') target = robot.radioStop(target) || target;
    if (robot.reachable(target)) target.focus();
    robot.press(target, robot.text(key, keyLength), robot.text(code, codeLength), shift, ctrl);
  },

  robot_press_focused: function (key, keyLength, code, codeLength, shift, ctrl) {
    const focused = document.activeElement;
    if (!focused || focused === document.body) return false;
    robot.press(focused, robot.text(key, keyLength), robot.text(code, codeLength), shift, ctrl);
    return true;
  },

  robot_type_into: function (control, text, length) {
    robot.typeInto(robot.control(control), robot.text(text, length));
  },

  robot_set_clipboard: function (text, length) {
    robot.clipboard = robot.text(text, length);
  },

  // ---- What the player sees

  robot_shown_text: function (control) {
    const element = robot.control(control);
    if (!element) return robot.give('');
    if (element instanceof HTMLTextAreaElement) return robot.give(element.value);
    // A group's caption is its name; a label may be heard as another text
    // than it shows.
    const labelledBy = element.getAttribute('aria-labelledby');
    if (labelledBy) return robot.give(document.getElementById(labelledBy).textContent);
    return robot.give((element.querySelector('.shown') || element).textContent);
  },

  robot_takes_input: function (control) {
    return robot.reachable(robot.control(control));
  },

  robot_focused_control: function (form) {
    const control = document.activeElement && document.activeElement.closest('[data-control]');
    const section = robot.form(form);
    return control && section && section.contains(control) ? Number(control.dataset.control) : 0;
  },

  robot_focused_item: function (group) {
    const items = [...document.querySelectorAll(`[data-control="${group}"] .item input`)];
    return items.indexOf(document.activeElement);
  },

  // ---- The open box

  robot_box_open: function () {
    return !!robot.box();
  },

  robot_box_button_count: function () {
    return robot.boxButtons().length;
  },

  // The access key is the underlined letter.
  robot_box_button_caption: function (index) {
    let caption = '';
    const button = robot.boxButtons()[index];
    for (const node of button ? button.childNodes : [])
      caption += node.nodeName === 'U' ? `&${node.textContent}` : node.textContent.replaceAll('&', '&&');
    return robot.give(caption);
  },

  robot_box_click: function (index) {
    robot.click(robot.boxButtons()[index] ?? null);
  },

  robot_box_key: function (key, keyLength, code, codeLength) {
    const box = robot.box();
    if (!box) return;
    const at = box.contains(document.activeElement) ? document.activeElement : box;
    robot.press(at, robot.text(key, keyLength), robot.text(code, codeLength), false, false);
  },

  // A box with no escape answer has no close box: the player finds none.
  robot_box_close: function () {
    robot.click(robot.inside(robot.box(), '.titlebar .close'));
  },

  robot_box_type: function (text, length) {
    robot.typeInto(robot.inside(robot.box(), 'input'), robot.text(text, length));
  },

  robot_box_title: function () {
    const title = robot.inside(robot.box(), '.titlebar .title');
    return robot.give(title ? title.textContent : '');
  },

  robot_box_owner: function () {
    const box = robot.box();
    return box ? Number(box.dataset.owner) : 0;
  },

  // A modal dialog makes the whole page inert, every window of the program.
  robot_box_modal: function () {
    const box = robot.box();
    return !!box && box.matches(':modal');
  },

  // ---- The windows

  // A window not shown stands where it was placed, as a desktop keeps it:
  // read from its style, its frame's border and title bar added.
  robot_client_geometry: function (form, out) {
    const section = robot.form(form);
    const client = section.querySelector('.client');
    let geometry;
    if (section.hidden) {
      const style = getComputedStyle(section);
      const bar = getComputedStyle(section.querySelector('.titlebar'));
      const size = getComputedStyle(client);
      geometry = [
        parseFloat(style.left) + parseFloat(style.paddingLeft),
        parseFloat(style.top) + parseFloat(bar.height),
        parseFloat(size.width),
        parseFloat(size.height),
      ];
    } else {
      const desktop = document.getElementById('desktop').getBoundingClientRect();
      const rect = client.getBoundingClientRect();
      const scale = robot.scaleOf(section);
      geometry = [rect.left - desktop.left, rect.top - desktop.top, rect.width, rect.height].map((v) => v / scale);
    }
    geometry.forEach((value, i) => {
      HEAP32[(out >> 2) + i] = Math.round(value);
    });
  },

  robot_stays_on_top: function (form) {
    return robot.form(form).classList.contains('stay-on-top');
  },

  robot_fixed_size: function (form) {
    return robot.form(form).dataset.frame !== 'sizeable';
  },

  robot_has_icon: function (form) {
    const icon = robot.inside(robot.form(form), '.titlebar .icon');
    return !!icon && icon.complete && icon.naturalWidth > 0;
  },

  robot_window_title: function (form) {
    return robot.give(robot.form(form).querySelector('.titlebar .title').textContent);
  },

  robot_form_owner: function (form) {
    return Number(robot.form(form).dataset.owner || 0);
  },

  robot_exposed: function (form) {
    const section = robot.form(form);
    return !!section && section.isConnected && !section.hidden;
  },

  robot_radio_items: function (group, out, room) {
    const element = robot.control(group);
    const scale = robot.scaleOf(element.closest('section'));
    const frame = element.getBoundingClientRect();
    const items = [...element.querySelectorAll('.item')].slice(0, room);
    items.forEach((item, i) => {
      const r = item.getBoundingClientRect();
      [r.left - frame.left, r.top - frame.top, r.width, r.height].forEach((value, k) => {
        HEAP32[(out >> 2) + 4 * i + k] = Math.round(value / scale);
      });
    });
    return items.length;
  },

  // Each text that does not fit its control's room, and the memo's lines
  // past its edge, measured by the page.
  robot_clipped_texts: function (form) {
    const section = robot.form(form);
    const room = section.querySelector('.client').clientWidth;
    const out = [];
    for (const e of section.querySelectorAll('[data-control]')) {
      if (e.classList.contains('label')) {
        const shown = e.querySelector('.shown');
        const s = shown.getBoundingClientRect();
        const r = e.getBoundingClientRect();
        if (s.width > r.width + 0.5 || s.height > r.height + 0.5) out.push(`label ${shown.textContent}`);
        if (e.offsetLeft < 0 || e.offsetLeft + e.offsetWidth > room) out.push(`label past the window edge ${shown.textContent}`);
      } else if (e instanceof HTMLButtonElement) {
        if (e.scrollWidth > e.clientWidth) out.push(`button ${e.textContent}`);
      } else if (e.getAttribute('role') === 'radiogroup') {
        for (const item of e.querySelectorAll('.item'))
          if (item.scrollWidth > item.clientWidth) out.push(`radio item ${item.textContent}`);
      } else if (e instanceof HTMLTextAreaElement) {
        if (e.scrollHeight > e.clientHeight) out.push(`memo cut: ${e.value.replace(/\n/g, ' / ')}`);
      }
    }
    return robot.give(out.join('\n'));
  },

  // ---- The driver

  robot_driver_available: function () {
    return typeof globalThis.potterinkoDriver === 'function' && typeof WebAssembly.Suspending === 'function';
  },

  // A promise: the tests' page makes this import suspend the program until
  // it settles (tests/web/window-tests.js).
  robot_ask_driver: function (request, length) {
    return globalThis.potterinkoDriver(robot.text(request, length)).then((answer) => robot.give(answer));
  },
};

for (const name of Object.keys(robotLibrary))
  if (!name.includes('__') && name !== '$robot') robotLibrary[`${name}__deps`] = ['$robot'];
mergeInto(LibraryManager.library, robotLibrary);
