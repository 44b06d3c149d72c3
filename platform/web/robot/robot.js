// The web robot's and inspector's side in the page (the tests' page only):
// the player's clicks, keys and typing as DOM events on the real elements,
// reaching only what a player could reach (nothing behind a modal box or in
// a disabled window), and what the page shows.
'use strict';

const PotterinkoRobot = (() => {
  let clipboard = '';

  function controlElement(id) {
    return PotterinkoUi.controls.get(id)?.element ?? null;
  }

  function formElement(id) {
    return PotterinkoUi.forms.get(id)?.section ?? null;
  }

  function shown(element) {
    return !!element && element.isConnected && element.getClientRects().length > 0 && !element.closest('[hidden]');
  }

  // Where a real click or key could go: shown, not disabled, in no inert
  // window, and inside the open box if there is one.
  function reachable(element) {
    if (!shown(element) || element.closest('[inert]') || element.disabled) return false;
    const box = document.querySelector('dialog[open]');
    return !box || box.contains(element);
  }

  function click(element) {
    if (!reachable(element)) return;
    const rect = element.getBoundingClientRect();
    const at = { bubbles: true, cancelable: true, composed: true, button: 0, view: window,
                 clientX: rect.left + rect.width / 2, clientY: rect.top + rect.height / 2 };
    element.dispatchEvent(new PointerEvent('pointerdown', at));
    element.dispatchEvent(new MouseEvent('mousedown', at));
    if (element.focus) element.focus();
    element.dispatchEvent(new PointerEvent('pointerup', at));
    element.dispatchEvent(new MouseEvent('mouseup', at));
    element.dispatchEvent(new MouseEvent('click', at));
  }

  const Keys = [
    ['Tab', 'Tab'], ['Enter', 'Enter'], ['Enter', 'NumpadEnter'], ['Escape', 'Escape'], [' ', 'Space'],
    ['ArrowUp', 'ArrowUp'], ['ArrowDown', 'ArrowDown'], ['Home', 'Home'], ['v', 'KeyV'],
  ];

  // A key pressed and released on `target`. What the browser itself would
  // do for a real key and no handler of the page does (the caret to the
  // start on Home, a paste on Ctrl+V) is done here as the browser would.
  function press(target, key, modifiers) {
    if (!target || !reachable(target)) return;
    const [name, code] = Keys[key];
    const init = { key: name, code, bubbles: true, cancelable: true, composed: true,
                   shiftKey: !!(modifiers & 1), ctrlKey: !!(modifiers & 2) };
    const handled = !target.dispatchEvent(new KeyboardEvent('keydown', init));
    if (!handled && target instanceof HTMLInputElement && target.type === 'text') {
      if (name === 'Home') target.setSelectionRange(0, 0);
      if (name === 'v' && init.ctrlKey) {
        const data = new DataTransfer();
        data.setData('text/plain', clipboard);
        target.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
      }
    }
    if (target.isConnected) target.dispatchEvent(new KeyboardEvent('keyup', init));
  }

  function clickItem(id, index) {
    click(PotterinkoUi.controls.get(id)?.items[index]?.input ?? null);
  }

  // A key on the control, which takes the focus first (a radio group: its
  // checked item, or its first while none is).
  function pressOn(id, key, modifiers) {
    const control = PotterinkoUi.controls.get(id);
    if (!control) return;
    let target = control.element;
    if (control.kind === 2) target = control.items[Math.max(0, control.checked)]?.input ?? target;
    if (reachable(target)) target.focus();
    press(target, key, modifiers);
  }

  function closeForm(id) {
    click(PotterinkoUi.forms.get(id)?.close ?? null);
  }

  function typeInto(field, typed) {
    if (!reachable(field)) return;
    field.focus();
    field.value = typed;
    field.setSelectionRange(typed.length, typed.length);
    field.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertText', data: typed }));
  }

  // What the player sees of a control.
  function shownText(id) {
    const control = PotterinkoUi.controls.get(id);
    if (!control) return '';
    switch (control.kind) {
      case 0: return control.element.querySelector('.shown')?.textContent ?? control.element.textContent;
      case 1: return control.element.textContent;
      case 2: return control.legend.textContent;
      case 3: return control.element.value;
      default: return '';
    }
  }

  function box() {
    const open = PotterinkoUi.openBox;
    if (!open) throw new Error('no box is open');
    return open;
  }

  // A button's caption as the system gives it, with "&" before its access key.
  function caption(button) {
    const key = button.dataset.accessKey;
    return key ? button.textContent.replace(`(${key})`, `(&${key})`) : button.textContent;
  }

  return {
    controlElement,
    formElement,
    reachable,
    click,
    clickItem,
    press,
    pressOn,
    closeForm,
    typeInto,
    shownText,
    box,
    caption,
    setClipboard(text) {
      clipboard = text;
    },
  };
})();
