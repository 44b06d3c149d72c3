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

  globalThis.Module = {
    preRun: [
      () => {
        const module = globalThis.Module;
        PotterinkoUi.start(document.getElementById('desktop'));
        module.addRunDependency('page');
        const written = bitmaps.map((bitmap) =>
          bitmap.then(({ name, data }) => data && module.FS.writeFile(name, new Uint8Array(data))));
        Promise.all([...written, faces]).then(() => module.removeRunDependency('page'));
        // A face loaded later, for a name typed in characters the game's
        // own texts do not use: the labels measure again.
        document.fonts.addEventListener('loadingdone', () => {
          if (module.calledRun) module._PotterinkoFontsLoaded();
        });
      },
    ],
    onRuntimeInitialized: () => {
      status.hidden = true;
      // Only once the game's files have come: the service worker finds
      // them in the browser's cache, and never competes with the page's
      // own loading.
      if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
    },
    onAbort: failed,
    print: (line) => console.log(line),
    printErr: (line) => console.error(line),
  };

  const program = document.createElement('script');
  program.src = 'potterinko.js';
  program.onerror = failed;
  document.head.append(program);
})();
