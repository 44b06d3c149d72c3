// Runs the window tests' program (potterinko_window_tests) in this page:
// its arguments and environment come from the page's address (?arg=...,
// ?env=NAME=VALUE), its output goes to the console, and its exit status
// to globalThis.potterinkoExit, where the driver (run-window-tests.js)
// waits for it.
//
// What only the browser knows the inspector asks of the driver, whose
// answer takes a while: the page instantiates the program itself so that
// the program waits for it (JSPI). The import that asks the driver
// suspends the program (WebAssembly.Suspending) until its promise
// settles, which the program's main allows, called as a promise
// (WebAssembly.promising). The program ends with exit(), thrown out of
// main as ExitStatus, which settles that promise.
'use strict';

(() => {
  const query = new URLSearchParams(location.search);
  const finished = (status) => {
    globalThis.potterinkoExit = status;
  };

  function run(main, argc, argv) {
    main(argc, argv).then(finished, (error) => {
      if (error?.name === 'ExitStatus') return finished(error.status);
      console.error(`the tests failed to run: ${error?.stack ?? error}`);
      return finished(134);
    });
    // main goes on by itself; the runtime's own call returns at once.
    return 0;
  }

  // The faces first, as the game's page waits for them: the texts are
  // measured in them from the start.
  const faces = Promise.all([
    document.fonts.load('12px "Potterinko Gothic"', 'ぽてりんこ'),
    document.fonts.load('16px "Potterinko Maru"', 'なすび'),
  ]);

  globalThis.Module = {
    arguments: query.getAll('arg'),
    preRun: [
      () => {
        for (const setting of query.getAll('env')) {
          const at = setting.indexOf('=');
          globalThis.Module.ENV[setting.slice(0, at)] = setting.slice(at + 1);
        }
      },
    ],
    instantiateWasm: (imports, receive) => {
      imports.env.robot_ask_driver = new WebAssembly.Suspending(imports.env.robot_ask_driver);
      const made = WebAssembly.instantiateStreaming(fetch('potterinko_window_tests.wasm'), imports);
      Promise.all([made, faces]).then(([{ instance, module }]) => {
        const exports = { ...instance.exports };
        // Older and newer emscriptens export main under either name.
        const entry = 'main' in exports ? 'main' : '__main_argc_argv';
        const main = WebAssembly.promising(instance.exports[entry]);
        exports[entry] = (argc, argv) => run(main, argc, argv);
        receive({ exports }, module);
      });
      return {};
    },
    print: (line) => console.log(line),
    printErr: (line) => console.error(line),
    onAbort: (what) => {
      console.error(`aborted: ${what}`);
      finished(134);
    },
  };
  const program = document.createElement('script');
  program.src = 'potterinko_window_tests.js';
  document.head.append(program);
})();
