// The floor's naming box opens as the game's does: once the two faces the
// game waits for have loaded, modal, with its text selected.
'use strict';

(async () => {
  try {
    await Promise.all([
      document.fonts.load('12px "Potterinko Gothic"', 'ぽてりんこ'),
      document.fonts.load('16px "Potterinko Maru"', 'なすび'),
    ]);
  } catch {
    // As the game: the system's stand-ins will do.
  }
  const box = document.querySelector('dialog');
  box.showModal();
  const input = box.querySelector('input');
  input.focus();
  input.select();
})();
