// Starts the game in the page: the two bitmaps and the faces first, then
// the program (potterinko.js and its wasm). What cannot load is said in
// words on the page, never left blank.
'use strict';

(() => {
  const status = document.getElementById('status');

  function failed() {
    status.textContent = 'ゲームを読み込めませんでした。ネットワークにつないでから、ページを読み込みなおしてください。';
    status.classList.add('failed');
    status.hidden = false;
  }

  document.getElementById('new-game').addEventListener('click', () => location.reload());

  if (typeof WebAssembly !== 'object') {
    failed();
    return;
  }

  // The program reads back.bmp and pat.bmp from its folder, as on the other
  // systems: each lands in its file system as the server sent it. One that
  // is missing is left out, and the program reports it as it would a
  // missing file. Both are asked for at once, beside the program, not
  // after it.
  const bitmaps = ['back.bmp', 'pat.bmp'].map((name) =>
    fetch(name)
      .then((response) => (response.ok ? response.arrayBuffer() : null))
      .catch(() => null)
      .then((data) => ({ name, data })));

  // The windows are laid out in the game's own faces: they load first,
  // and from the start.
  const faces = Promise.all([
    document.fonts.load('12px "Potterinko Gothic"', 'ぽてりんこ'),
    document.fonts.load('16px "Potterinko Maru"', 'なすび'),
  ]).catch(() => {
    // The stand-ins the system has will do.
  });

  // The game stopped on an error (the program gave up, or trapped): no
  // window is left half updated on screen, and the page says so.
  function stopped() {
    for (const leftOver of document.querySelectorAll('#desktop > *, dialog')) leftOver.remove();
    document.getElementById('ended-text').textContent =
      'エラーが起きたので、ゲームをとめました。もういちど、あたらしいゲームからはじめてください。';
    const ended = document.getElementById('ended');
    ended.classList.add('failed');
    ended.hidden = false;
    document.getElementById('new-game').focus();
  }

  globalThis.Module = {
    preRun: [
      () => {
        const module = globalThis.Module;
        module.addRunDependency('page');
        const written = bitmaps.map((bitmap) =>
          bitmap.then(({ name, data }) => data && module.FS.writeFile(name, new Uint8Array(data))));
        Promise.all([...written, faces]).then(() => module.removeRunDependency('page'));
      },
    ],
    onRuntimeInitialized: () => {
      status.hidden = true;
      // Only once the game's files have come: the service worker finds
      // them in the browser's cache, and never competes with the page's
      // own loading.
      if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
    },
    // A reload continues the game where the player left it: the page's side
    // of the program (ui.js) keeps it on the device.
    keepGame: true,
    // Before the program runs, what failed is its loading.
    onAbort: () => (globalThis.Module.calledRun ? stopped() : failed()),
    print: (line) => console.log(line),
    printErr: (line) => console.error(line),
  };

  // A trap in the program, or a fault it let out, in whatever event it ran.
  globalThis.addEventListener('error', (event) => {
    if (event.error instanceof WebAssembly.RuntimeError || event.error instanceof WebAssembly.Exception) stopped();
  });

  const program = document.createElement('script');
  program.src = 'potterinko.js';
  program.onerror = failed;
  document.head.append(program);
})();
